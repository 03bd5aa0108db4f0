/*
 * Checks which density of a picture is chosen, decoded and drawn for a given display scale and
 * zoom, and how drawing refuses bad input. Each density gets its own colour or size, so the pixels
 * or the image width show which one was used. The table-driven test covers the choice, and the
 * later ones cover gaps between densities, unreadable bytes and filmstrip cells.
 */
#include "DkFixtures.h"

#include "dk/Skin.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour variantColours[] = { juce::Colours::red, juce::Colours::lime, juce::Colours::blue };

struct VariantCase
{
    float displayScale;
    float zoom;
    bool onlyTwoX;
    int expectedScale;
};

// GoogleTest uses this to print the parameters of a failing case in words.
std::ostream& operator<< (std::ostream& out, const VariantCase& variantCase)
{
    return out << "display " << variantCase.displayScale << ", zoom " << variantCase.zoom
               << (variantCase.onlyTwoX ? ", only 2x" : "");
}

class VariantChoice : public ::testing::TestWithParam<VariantCase>
{
};

// Draws the art on a context with the given physical pixel scale and reads
// back which density arrived.
juce::Colour drawnColour (dk::Skin& skin, dk::Art& art, float displayScale)
{
    juce::Image image (juce::Image::ARGB, 16, 16, true);
    juce::Graphics g (image);
    // The transform has to be set before scaleFor reads the context. Even at 0.7 the 4-pixel area
    // covers 2.8 pixels, so the pixel at (1, 1) is fully inside it.
    g.addTransform (juce::AffineTransform::scale (displayScale));
    EXPECT_TRUE (art.draw (g, { 0.0f, 0.0f, 4.0f, 4.0f }, skin.scaleFor (g)));
    return image.getPixelAt (1, 1);
}
} // namespace

TEST_P (VariantChoice, DrawsAndDecodesOnlyTheDensityTheDisplayNeeds)
{
    const auto& expected = GetParam();
    FixtureTable table;

    for (auto scale = 1; scale <= 3; ++scale)
        if (! expected.onlyTwoX || scale == 2)
            table.png ("knobDrive" + std::to_string (scale) + "x_png",
                       solidImage (4 * scale, 4 * scale, variantColours[scale - 1]));

    dk::ArtStore store { table.source() };
    dk::Skin skin { &store };
    skin.zoom = expected.zoom;
    auto* art = skin.find ("knobDrive");
    ASSERT_NE (art, nullptr);

    EXPECT_EQ (drawnColour (skin, *art, expected.displayScale), variantColours[expected.expectedScale - 1]);

    // Only the density that was drawn may hold an image; this also asks for densities the table
    // lacks, which must come back without one.
    for (auto scale = 1; scale <= 3; ++scale)
        EXPECT_EQ (art->variant (scale).image.isValid(), scale == expected.expectedScale) << "scale " << scale;
}

// The needed scale is rounded up to the next density and capped at 3: 1.5 takes 2x, 2.2 takes 3x
// and 4.0 stays at 3x. With only 2x present, each need ends there, from below and from above.
INSTANTIATE_TEST_SUITE_P (Table, VariantChoice,
                          ::testing::Values (VariantCase { 1.0f, 1.0f, false, 1 }, VariantCase { 0.7f, 1.0f, false, 1 },
                                             VariantCase { 1.5f, 1.0f, false, 2 }, VariantCase { 1.0f, 2.2f, false, 3 },
                                             VariantCase { 2.0f, 1.0f, false, 2 }, VariantCase { 1.0f, 4.0f, false, 3 },
                                             VariantCase { 0.7f, 1.0f, true, 2 }, VariantCase { 1.0f, 1.0f, true, 2 },
                                             VariantCase { 1.5f, 1.0f, true, 2 }, VariantCase { 1.0f, 2.2f, true, 2 }));

TEST (ArtChoice, SearchesUpwardFirstThenDownward)
{
    FixtureTable table;
    table.png ("gap1x_png", solidImage (1, 1, variantColours[0]))
        .png ("gap3x_png", solidImage (3, 3, variantColours[2]));
    table.png ("low1x_png", solidImage (1, 1, variantColours[0]));
    dk::ArtStore store { table.source() };

    // With 2x missing, the sharper 3x is taken before 1x; when nothing higher exists, the search
    // goes down to 1x.
    EXPECT_EQ (store.find ("gap")->image (2.0f).getWidth(), 3);
    EXPECT_EQ (store.find ("low")->image (3.0f).getWidth(), 1);
}

TEST (ArtDrawing, UndecodableBytesDrawNothingAndAreTriedAgain)
{
    FixtureTable table;
    // Puts plain text under a picture's name. The entry is still found, because its bytes are not
    // decoded until something is drawn.
    table.json ("broken1x_png", "not a picture");
    dk::ArtStore store { table.source() };
    auto* art = store.find ("broken");
    ASSERT_NE (art, nullptr);

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    EXPECT_FALSE (art->draw (g, { 0.0f, 0.0f, 4.0f, 4.0f }, 1.0f));
    EXPECT_FALSE (art->drawFrame (g, { 0.0f, 0.0f, 4.0f, 4.0f }, 1.0f, 0, 2));
    EXPECT_FALSE (art->variant (1).image.isValid());
}

TEST (ArtDrawing, FilmstripCellsAreClampedAndRefusedWhenTheyCannotBeCut)
{
    FixtureTable table;
    table.png ("strip1x_png", stripImage (2, 2, { cellColour (0), cellColour (1), cellColour (2) }));
    dk::ArtStore store { table.source() };
    auto& art = *store.find ("strip");

    // Each row holds the index, the frame count, whether it draws, and the expected cell, where -1
    // means none. An index outside the strip is clamped to its first or last cell: -5 gives 0 and
    // 9 gives 2. Zero frames cannot divide the strip, and seven frames in 6 pixels would leave
    // less than one pixel per cell.
    const std::vector<std::tuple<int, int, bool, int>> cases {
        { 1, 3, true, 1 }, { -5, 3, true, 0 }, { 9, 3, true, 2 }, { 0, 0, false, -1 }, { 0, 7, false, -1 },
    };

    for (const auto& [index, frames, draws, expectedCell] : cases)
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        juce::Graphics g (image);
        EXPECT_EQ (art.drawFrame (g, { 0.0f, 0.0f, 4.0f, 4.0f }, 1.0f, index, frames), draws) << index << "/" << frames;

        if (draws)
        {
            EXPECT_EQ (image.getPixelAt (2, 2), cellColour (expectedCell)) << index << "/" << frames;
        }
    }

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // An area with no width or no height is refused, even though the strip itself is good.
    EXPECT_FALSE (art.draw (g, { 0.0f, 0.0f, 0.0f, 4.0f }, 1.0f));
    EXPECT_FALSE (art.drawFrame (g, { 0.0f, 0.0f, 4.0f, 0.0f }, 1.0f, 0, 3));
}
