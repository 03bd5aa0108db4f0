/*
 * Checks the meters from the arithmetic up, and the LCD's font and scrambles beside them. Plain
 * functions turn a level or a reduction into a target angle, easing and ballistics move a needle
 * towards it in steps of time, and MeterNeedles joins both to a feed and reports which areas to
 * repaint. The tests fill the feed by hand and pass in every time step, so nothing here waits for
 * a clock. Drawing is judged by reading pixels back from images in memory.
 */
#include "FaceFixtures.h"

#include "face/LcdFont.h"
#include "face/LcdGlitch.h"
#include "face/MeterNeedles.h"
#include "face/Meters.h"

#include "dk/StandInProcessor.h"

#include <gtest/gtest.h>

using namespace tinrack;

namespace
{
// The scales of the face's layout.
const MeterScale grScale { -71.8f, { -71.8f, 71.6f, 0.0f } };
// The first number is the rest angle, the list holds the marks. The VU needle rests at -72.7,
// below its -20 mark at -68.7, so silence and -20 VU can be told apart; the GR needle rests on its
// zero mark.
const MeterScale vuScale { -72.7f, { -68.7f, 36.6f, 70.9f } };

// A mean square is a power, hence the division by 10 and not 20: -18 dB gives about 0.016.
float meanSquareOfDb (float rmsDb) { return std::pow (10.0f, rmsDb / 10.0f); }

// A processor with the compressor's in switch, on or off, or without it.
juce::AudioProcessorValueTreeState::ParameterLayout withCompressorSwitch (bool present)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { idOf (Param::drive), 1 }, "Drive",
                                                             0.0f, 100.0f, 0.0f));

    if (present)
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { idOf (Param::compIn), 1 },
                                                                "Comp In", false));

    return layout;
}
} // namespace

TEST (Meters, TheGrNeedleFollowsASquareRootLawOfTheReduction)
{
    struct Case
    {
        bool compressorIn, fresh;
        float gainDb, expected;
    };

    // The swing is 143.4 degrees for 20 dB. A reduction of 5 dB is a quarter of that range and the
    // root of a quarter is one half, so the needle stands 71.7 degrees above rest, at -0.1. Beyond
    // 20 dB it stays on the last mark, and a positive gain counts as no reduction.
    const Case cases[] = {
        { true, true, 0.0f, -71.8f },    { true, true, -5.0f, -0.1f }, { true, true, -20.0f, 71.6f },
        { true, true, -35.0f, 71.6f },   { true, true, 3.0f, -71.8f }, { false, true, -20.0f, -71.8f },
        { true, false, -20.0f, -71.8f }, // a stale feed counts as silence
    };

    for (const auto& c : cases)
        EXPECT_NEAR (grNeedleTarget (grScale, c.compressorIn, c.fresh, c.gainDb), c.expected, 1e-3f) << c.gainDb;
}

TEST (Meters, TheGrNeedleSwingsOutIn20MsAndFallsBackIn300Ms)
{
    struct Case
    {
        float from, to, timeConstant;
    };

    // The direction picks the time constant: rising takes 0.02 s, or 20 steps of 1 ms, and falling
    // 0.3 s, or 300 steps. After one constant an exponential approach has covered 1 - 1/e, which
    // is 0.632.
    for (const auto& c : { Case { -71.8f, 71.6f, 0.02f }, Case { 71.6f, -71.8f, 0.3f } })
    {
        auto angle = c.from;

        for (int ms = 0; ms < (int) (c.timeConstant * 1000.0f); ++ms)
            angle = easeGrNeedle (angle, c.to, 0.001f);

        // One time constant covers 63 % of the way, whatever the frame length.
        EXPECT_NEAR ((angle - c.from) / (c.to - c.from), 0.632f, 0.002f) << c.timeConstant;
    }

    EXPECT_EQ (easeGrNeedle (10.04f, 10.0f, 0.001f), 10.0f) << "within 0.05 degrees it lands";
}

