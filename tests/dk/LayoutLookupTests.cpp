/*
 * Tests how dk::ArtStore reads JSON documents and picture variants from a resource table, and how
 * values are found across several documents. The LayoutLookup fixture offers six JSON resources,
 * some of them unusable, and its tests query the resulting store by dotted path, as rectangles and
 * as frame counts. A query tries the art documents from last to first, then the common one, and a
 * typed query ends at the caller's fallback. The ArtStoreBuild tests make their own tables to
 * cover missing parts and the grouping of densities.
 */
#include "DkFixtures.h"

#include "dk/ArtStore.h"

#include <gtest/gtest.h>

namespace
{
// The resource order puts an art document before the common one: the common
// document is still searched last, and the later art document first.
class LayoutLookup : public ::testing::Test
{
protected:
    LayoutLookup()
    {
        // Values clash on purpose, so each test can tell which document answered: "lamp" is 5 in
        // the art and 3 in common, and "knob" appears in both art documents.
        table
            .json ("art_json", R"({ "layout": { "knob": [1, 2, 3, 4], "short": [1, 2, 3], "pivot": [5, 6, 0, 0],
                                                "text": ["7.5", 8, 9, 10] },
                                    "frames": { "lamp": 5, "dial": 0, "meter": -3, "reel": 1 },
                                    "shared": { "both": "art", "nulled": null, "deep": 1 } })")
            .json ("common_json", R"({ "frames": { "lamp": 3, "toggle": 2 },
                                       "shared": { "both": "common", "nulled": "common", "onlyCommon": 4,
                                                   "deep": { "inner": 2 } } })")
            .json ("art2x_json", R"({ "shared": { "later": true }, "layout": { "knob": [11, 12, 13, 14] } })")
            .json ("broken_json", "{ not json")
            .json ("art_3x_json", "[1, 2, 3]")
            .json ("charset_json", R"({ "sheet": { "title": "the character set" } })");
        store = std::make_unique<dk::ArtStore> (table.source());
    }

    FixtureTable table;
    std::unique_ptr<dk::ArtStore> store;
};
} // namespace

TEST_F (LayoutLookup, LoadsOnlyTheObjectDocumentsOfCommonAndArt)
{
    // Three of the six remain: art_json, common_json and art2x_json. Of the others one does not
    // parse, one is an array and one has a name that is neither art nor common.
    EXPECT_EQ (store->documents.size(), 3);
    EXPECT_TRUE (store->lookup ("sheet.title").isVoid());
}

TEST_F (LayoutLookup, ArtOverridesCommonKeyByKeyAndNullCountsAsAbsent)
{
    const std::vector<std::pair<const char*, juce::var>> cases {
        { "shared.both", "art" },     { "shared.nulled", "common" },
        { "shared.onlyCommon", 4 },   { "shared.later", true },
        { "shared.deep.inner", 2 },   { "shared.missing", {} },
        { "shared.both.deeper", {} }, { "nothing", {} },
    };

    for (const auto& [path, expected] : cases)
    {
        const auto value = store->lookup (path);
        // Compared separately so that a missing value is told apart from a present one that merely
        // converts to the same thing.
        EXPECT_EQ (value.isVoid(), expected.isVoid()) << path;
        EXPECT_TRUE (value.equalsWithSameType (expected)) << path << " gave " << value.toString();
    }
}

TEST_F (LayoutLookup, RectanglesNeedFourValuesOtherwiseTheFallback)
{
    const juce::Rectangle<float> fallback { -1.0f, -2.0f, -3.0f, -4.0f };
    // The later art document supplies "knob". "pivot" shows that a width and height of zero still
    // count as present, and "text" that the string "7.5" is read as a number. "short" has three
    // values and so is treated like a missing one.
    const std::vector<std::tuple<const char*, bool, juce::Rectangle<float>>> cases {
        { "knob", true, { 11.0f, 12.0f, 13.0f, 14.0f } },
        { "pivot", true, { 5.0f, 6.0f, 0.0f, 0.0f } },
        { "text", true, { 7.5f, 8.0f, 9.0f, 10.0f } },
        { "short", false, fallback },
        { "missing", false, fallback },
    };

    for (const auto& [name, present, expected] : cases)
    {
        EXPECT_EQ (store->hasRect (name), present) << name;
        EXPECT_EQ (store->rect (name, fallback), expected) << name;
    }
}

TEST_F (LayoutLookup, FrameCountsAreAtLeastOneOrTheFallback)
{
    // Each row is kind, fallback, expected. The fallbacks differ from the stored counts, so 0 and
    // -3 turning into 1 shows that a stored value is raised to 1, not replaced by the fallback.
    // Only "unknown", which no document has, returns its 7.
    const std::vector<std::tuple<const char*, int, int>> cases {
        { "lamp", 3, 5 },  { "toggle", 9, 2 }, { "dial", 7, 1 },
        { "meter", 7, 1 }, { "reel", 7, 1 },   { "unknown", 7, 7 },
    };

    for (const auto& [kind, fallback, expected] : cases)
        EXPECT_EQ (store->frames (kind, fallback), expected) << kind;
}

TEST (ArtStoreBuild, AnIncompleteTableGivesAnEmptyStore)
{
    FixtureTable table;
    table.json ("common_json", R"({ "a": 1 })").png ("knob1x_png", solidImage (2, 2, juce::Colours::red));
    auto complete = table.source();

    // Each source lacks exactly one of the names, the count and the lookup function while the
    // other two stay valid, so each check is exercised alone.
    for (auto broken : { dk::ArtSource { nullptr, complete.count, complete.getNamedResource },
                         dk::ArtSource { complete.names, 0, complete.getNamedResource },
                         dk::ArtSource { complete.names, complete.count, nullptr } })
    {
        const dk::ArtStore store { broken };
        EXPECT_TRUE (store.documents.isEmpty());
        EXPECT_EQ (store.find ("knob"), nullptr);
    }
}

TEST (ArtStoreBuild, GroupsVariantsByStemAndSkipsWhatIsNotThere)
{
    FixtureTable table;
    // "knob1x" and "knob_3x" share the stem "knob"; the underscore before the density is optional
    // and not part of the stem.
    table.png ("knob1x_png", solidImage (2, 2, juce::Colours::red))
        .png ("knob_3x_png", solidImage (6, 6, juce::Colours::blue))
        .add ("empty2x_png", {})
        .png ("lone_2x_png", solidImage (4, 4, juce::Colours::green));
    const dk::ArtStore store { table.source() };

    auto* knob = store.find ("knob");
    ASSERT_NE (knob, nullptr);
    EXPECT_EQ (knob->maxScale(), 3);
    EXPECT_NE (knob->variant (1).bytes, nullptr);
    // The gap at 2x stays empty even though 1x and 3x exist, so maxScale is the highest density
    // present and not a count of variants.
    EXPECT_EQ (knob->variant (2).bytes, nullptr);
    EXPECT_NE (knob->variant (3).bytes, nullptr);
    // A resource that is listed but has no bytes does not create an entry.
    EXPECT_EQ (store.find ("empty"), nullptr);
    EXPECT_EQ (store.find ("missing"), nullptr);
    ASSERT_NE (store.find ("lone"), nullptr);
    EXPECT_EQ (store.find ("lone")->maxScale(), 2);
}
