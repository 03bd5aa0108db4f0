#include "SignalFixtures.h"

#include "processing/CompSection.h"

#include <gtest/gtest.h>

#include <limits>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

StripSettings compOn()
{
    StripSettings s; // threshold -20 dB, ratio 4:1, attack 10 ms, release 150 ms
    s.compIn = true;
    return s;
}

// A square wave keeps the peak detector steady, so the gain change settles
// on the static curve.
std::vector<double> square (double frequency, double amplitude, int numSamples)
{
    std::vector<double> samples ((size_t) numSamples);
    const auto half = rate / frequency / 2.0;

    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = ((int) (i / half) % 2 == 0 ? amplitude : -amplitude);

    return samples;
}

void feed (SectionHarness<CompSection>& comp, std::vector<double> left, std::vector<double> right)
{
    comp.process (left, right);
}

TEST (CompSection, StaticCurveWithSoftKnee)
{
    const struct
    {
        double ratio, levelDb, reductionDb;
    } cases[] = {
        { 4.0, -10.0, -7.5 },    { 4.0, -17.0, -2.25 },         { 4.0, -17.5, -0.75 * 5.5 * 5.5 / 12.0 },
        { 4.0, -20.0, -0.5625 }, { 4.0, -23.0, 0.0 },           { 4.0, -40.0, 0.0 },
        { 1.0, -1.0, 0.0 },      { 20.0, -10.0, -0.95 * 10.0 },
    };

    for (const auto& c : cases)
    {
        auto settings = compOn();
        settings.compRatio = c.ratio;
        SectionHarness<CompSection> comp (rate, settings);
        std::vector<double> level (48000, decibelsToGain (c.levelDb));
        comp.process (level);
        EXPECT_NEAR (comp.section.gainReduction(), c.reductionDb, 1e-6)
            << "ratio " << c.ratio << ", level " << c.levelDb;
    }
}

TEST (CompSection, MakeUpTableInterpolation)
{
    const struct
    {
        double threshold, ratio, makeupDb;
    } cases[] = {
        { -20.0, 4.0, 4.251 },
        { -22.5, 4.0, (7.384 + 4.251) / 2.0 },
        { -20.0, 5.0, 4.251 + (4.709 - 4.251) * std::log (5.0 / 4.0) / std::log (6.0 / 4.0) },
        { -60.0, 20.0, 41.648 },
        { -80.0, 40.0, 41.648 },
        { 0.0, 4.0, 0.0 },
        { -45.0, 1.0, 0.0 },
        { -45.0, 0.5, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CompSection::autoMakeupTable (c.threshold, c.ratio), c.makeupDb, 1e-9)
            << c.threshold << " dB, " << c.ratio << ":1";
}

// A steady 7.5 dB of gain reduction on a 1 kHz square: the table restores
// 4.251 dB, and the learned level converges on the rest, 3.249 dB, so that the
// total make-up matches the measured loss.
TEST (CompSection, AutomaticMakeUpLearnsTheMeasuredLoss)
{
    auto settings = compOn();
    settings.compAuto = true;
    SectionHarness<CompSection> comp (rate, settings);

    for (int second = 0; second < 14; ++second)
        feed (comp, square (1000.0, decibelsToGain (-10.0), 48000), square (1000.0, decibelsToGain (-10.0), 48000));

    EXPECT_NEAR (comp.section.autoMatchDb(), 7.5 - 4.251, 0.03);
    EXPECT_NEAR (gainToDecibels (comp.section.makeupGainNow()), 7.5, 0.03);
}

TEST (CompSection, SilenceTeachesNothing)
{
    auto settings = compOn();
    settings.compAuto = true;
    SectionHarness<CompSection> comp (rate, settings);
    feed (comp, square (1000.0, decibelsToGain (-10.0), 96000), square (1000.0, decibelsToGain (-10.0), 96000));

    // After two seconds the learning trusts the measurement by 1 - e^-1; in
    // silence it stays there instead of moving on to the full loss.
    feed (comp, std::vector<double> (96000, 0.0), std::vector<double> (96000, 0.0));
    const auto afterSilence = comp.section.autoMatchDb();
    feed (comp, std::vector<double> (240000, 0.0), std::vector<double> (240000, 0.0));

    EXPECT_NEAR (comp.section.autoMatchDb(), afterSilence, 1e-9);
    EXPECT_NEAR (afterSilence, (1.0 - std::exp (-1.0)) * (7.5 - 4.251), 0.05);
}

TEST (CompSection, LoadedLevelsAreLimitedAndNonFiniteOnesIgnored)
{
    CompSection comp;
    comp.loadAutoMatchDb (30.0);
    EXPECT_EQ (comp.autoMatchDb(), 18.0);
    comp.loadAutoMatchDb (-5.5);
    EXPECT_EQ (comp.autoMatchDb(), -5.5);
    comp.loadAutoMatchDb (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (comp.autoMatchDb(), -5.5);
    comp.loadAutoMatchDb (-std::numeric_limits<double>::infinity());
    EXPECT_EQ (comp.autoMatchDb(), -5.5);
}

TEST (CompSection, MakeUpKnobGlidesToItsLevel)
{
    SectionHarness<CompSection> comp (rate, compOn());
    auto louder = compOn();
    louder.compMakeup = 6.0;
    comp.apply (louder);

    std::vector<double> quiet (48000, decibelsToGain (-40.0));
    comp.process (quiet);
    EXPECT_GT (quiet[31], decibelsToGain (-40.0) * 0.999) << "no jump";
    EXPECT_NEAR (gainToDecibels (quiet.back() / decibelsToGain (-40.0)), 6.0, 0.01);
}
} // namespace
} // namespace tinrack