TEST (Meters, TheVuNeedleReadsTheOutputLevelOnItsScale)
{
    struct Case
    {
        float rmsDb;
        bool fresh, stageThree;
        float expected;
    };

    // 0 VU stands for -18 dB RMS, so the marks at -20 and +3 are reached at -38 and -15 dB. Stage
    // three ignores the low level given here and aims 9 degrees past the +3 mark: 70.9 + 9 = 79.9.
    const Case cases[] = {
        { -18.0f, true, false, 36.6f },   // 0 VU
        { -38.0f, true, false, -68.7f },  // -20 VU
        { -15.0f, true, false, 70.9f },   // +3 VU
        { -200.0f, true, false, -72.7f }, // silence: rest
        { -18.0f, false, false, -72.7f }, // stale: rest
        { -40.0f, true, true, 79.9f },    // stage 3 throws it past the last mark
    };

    for (const auto& c : cases)
        EXPECT_NEAR (vuNeedleTarget (vuScale, c.fresh, meanSquareOfDb (c.rmsDb), c.stageThree), c.expected, 0.01f)
            << c.rmsDb;
}

TEST (Meters, TheVuNeedleSettlesLikeACoilAndStopsAtItsEnds)
{
    VuBallistics vu { vuScale.rest, 0.0f };

    // Two seconds of frames. The needle keeps its state afterwards, so the loud signal at the end
    // starts from 0 VU and not from rest.
    for (int frame = 0; frame < 60; ++frame)
        vu.advance (1.0f / 30.0f, 36.6f, vuScale);

    EXPECT_NEAR (vu.angle, 36.6f, 0.05f);

    // Critically damped: no overshoot on the way there.
    VuBallistics rising { vuScale.rest, 0.0f };
    auto highest = rising.angle;

    // The same two seconds in frames half as long. The highest angle is kept after every step
    // because the final one would not reveal an overshoot.
    for (int frame = 0; frame < 120; ++frame)
    {
        rising.advance (1.0f / 60.0f, 36.6f, vuScale);
        highest = std::max (highest, rising.angle);
    }

    EXPECT_LE (highest, 36.6f + 1e-3f);

    // A full-scale signal drives it to the stop 12 degrees past +3 VU, no further.
    const auto loud = vuNeedleTarget (vuScale, true, 0.5f, false);

    for (int frame = 0; frame < 60; ++frame)
        vu.advance (1.0f / 30.0f, loud, vuScale);

    EXPECT_FLOAT_EQ (vu.angle, 82.9f);
}

TEST (LcdFont, GlyphsAreDrawnDotForDotAsTheFontHasThem)
{
    // At a pitch of 10 px each dot's middle is sampled; "Y" is shaped like a
    // "9" and the "3" has a flat top, unlike a common 5 x 7 font's.
    for (const auto character : { 'Y', '3', 'K' })
    {
        // Five columns of 10 px fill the width. Seven rows take 70 of the 74 px and start 2 px
        // down, which is where the 2 in the sampling comes from: the first dot is read at (6, 7),
        // the last at (46, 67).
        juce::Image image { juce::Image::ARGB, 50, 74, true };
        {
            // The block ends the Graphics before the pixels are read, so that the drawing is
            // complete by then.
            juce::Graphics g { image };
            // The text goes in as lower case while the glyph is looked up as upper case, so this
            // also checks that small letters are drawn with the capitals' shapes.
            drawLcdGlyphs (g, juce::String::charToString ((juce::juce_wchar) character).toLowerCase(),
                           { 0.0f, 0.0f, 50.0f, 74.0f }, juce::Colours::black, juce::Colours::transparentBlack, -1);
        }

        const auto* glyph = findLcdGlyph ((juce::juce_wchar) character);
        ASSERT_NE (glyph, nullptr);

        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                EXPECT_EQ (image.getPixelAt (column * 10 + 6, 2 + row * 10 + 5).getAlpha() > 128,
                           glyph->rows[(size_t) row][column] == '#')
                    << character << " row " << row << " column " << column;
    }

    EXPECT_STREQ (findLcdGlyph ('Y')->rows[3], ".####");
    EXPECT_STREQ (findLcdGlyph ('3')->rows[0], "#####");
    EXPECT_EQ (findLcdGlyph ('@'), nullptr);
}

