/*
 * Checks the art and layout data built into the library's common resource table. Two JSON
 * documents are read straight from the table and compared key by key, so an added, dropped or
 * reordered key fails a test just as a changed value does. The remaining tests go through
 * dk::ArtStore, once over the library's own table for the badge and once over a fixture table that
 * copies a single library document. The fixture's glyphOrder string is the reference that both
 * JSON documents must agree with.
 */
#include "DkFixtures.h"

#include "dk/ArtStore.h"
#include "dk/CommonArt.h"

#include <gtest/gtest.h>

namespace
{
juce::var commonJson (const char* name)
{
    int size = 0;
    const auto* bytes = dk::commonArt().getNamedResource (name, size);
    // An EXPECT rather than an ASSERT, because GoogleTest's fatal assertions only compile in
    // functions that return void.
    EXPECT_NE (bytes, nullptr) << name;
    return juce::JSON::parse (juce::String::fromUTF8 (bytes, size));
}

// Returns the keys in the order the document lists them, so the comparisons below also pin the
// order. The argument must hold a JSON object, since the dynamic object is used without a null
// check.
juce::StringArray keysOf (const juce::var& object)
{
    juce::StringArray keys;

    for (const auto& property : object.getDynamicObject()->getProperties())
        if (property.name.toString() != "_comment")
            keys.add (property.name.toString());

    return keys;
}
} // namespace

TEST (CommonArt, CommonJsonHoldsTheLibraryDefaults)
{
    // equalsWithSameType also compares the type, so a count written as 2.0 or "2" in the JSON
    // would fail here.
    const auto common = commonJson ("common_json");

    EXPECT_EQ (keysOf (common), juce::StringArray ({ "frames", "glyphs", "knob" }));
    EXPECT_EQ (keysOf (common["frames"]), juce::StringArray ({ "toggle", "button", "lamp", "selector" }));
    EXPECT_TRUE (common["frames"]["toggle"].equalsWithSameType (2));
    EXPECT_TRUE (common["frames"]["button"].equalsWithSameType (2));
    EXPECT_TRUE (common["frames"]["lamp"].equalsWithSameType (3));
    EXPECT_TRUE (common["frames"]["selector"].equalsWithSameType (3));
    EXPECT_EQ (keysOf (common["glyphs"]), juce::StringArray ({ "order" }));
    EXPECT_EQ (common["glyphs"]["order"].toString(), glyphOrder);
    EXPECT_EQ (keysOf (common["knob"]), juce::StringArray ({ "startDegrees", "endDegrees" }));
    EXPECT_TRUE (common["knob"]["startDegrees"].equalsWithSameType (-150));
    EXPECT_TRUE (common["knob"]["endDegrees"].equalsWithSameType (150));
}

TEST (CommonArt, TheGlyphSheetMatchesTheGlyphOrder)
{
    const auto sheet = commonJson ("charset_json")["sheet"];

    EXPECT_EQ (keysOf (sheet), juce::StringArray ({ "title", "pieces" }));
    EXPECT_EQ (sheet["title"].toString(), "the character set");
    ASSERT_EQ (sheet["pieces"].size(), 1);

    const auto piece = sheet["pieces"][0];
    EXPECT_EQ (keysOf (piece), juce::StringArray ({ "name", "aspect", "mm", "frames", "chars", "note" }));
    EXPECT_EQ (piece["name"].toString(), "glyphs");
    EXPECT_DOUBLE_EQ ((double) piece["aspect"], 0.62);
    EXPECT_TRUE (piece["mm"].equalsWithSameType (18));
    EXPECT_TRUE (piece["frames"].equalsWithSameType (41));
    EXPECT_EQ (piece["chars"].toString(), glyphOrder);
    // Ten digits, the four signs . - + %, one space and 26 letters make 41, the same number as the
    // piece's frames.
    EXPECT_EQ (glyphOrder.length(), 41);
}

TEST (CommonArt, TheLibrarysTableHoldsItsLayoutFilesAndTheBadgeOnly)
{
    const auto& table = dk::commonArt();
    juce::StringArray names;

    for (auto index = 0; index < table.count; ++index)
        names.add (table.names[index]);

    // Sorting makes the check independent of the order in which the table lists its resources.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "charset_json", "common_json", "logo1x_png", "logo2x_png", "logo3x_png" }));
}

TEST (CommonArt, TheLibrarysTableGivesTheBadgeInThreeDensities)
{
    const dk::ArtStore store { dk::commonArt() };
    auto* logo = store.find ("logo");

    ASSERT_NE (logo, nullptr);
    EXPECT_EQ (logo->maxScale(), 3);

    for (auto scale = 1; scale <= 3; ++scale)
    {
        const auto image = logo->image ((float) scale);
        EXPECT_EQ (image.getWidth(), 44 * scale);
        EXPECT_EQ (image.getHeight(), 44 * scale);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "round, on a transparent square";
        // The centre moves with the density: at scale 2 the picture is 88 pixels square and the
        // pixel read is (44, 44).
        EXPECT_EQ (image.getPixelAt (22 * scale, 22 * scale).getAlpha(), 255);
    }
}

TEST (CommonArt, FrameCountsFromCommonJsonOverrideTheCallersFallback)
{
    FixtureTable table;
    table.common ("common_json");
    const dk::ArtStore store { table.source() };

    EXPECT_EQ (store.frames ("lamp", 3), 3);
    // A fallback of 5 differs from the document's 3, which proves the value comes from the
    // document. "dial" is not in it, so there the fallback is returned.
    EXPECT_EQ (store.frames ("lamp", 5), 3);
    EXPECT_EQ (store.frames ("dial", 5), 5);
    EXPECT_EQ (store.lookup ("glyphs.order").toString(), glyphOrder);
}
