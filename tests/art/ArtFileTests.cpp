/*
 * Checks the generated PNG files on disk against the layer table and the layout rectangles: each
 * stem has its three densities at the right pixel size, with no stray PNG beside them. Sizes are
 * read from the file headers, and only the lamp test decodes whole images, because it needs their
 * alpha.
 */
#include "ArtFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace artfixtures;

namespace
{
TEST (ArtFiles, EveryProductLayerIsThereAtEachDensityWithItsExactSize)
{
    for (const auto& layer : productLayers())
    {
        SCOPED_TRACE (layer.stem);
        ASSERT_TRUE (hasBox (layer.rectangle));
        const auto r = box (layer.rectangle);
        // Rounding comes before the multiplication by density, so 2x and 3x are exact multiples of
        // the 1x size: a height of 77.79 becomes 78 and then 234 at 3x, where rounding 3 * 77.79 =
        // 233.37 would give 233.
        const auto w1 = (int) std::floor (r.w + 0.5);
        const auto h1 = (int) std::floor (r.h + 0.5);

        for (int density = 1; density <= 3; ++density)
        {
            const auto file =
                artFolder().getChildFile (juce::String (layer.stem) + "@" + juce::String (density) + "x.png");
            ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
            const auto size = pngSize (file);
            EXPECT_EQ (size[0], density * w1) << density << "x";
            EXPECT_EQ (size[1], density * h1) << density << "x";
        }
    }
}

TEST (ArtFiles, TheRestingAlienIsItsRectangleRoundedToWholePixels)
{
    EXPECT_EQ (pngSize (artFolder().getChildFile ("alienRest@1x.png")), (std::array<int, 2> { 264, 78 }));
    EXPECT_EQ (pngSize (artFolder().getChildFile ("alienRest@3x.png")), (std::array<int, 2> { 792, 234 }));
    EXPECT_EQ (pngSize (artFolder().getChildFile ("panel@2x.png")), (std::array<int, 2> { 1268, 1680 }));
}

TEST (ArtFiles, TheArtFolderHoldsOnlyTheProductLayers)
{
    juce::StringArray expected;
    for (const auto& stem : productStems())
        for (int density = 1; density <= 3; ++density)
            expected.add (stem + "@" + juce::String (density) + "x.png");

    juce::StringArray found;
    for (const auto& file : artFolder().findChildFiles (juce::File::findFiles, false, "*.png"))
        found.add (file.getFileName());

    // A folder listing has no promised order, so both lists are sorted the same way first; a
    // missing, extra or repeated name then shows as a difference.
    expected.sort (false);
    found.sort (false);
    EXPECT_EQ (found, expected);
}

// A lamp's glow has died out before the edge of its rectangle: a lit lamp
// never shows the square it is drawn in.
TEST (ArtFiles, EveryLitLayerIsTransparentAllRoundItsEdge)
{
    for (const auto& lamp : layersWithRole (Role::lamp))
        for (int density = 1; density <= 3; ++density)
        {
            const auto image = layerImage (lamp.stem, density);
            ASSERT_TRUE (image.isValid()) << lamp.stem << " " << density << "x";
            const auto w = image.getWidth(), h = image.getHeight();
            // Keeps the highest alpha on the four border lines, so a single stray pixel is enough
            // to fail, with one message per image.
            int edgeAlpha = 0;
            for (int x = 0; x < w; ++x)
                edgeAlpha = juce::jmax (edgeAlpha, (int) image.getPixelAt (x, 0).getAlpha(),
                                        (int) image.getPixelAt (x, h - 1).getAlpha());
            for (int y = 0; y < h; ++y)
                edgeAlpha = juce::jmax (edgeAlpha, (int) image.getPixelAt (0, y).getAlpha(),
                                        (int) image.getPixelAt (w - 1, y).getAlpha());
            EXPECT_EQ (edgeAlpha, 0) << lamp.stem << " " << density << "x";
        }
}
} // namespace
