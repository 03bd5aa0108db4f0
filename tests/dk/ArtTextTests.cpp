/*
 * Draws short texts into small pictures and reads pixels back to see which glyph landed where. The
 * fixture builds a strip in which each glyph is a plain coloured cell, so a colour identifies a
 * character, and the last test covers the path without glyph art.
 */
#include "DkFixtures.h"

#include "dk/ArtText.h"

#include <gtest/gtest.h>

namespace
{
// A glyph strip of 4 x 4 pixel cells, each cell its own colour, in the order
// of the library's common layout.
class GlyphText : public ::testing::Test
{
protected:
    GlyphText()
    {
        std::vector<juce::Colour> cells;

        for (auto index = 0; index < glyphOrder.length(); ++index)
            cells.push_back (cellColour (index));

        // The glyph order is pasted into the JSON text unescaped, so it must not contain a quote
        // or a backslash.
        table.png ("glyphs1x_png", stripImage (4, 4, cells))
            .json ("common_json", R"({ "glyphs": { "order": ")" + glyphOrder + R"(" } })");
        store = std::make_unique<dk::ArtStore> (table.source());
        skin = dk::Skin (store.get());
    }

    // Draws a text 4 pixels high (one glyph per 4 pixels) and returns, per
    // 4-pixel cell of the picture, the glyph index drawn there (-1: blank).
    std::vector<int> drawnCells (const juce::String& text, int justification, float& width)
    {
        juce::Image image (juce::Image::ARGB, 32, 4, true);
        juce::Graphics g (image);
        width = dk::drawArtText (g, skin, text, { 0.0f, 0.0f, 32.0f, 4.0f }, justification, 1.0f, juce::Colours::red);

        std::vector<int> result;

        // Samples the middle of each of the eight cells, x = 2, 6, up to 30, away from the borders
        // between neighbours. An untouched cell stays transparent and keeps -1.
        for (auto x = 2; x < 32; x += 4)
        {
            auto glyph = -1;

            for (auto index = 0; index < glyphOrder.length(); ++index)
                if (image.getPixelAt (x, 2) == cellColour (index))
                    glyph = index;

            result.push_back (glyph);
        }

        return result;
    }

    // Members are destroyed in reverse order, so the skin, which was given a plain pointer to the
    // store, goes before the store, and the store before the table.
    FixtureTable table;
    std::unique_ptr<dk::ArtStore> store;
    dk::Skin skin;
};
} // namespace

TEST_F (GlyphText, EachCharacterDrawsItsCellAndUnknownOnesLeaveABlank)
{
    const auto a = glyphOrder.indexOfChar ('A');
    const auto b = glyphOrder.indexOfChar ('B');
    const auto minus = glyphOrder.indexOfChar ('-');
    float width = 0.0f;

    // The lower-case a draws the cell of A. The unknown @ draws nothing but still takes its 4
    // pixels, so five characters give a width of 20.
    EXPECT_EQ (drawnCells ("a@B-1", juce::Justification::left, width),
               (std::vector<int> { a, -1, b, minus, 1, -1, -1, -1 }));
    EXPECT_FLOAT_EQ (width, 20.0f);
}

TEST_F (GlyphText, JustificationPlacesTheRunOfCells)
{
    float width = 0.0f;

    // Two glyphs are 8 pixels wide: centred in 32 they start at 12, which is cell 3, and
    // right-aligned they start at 24, which is cell 6.
    EXPECT_EQ (drawnCells ("00", juce::Justification::centred, width),
               (std::vector<int> { -1, -1, -1, 0, 0, -1, -1, -1 }));
    EXPECT_EQ (drawnCells ("00", juce::Justification::right, width),
               (std::vector<int> { -1, -1, -1, -1, -1, -1, 0, 0 }));
    EXPECT_FLOAT_EQ (width, 8.0f);
}

TEST (FontText, WithoutGlyphArtThePlainFontFillsTheAreaInTheFallbackColour)
{
    const dk::Skin noArt;
    juce::Image image (juce::Image::ARGB, 120, 24, true);
    juce::Graphics g (image);

    const auto width = dk::drawArtText (g, noArt, "TEXT", { 0.0f, 0.0f, 120.0f, 24.0f },
                                        juce::Justification::centredLeft, 1.0f, juce::Colours::red);

    // The plain font reports the whole area as its width, not the length of the text.
    EXPECT_FLOAT_EQ (width, 120.0f);
    auto red = 0;

    for (auto x = 0; x < 120; ++x)
        for (auto y = 0; y < 24; ++y)
            red += image.getPixelAt (x, y) == juce::Colours::red ? 1 : 0;

    // Smoothed glyph edges are blends and do not equal pure red, so only a minimum of fully
    // covered pixels is asked for.
    EXPECT_GT (red, 40) << "the text is drawn in the fallback colour";
}