TEST (LcdFont, UnknownCharactersTakeNoSpaceAndLongTextsShrinkToFit)
{
    // Returns the x of the leftmost column with ink in it, or -1 if nothing was drawn. In
    // right-aligned text a further character would move that column to the left.
    const auto inkColumns = [] (const juce::String& text, float width)
    {
        juce::Image image { juce::Image::ARGB, (int) width, 20, true };
        {
            juce::Graphics g { image };
            drawLcdGlyphs (g, text, { 0.0f, 0.0f, width, 20.0f }, juce::Colours::black, {}, -1);
        }

        auto first = -1;

        for (int x = 0; x < image.getWidth() && first < 0; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getAlpha() > 128)
                    first = x;

        return first;
    };

    // Right-aligned at the height's pitch: "@" adds nothing.
    EXPECT_EQ (inkColumns ("1", 200.0f), inkColumns ("1@", 200.0f));
    EXPECT_GT (inkColumns ("1", 200.0f), 150);

    // Too long for the width: the whole text still fits.
    EXPECT_GE (inkColumns ("-INF DB -INF DB -INF DB", 100.0f), 0);
}

TEST (LcdGlitch, ScramblesComeInBurstsAndKeepTheirTextShapes)
{
    // The fixed seed gives the same scrambles on every run, which the limits on the shortest and
    // longest interval below depend on.
    juce::Random random { 1234 };
    LcdGlitch glitch;
    auto now = 0.0;
    // Both start outside the possible range, so the first interval replaces them.
    auto shortest = 1.0, longest = 0.0;

    for (int i = 0; i < 2000; ++i)
    {
        const auto lit = i % 2 == 0;
        glitch.scramble (random, lit, "-12.0 dB", now);
        const auto interval = glitch.nextTime - now;
        shortest = std::min (shortest, interval);
        longest = std::max (longest, interval);
        // Jumps straight to the time the next scramble is due, so no call comes early.
        now = glitch.nextTime;

        const auto length = glitch.text.length();
        EXPECT_TRUE (lit ? length == 8 : length >= 3 && length <= 8) << glitch.text;

        // The space is allowed besides the pool because the lit text "-12.0 dB" contains one.
        EXPECT_TRUE (glitch.text.containsOnly (juce::String (LcdGlitch::pool) + " ")) << glitch.text;
        EXPECT_TRUE (glitch.kind >= 0 && glitch.kind <= 5);

        // Only kind 5 mirrors a character, and its index has to lie within the text; the other
        // kinds leave -1.
        EXPECT_TRUE (glitch.kind == 5 ? glitch.mirror >= 0 && glitch.mirror < length : glitch.mirror == -1);
        // Reads as: if the kind is 3 or 4, the interval is at most 0.09 s.
        EXPECT_TRUE ((glitch.kind != 3 && glitch.kind != 4) || interval <= 0.09 + 1e-9) << interval;
    }

    EXPECT_GE (shortest, 0.06);
    EXPECT_LE (longest, 0.4);
    EXPECT_LT (shortest, 0.07) << "bursts of quick changes happen";
    EXPECT_GT (longest, 0.35) << "and slow ones";
}

TEST (MeterNeedles, ACompressorSwitchTheProcessorLacksCountsAsOutItsDefault)
{
    struct Case
    {
        bool present, on;
        float expectedAngle;
    };

    for (const auto& c : { Case { false, false, -71.8f }, Case { true, true, 71.6f }, Case { true, false, -71.8f } })
    {
        SCOPED_TRACE (c.present ? (c.on ? "in" : "out") : "missing");
        dk::StandInProcessor processor { "bench", withCompressorSwitch (c.present) };

        // Only a case with the switch present may turn it on, as getParameter gives null for a
        // missing one.
        if (c.on)
            processor.parameters.getParameter (idOf (Param::compIn))->setValueNotifyingHost (1.0f);

        const dk::Skin skin; // the compiled-in layout, which has no VU meter
        const FaceLayout layout { skin };
        MeterFeed feed;
        feed.compGainDb = -20.0f;
        MeterNeedles needles { layout, feed, processor.parameters };
        ASSERT_FALSE (needles.hasVuMeter());

        // One second is 50 time constants of the 20 ms rise, so a needle that moves at all has
        // arrived.
        for (int frame = 0; frame < 30; ++frame)
            needles.advance (1.0f / 30.0f, true, false, {});

        EXPECT_NEAR (needles.grAngle(), c.expectedAngle, 0.05f);
        EXPECT_EQ (needles.keepBusy (true), c.on);
    }
}

