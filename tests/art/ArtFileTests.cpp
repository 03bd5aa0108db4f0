#include "ArtFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace artfixtures;

namespace
{
// The face draws every alien frame into the resting frame's rectangle.
juce::String rectangleOf (const juce::String& stem)
{
    return stem.startsWith ("alien") ? juce::String ("alienRest") : stem;
}

TEST (ArtFiles, EveryProductLayerIsThereAtEachDensityWithItsExactSize)
{
    for (const auto& stem : productStems())
    {
        SCOPED_TRACE (stem);
        ASSERT_TRUE (hasBox (rectangleOf (stem)));
        const auto r = box (rectangleOf (stem));
        const auto w1 = (int) std::floor (r.w + 0.5);
        const auto h1 = (int) std::floor (r.h + 0.5);

        for (int density = 1; density <= 3; ++density)
        {
            const auto file = artFolder().getChildFile (stem + "@" + juce::String (density) + "x.png");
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

    expected.sort (false);
    found.sort (false);
    EXPECT_EQ (found, expected);
}
} // namespace
