/*
 * Checks the meter needles, the LCD font and the glitch effect against fixed numbers, with no
 * editor open. For a needle, one function turns a level into a target angle and another step moves
 * the needle there over time; they are tested apart, and then chained for the VU stop. The font
 * tests paint into small images and read the pixels back. The glitch test follows one object along
 * its own schedule.
 */
#include "face/LcdFont.h"
#include "face/LcdGlitch.h"
#include "face/Meters.h"

#include <gtest/gtest.h>

using namespace tinrack;

namespace
{
// The scales of the face's layout.
const MeterScale grScale { -71.8f, { -71.8f, 71.6f, 0.0f } };
// Degrees: the rest position, then the marks for -20, 0 and +3 VU. Rest lies 4 degrees below the
// -20 mark, so silence and -20 VU read differently.
const MeterScale vuScale { -72.7f, { -68.7f, 36.6f, 70.9f } };

// Mean square is a power, so the divisor is 10, not the 20 used for amplitudes: -20 dB gives 0.01.
float meanSquareOfDb (float rmsDb) { return std::pow (10.0f, rmsDb / 10.0f); }
} // namespace

TEST (Meters, TheGrNeedleFollowsASquareRootLawOfTheReduction)
{
    struct Case
    {
        bool compressorIn, fresh;
        float gainDb, expected;
    };

    // Full swing is reached at 20 dB. A reduction of 5 dB gives sqrt (5 / 20) = 0.5, half of 143.4
    // degrees, hence -71.8 + 71.7 = -0.1. Positive gain stays at rest.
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

    for (const auto& c : { Case { -71.8f, 71.6f, 0.02f }, Case { 71.6f, -71.8f, 0.3f } })
    {
        auto angle = c.from;

        for (int ms = 0; ms < (int) (c.timeConstant * 1000.0f); ++ms)
            angle = easeGrNeedle (angle, c.to, 0.001f);

        // One time constant covers 63 % of the way, whatever the frame length.
        EXPECT_NEAR ((angle - c.from) / (c.to - c.from), 0.632f, 0.002f) << c.timeConstant;
    }

    // An exponential approach never quite arrives, so the last stretch is a jump and the result is
    // exactly 10.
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

    // 0 VU is -18 dB, so -15 dB reads +3. At stage 3 even -40 dB, below the -20 mark, ends 9
    // degrees past +3.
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

    for (int frame = 0; frame < 60; ++frame)
        vu.advance (1.0f / 30.0f, 36.6f, vuScale);

    EXPECT_NEAR (vu.angle, 36.6f, 0.05f);

    // Critically damped: no overshoot on the way there.
    VuBallistics rising { vuScale.rest, 0.0f };
    // The end angle alone would hide an overshoot that had died away, so the peak is kept.
    auto highest = rising.angle;

    for (int frame = 0; frame < 120; ++frame)
    {
        rising.advance (1.0f / 60.0f, 36.6f, vuScale);
        highest = std::max (highest, rising.angle);
    }

    EXPECT_LE (highest, 36.6f + 1e-3f);

    // A full-scale signal drives it to the stop 12 degrees past +3 VU, no further.
    const auto loud = vuNeedleTarget (vuScale, true, 0.5f, false);

    // The needle goes on from its settled 36.6, not from rest. A mean square of 0.5 is about -3
    // dB, or +15 VU, far beyond the last mark at 70.9.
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
        juce::Image image { juce::Image::ARGB, 50, 74, true };
        {
            // The inner scope ends the Graphics before the pixels are read, so the drawing is
            // complete by then.
            juce::Graphics g { image };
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

    // The loop above compares the drawing with the table and would accept any table, so two rows
    // are pinned here.
    EXPECT_STREQ (findLcdGlyph ('Y')->rows[3], ".####");
    EXPECT_STREQ (findLcdGlyph ('3')->rows[0], "#####");
    EXPECT_EQ (findLcdGlyph ('@'), nullptr);
}

TEST (LcdFont, UnknownCharactersTakeNoSpaceAndLongTextsShrinkToFit)
{
    // Gives the leftmost column with ink, not a count, or -1 for a blank image.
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
    juce::Random random { 1234 };
    LcdGlitch glitch;
    auto now = 0.0;
    auto shortest = 1.0, longest = 0.0;

    for (int i = 0; i < 2000; ++i)
    {
        const auto lit = i % 2 == 0;
        glitch.scramble (random, lit, "-12.0 dB", now);
        const auto interval = glitch.nextTime - now;
        shortest = std::min (shortest, interval);
        longest = std::max (longest, interval);
        // Jumping straight to the due time makes each pass one change, with no idle frames
        // between.
        now = glitch.nextTime;

        const auto length = glitch.text.length();
        // The sample text has 8 characters: a lit display keeps that length, a dark one takes 3 to
        // 8.
        EXPECT_TRUE (lit ? length == 8 : length >= 3 && length <= 8) << glitch.text;

        EXPECT_TRUE (glitch.text.containsOnly (juce::String (LcdGlitch::pool) + " ")) << glitch.text;
        EXPECT_TRUE (glitch.kind >= 0 && glitch.kind <= 5);

        // The mirror is an index into the text, so it must stay below the length; kinds other than
        // 5 hold -1.
        EXPECT_TRUE (glitch.kind == 5 ? glitch.mirror >= 0 && glitch.mirror < length : glitch.mirror == -1);
        EXPECT_TRUE ((glitch.kind != 3 && glitch.kind != 4) || interval <= 0.09 + 1e-9) << interval;
    }

    EXPECT_GE (shortest, 0.06);
    EXPECT_LE (longest, 0.4);
    EXPECT_LT (shortest, 0.07) << "bursts of quick changes happen";
    EXPECT_GT (longest, 0.35) << "and slow ones";
}