TEST (MeterNeedles, AMoveRepaintsWhatChangedWithinItsWindowAndANeedleAtRestNothing)
{
    // The skin is given a pointer to the store, so the store is declared first and outlives it.
    dk::ArtStore store { faceArt() };
    const dk::Skin skin { &store };
    const FaceLayout layout { skin };
    dk::StandInProcessor processor { "bench", withCompressorSwitch (true) };
    processor.parameters.getParameter (idOf (Param::compIn))->setValueNotifyingHost (1.0f);
    // The needles read this object on each advance, so the loop below steers them by changing it.
    // It has to outlive them.
    MeterFeed feed;
    MeterNeedles needles { layout, feed, processor.parameters };
    ASSERT_TRUE (needles.hasVuMeter());

    // The top of the face at one and a half times its design size.
    const auto toEditor = juce::AffineTransform::scale (1.5f);
    // Grows the named rectangle by one design pixel, then scales it and rounds outwards, so that
    // partly covered edge pixels are included.
    const auto onEditor = [&] (const char* name)
    { return layout.rect (name).expanded (1.0f).transformedBy (toEditor).getSmallestIntegerContainer(); };
    const auto picture = [&]
    {
        juce::Image image { juce::Image::ARGB, 951, 260, true };
        juce::Graphics g { image };
        needles.paint (g, toEditor);
        return image;
    };

    auto areas = needles.advance (1.0f / 30.0f, true, false, toEditor);
    EXPECT_TRUE (areas[0].isEmpty()) << "the GR needle starts at rest";
    EXPECT_EQ (areas[1], onEditor ("vuWindow")) << "the VU's first move shows it in its whole window";

    // Swinging out with a level and a reduction, then back when they go.
    auto repaintedFrames = 0;

    // The needles get 40 frames to swing out and 110 to return. Those 3.7 seconds are about twelve
    // of the GR needle's 0.3 s constants, enough for it to land on its rest angle.
    for (int frame = 0; frame < 150; ++frame)
    {
        feed.compGainDb = frame < 40 ? -20.0f : 0.0f;
        feed.outputMeanSquare = frame < 40 ? meanSquareOfDb (-18.0f) : 0.0f;
        // Pictures from before and after the step show which pixels really changed. One outside
        // both returned areas would stay stale on the screen.
        const auto before = picture();
        areas = needles.advance (1.0f / 30.0f, true, false, toEditor);
        const auto changed = differingPixels (before, picture());

        for (const auto& pixel : changed)
            ASSERT_TRUE (areas[0].contains (pixel) || areas[1].contains (pixel))
                << "frame " << frame << ": stale pixel at " << pixel.toString();

        EXPECT_TRUE (areas[0].isEmpty() || onEditor ("grWindow").contains (areas[0]));
        EXPECT_TRUE (areas[1].isEmpty() || onEditor ("vuWindow").contains (areas[1]));
        repaintedFrames += areas[0].isEmpty() && areas[1].isEmpty() ? 0 : 1;
    }

    // Without this the loop would also pass with needles that never moved.
    EXPECT_GT (repaintedFrames, 20);
    EXPECT_EQ (needles.grAngle(), -71.8f);
    EXPECT_NEAR (needles.vuAngle(), -72.7f, 0.05f);

    for (int frame = 0; frame < 10; ++frame)
    {
        areas = needles.advance (1.0f / 30.0f, true, false, toEditor);
        EXPECT_TRUE (areas[0].isEmpty() && areas[1].isEmpty()) << "resting needles ask for nothing";
    }

    EXPECT_FALSE (needles.keepBusy (false));
}
