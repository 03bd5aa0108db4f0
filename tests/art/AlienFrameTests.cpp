#include "ArtFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace artfixtures;

// The face draws the alien's frames over the panel, which already shows the
// resting alien, in the resting alien's rectangle (on a pixel grid of its
// own). A frame may change only the eyes: around them it fades out, and
// everywhere else the rack and the alien stay the panel's.
namespace
{
// Where the lids and pupils move, with the fade round them, in design px.
const Box eyes { 200, 22, 68, 36 };

// Per channel, of 255: what drawing a frame onto the panel's pixels may cost
// where it fades out (the frame is resampled onto the panel's grid).
constexpr int closeToThePanel = 10;

// Per channel, of 255: the least that a closed lid or a turned pupil changes.
constexpr int anEyeThatMoved = 60;

struct OverThePanel
{
    juce::Image panel, composite, coverage;
};

// The panel under the resting alien's rectangle, the frame drawn over it as
// the face draws it, and where the frame covers it.
OverThePanel drawnOverThePanel (const juce::Image& frame, int density)
{
    const auto rest = box ("alienRest");
    const auto target = juce::Rectangle<double> (rest.x, rest.y, rest.w, rest.h).toFloat() * (float) density;
    const auto area = target.getSmallestIntegerContainer();
    const auto local = target.translated ((float) -area.getX(), (float) -area.getY());

    OverThePanel result { juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true),
                          juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true),
                          juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true) };
    {
        juce::Graphics g (result.panel);
        g.drawImageAt (layerImage ("panel", density), -area.getX(), -area.getY());
    }
    result.composite = result.panel.createCopy();
    juce::Graphics (result.composite).drawImage (frame, local, juce::RectanglePlacement::stretchToFit, false);
    juce::Graphics (result.coverage).drawImage (frame, local, juce::RectanglePlacement::stretchToFit, false);
    return result;
}

int channelDifference (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

TEST (AlienFrameArt, AreTransparentAwayFromTheEyes)
{
    const auto rest = box ("alienRest");
    for (const auto& frame : layersWithRole (Role::alienFrame))
        for (int density = 1; density <= 3; ++density)
        {
            const auto image = layerImage (frame.stem, density);
            ASSERT_TRUE (image.isValid()) << frame.stem << " " << density << "x";
            int seenAwayFromTheEyes = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto designX = rest.x + (x + 0.5) * rest.w / image.getWidth();
                    const auto designY = rest.y + (y + 0.5) * rest.h / image.getHeight();
                    const auto nearTheEyes =
                        designX > eyes.x && designX < eyes.right() && designY > eyes.y && designY < eyes.bottom();
                    if (! nearTheEyes && image.getPixelAt (x, y).getAlpha() > 0)
                        ++seenAwayFromTheEyes;
                }
            EXPECT_EQ (seenAwayFromTheEyes, 0) << frame.stem << " " << density << "x";
        }
}

TEST (AlienFrameArt, OverThePanelLookLikeThePanelWhereverTheyFadeOut)
{
    for (const auto& frame : layersWithRole (Role::alienFrame))
        for (int density = 1; density <= 3; ++density)
        {
            const auto drawn = drawnOverThePanel (layerImage (frame.stem, density), density);
            int worst = 0;
            for (int y = 0; y < drawn.panel.getHeight(); ++y)
                for (int x = 0; x < drawn.panel.getWidth(); ++x)
                    if (drawn.coverage.getPixelAt (x, y).getAlpha() < 255)
                        worst = juce::jmax (worst, channelDifference (drawn.composite.getPixelAt (x, y),
                                                                      drawn.panel.getPixelAt (x, y)));
            EXPECT_LE (worst, closeToThePanel) << frame.stem << " " << density << "x";
        }
}

TEST (AlienFrameArt, ThatAreNotTheRestingOneChangeTheEyes)
{
    for (const auto& frame : layersWithRole (Role::alienFrame))
    {
        if (juce::String (frame.stem) == "alienRest")
            continue;

        for (int density = 1; density <= 3; ++density)
        {
            const auto drawn = drawnOverThePanel (layerImage (frame.stem, density), density);
            int largest = 0;
            for (int y = 0; y < drawn.panel.getHeight(); ++y)
                for (int x = 0; x < drawn.panel.getWidth(); ++x)
                    largest = juce::jmax (
                        largest, channelDifference (drawn.composite.getPixelAt (x, y), drawn.panel.getPixelAt (x, y)));
            EXPECT_GE (largest, anEyeThatMoved) << frame.stem << " " << density << "x";
        }
    }
}
} // namespace
