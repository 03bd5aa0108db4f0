/*
 * Tests how a product's art is combined with the library's when an editor is built with both, and
 * the order in which documents from several tables are searched. The first test leaves the
 * product's table empty, so the library's values show through; the second overrides a few of them.
 * The last uses dk::ArtStore directly with two fixture tables, which allows clashes the library's
 * own table does not contain.
 */
#include "TestEditor.h"

#include "dk/ArtStore.h"

#include <gtest/gtest.h>

TEST (LibraryArt, AProductWithoutArtGetsTheLibrarysBadgeAndDefaults)
{
    FixtureTable productArt;
    FixtureProcessor processor;
    TestEditor editor { TestEditor::WithLibraryArt {}, processor, productArt.source() };
    editor.setSize (634, 840);

    auto& skin = editor.editorSkin();
    ASSERT_NE (skin.find ("logo"), nullptr);
    EXPECT_EQ (skin.find ("logo")->maxScale(), 3);
    EXPECT_TRUE (editor.logoBadge().isVisible());
    // The window has the design's size, so these are unscaled design units.
    EXPECT_EQ (editor.logoBounds(), juce::Rectangle<int> (598, 3, 24, 24)) << "at the end of the title bar";
    EXPECT_EQ (skin.frames ("lamp", 5), 3);
    EXPECT_EQ (skin.lookup ("glyphs.order").toString(), glyphOrder);
    // The library brings a badge but no panel, which is why the title bar layout applies here.
    EXPECT_EQ (skin.panel, nullptr);
}

TEST (LibraryArt, TheProductsLayoutAndArtOverrideTheLibrarysKeyByKeyAndDensityByDensity)
{
    FixtureTable productArt;
    productArt.json ("art_json", R"({ "knob": { "startDegrees": -120 }, "layout": { "logo": [1, 2, 3, 4] } })")
        .png ("logo1x_png", solidImage (4, 4, juce::Colours::orange))
        .png ("panel1x_png", solidImage (4, 4, juce::Colours::green));
    FixtureProcessor processor;
    TestEditor editor { TestEditor::WithLibraryArt {}, processor, productArt.source() };
    editor.setSize (634, 840);

    auto& skin = editor.editorSkin();
    // Only startDegrees is set by the product. Its "knob" object does not replace the library's as
    // a whole, so endDegrees is still found there.
    EXPECT_EQ ((int) skin.lookup ("knob.startDegrees"), -120);
    EXPECT_EQ ((int) skin.lookup ("knob.endDegrees"), 150) << "the library's, which the product leaves";
    EXPECT_EQ (editor.logoBounds(), juce::Rectangle<int> (1, 2, 3, 4));

    auto* logo = skin.find ("logo");
    ASSERT_NE (logo, nullptr);
    EXPECT_EQ (logo->image (1.0f).getPixelAt (2, 2), juce::Colours::orange) << "the product's 1x badge";
    // The product has only a 4 x 4 picture at 1x, so a width of 2 x 44 = 88 can only come from the
    // library.
    EXPECT_EQ (logo->image (2.0f).getWidth(), 88) << "the library's 2x badge";
}

TEST (LibraryArt, CommonDocumentsOfEveryTableComeBeforeTheArtDocuments)
{
    FixtureTable first;
    first.json ("art_json", R"({ "key": { "artAndCommon": "first art", "bothArts": "first art" } })")
        .json ("common_json", R"({ "key": { "bothCommons": "first common" } })");
    // Names of their own: the fixtures' lookup answers from whichever table has the name.
    FixtureTable second;
    second.json ("common2x_json", R"({ "key": { "artAndCommon": "second common", "bothCommons": "second common" } })")
        .json ("art2x_json", R"({ "key": { "bothArts": "second art" } })");
    const dk::ArtStore store { first.source(), second.source() };

    // Search order, first to last: second art, first art, second common, first common. So
    // "artAndCommon" comes from the first table's art although the second table is later, and
    // between documents of the same sort the later table wins.
    EXPECT_EQ (store.documents.size(), 4);
    EXPECT_EQ (store.lookup ("key.artAndCommon").toString(), "first art");
    EXPECT_EQ (store.lookup ("key.bothCommons").toString(), "second common");
    EXPECT_EQ (store.lookup ("key.bothArts").toString(), "second art");
}
