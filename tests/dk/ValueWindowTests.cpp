/*
 * Checks a value window from two sides: what it tells a screen reader, through its description,
 * role and count of announcements, and what it paints without a skin, through snapshots.
 */
#include "DkFixtures.h"

#include "dk/Palette.h"
#include "dk/ValueWindow.h"

#include <gtest/gtest.h>

TEST (ValueWindow, SpeaksItsTitleAndTextAndAnnouncesOnlyChanges)
{
    dk::ValueWindow window { "Drive" };

    // With no spoken text given, the description falls back to the displayed text.
    window.setText ("+3.0 dB", {});
    EXPECT_EQ (window.getDescription(), "Drive: +3.0 dB");
    EXPECT_EQ (window.announcedChanges(), 1);

    window.setText ("+3.0 dB", {});
    EXPECT_EQ (window.announcedChanges(), 1) << "nothing changed, nothing announced";

    // Only the spoken text differs here, and that alone counts as a change.
    window.setText ("+3.0 dB", "plus three decibels");
    EXPECT_EQ (window.getDescription(), "Drive: plus three decibels");
    EXPECT_EQ (window.getText(), "+3.0 dB");
    EXPECT_EQ (window.announcedChanges(), 2);
}

TEST (ValueWindow, IsStaticTextForScreenReaders)
{
    dk::ValueWindow window { "Drive" };
    const auto handler = window.createAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::staticText);
    EXPECT_EQ (window.getTitle(), "Drive");
}

namespace
{
// Counts matching pixels over the whole image, because the exact place of the glyphs depends on
// the font. The tolerance of 12 admits slightly blended edges.
int pixelsNear (const juce::Image& image, juce::Colour colour)
{
    auto count = 0;

    for (auto x = 0; x < image.getWidth(); ++x)
        for (auto y = 0; y < image.getHeight(); ++y)
            count += closeColours (image.getPixelAt (x, y), colour, 12) ? 1 : 0;

    return count;
}
} // namespace

TEST (ValueWindow, WithoutASkinADarkBoxWithCreamTextThatDims)
{
    dk::ValueWindow window { "Drive" };
    window.setBounds (0, 0, 120, 40);
    window.setText ("888", {});

    const auto bright = snapshotOf (window);
    EXPECT_EQ (bright.getPixelAt (4, 20), dk::Palette::ink.darker (0.4f));
    EXPECT_GT (pixelsNear (bright, dk::Palette::cream), 20);

    window.setDimmed (true);
    const auto dimmed = snapshotOf (window);
    // Zero means the dimmed text replaces the cream completely.
    EXPECT_EQ (pixelsNear (dimmed, dk::Palette::cream), 0);
    EXPECT_GT (pixelsNear (dimmed, dk::Palette::dim), 20);
}
