#include "SignalFixtures.h"

#include "processing/engine/DriveCurves.h"
#include "processing/engine/DriveSection.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;
constexpr double maximumDriveDb = 24.0; // how much harder the curve is driven at full amount

StripSettings driven (int stage, double amount)
{
    StripSettings s;
    s.driveIn = true;
    s.drive = amount;
    s.driveStage = stage;
    return s;
}

// Level change in dB of a 1 kHz sine at the given level through the section.
double sineGainDb (const StripSettings& settings, double inputDbfs)
{
    SectionHarness<DriveSection> drive (rate, settings);
    return sineGainDb (drive, 1000.0, decibelsToGain (inputDbfs), rate);
}

TEST (DriveSection, SmallSignalGainPerStageAndAmount)
{
    const struct
    {
        int stage;
        double amount, inputDbfs, gainDb, tolerance;
    } cases[] = {
        { 0, 0.001, -40.0, 0.0, 0.05 }, { 0, 100.0, -40.0, 6.0, 0.05 }, { 0, 0.001, -20.0, 0.0, 0.1 },
        { 0, 100.0, -20.0, 6.0, 0.3 },  { 1, 0.001, -40.0, 0.0, 0.05 }, { 1, 100.0, -40.0, 6.0, 0.05 },
        { 2, 0.001, -20.0, 0.0, 0.05 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (sineGainDb (driven (c.stage, c.amount), c.inputDbfs), c.gainDb, c.tolerance)
            << "stage " << c.stage << ", amount " << c.amount << ", " << c.inputDbfs << " dBFS";
}

TEST (DriveSection, StageTwoCarvesADeadZoneThatGrowsWithTheAmount)
{
    // At full amount the dead zone is about 0.034 wide at the curve's input,
    // about -44 dBFS at the section's: a -60 dBFS sine nearly vanishes.
    EXPECT_LT (sineGainDb (driven (2, 100.0), -60.0), 8.0 - 30.0);
    EXPECT_NEAR (sineGainDb (driven (2, 0.001), -60.0), 0.0, 0.05);
}

TEST (DriveSection, ClipperLevelsAndKnees)
{
    EXPECT_EQ (kneeClip (5.0, 0.6, 0.45, 0.4), 0.6);
    EXPECT_EQ (kneeClip (-5.0, 0.6, 0.45, 0.4), -0.45);
    EXPECT_EQ (kneeClip (0.1, 0.6, 0.45, 0.4), 0.1);
    EXPECT_EQ (kneeClip (-0.04, 0.6, 0.45, 0.4), -0.04);

    // Continuous with a continuous slope at both ends of the knee.
    for (const auto edge : { 0.2, 1.0, -0.05, -0.85 })
    {
        const auto h = 1e-7;
        EXPECT_NEAR (kneeClip (edge - h, 0.6, 0.45, 0.4), kneeClip (edge + h, 0.6, 0.45, 0.4), 3e-7);
        const auto slopeBelow = (kneeClip (edge - h, 0.6, 0.45, 0.4) - kneeClip (edge - 2 * h, 0.6, 0.45, 0.4)) / h;
        const auto slopeAbove = (kneeClip (edge + 2 * h, 0.6, 0.45, 0.4) - kneeClip (edge + h, 0.6, 0.45, 0.4)) / h;
        EXPECT_NEAR (slopeBelow, slopeAbove, 1e-5) << "at " << edge;
    }
}

// Each antiderivative's slope is the function below it, across the knees and
// on both sides of zero, so the anti-aliased curves are the curves themselves
// for slowly changing input.
TEST (DriveCurves, AntiderivativesDifferentiateToTheirCurves)
{
    const auto slope = [] (auto&& f, double x)
    {
        const auto h = 1e-6;
        return (f (x + h) - f (x - h)) / (2.0 * h);
    };

    const auto sagLevels = [] (double g)
    {
        return std::pair { [g] (double x) { return sagClip (x, 0.5, 0.35, g); },
                           [g] (double x) { return sagClipIntegral (x, 0.5, 0.35, g); } };
    };

    for (const auto x : { -3.0, -1.2, -0.6, -0.3, -0.05, 0.05, 0.3, 0.6, 0.95, 1.5, 4.0 })
    {
        EXPECT_NEAR (slope (biasedTanhIntegral<double>, x), biasedTanh (x), 1e-8) << x;
        EXPECT_NEAR (slope (softClipIntegral<double>, x), softClip (x), 1e-8) << x;
        EXPECT_NEAR (slope (softClipSecondIntegral<double>, x), softClipIntegral (x), 1e-8) << x;

        for (const auto g : { 0.0, 0.03 })
        {
            const auto [curve, integral] = sagLevels (g);
            EXPECT_NEAR (slope (integral, x), curve (x), 1e-8) << x << ", dead zone " << g;
        }
    }

    EXPECT_EQ (biasedTanh (0.0), 0.0);
    EXPECT_EQ (biasedTanhIntegral (0.0), 0.0);
    EXPECT_EQ (softClipIntegral (0.0), 0.0);
    EXPECT_EQ (sagClipIntegral (0.0, 0.6, 0.45, 0.03), 0.0);
}

// Driven hard and long, stage 2's clip levels sag by a third: the square wave
// it makes of a loud sine shrinks from 1.05 to 0.7 of the curve's scale, peak
// to peak, times the level after the curve (give or take the DC blocker's
// droop on the flat tops).
TEST (DriveSection, StageTwoClipLevelsSagOnSustainedLoudInput)
{
    SectionHarness<DriveSection> drive (rate, driven (2, 100.0));
    auto signal = sine (100.0, 1.0, rate, 48000);
    drive.process (signal);

    const auto outGain = decibelsToGain (8.0 - 15.0);
    const auto lastCycles = signal.size() - 4800;
    double highest = -1.0, lowest = 1.0;

    for (auto i = lastCycles; i < signal.size(); ++i)
    {
        highest = std::max (highest, signal[i]);
        lowest = std::min (lowest, signal[i]);
    }

    EXPECT_NEAR ((highest - lowest) / outGain, 1.05 * 2.0 / 3.0, 0.05);
}

// A slow loud sine driven into the knees and the clipping of stages 1 and 2:
// the output's peak-to-peak swing is the static curve's at the input's peaks,
// times the level after the curve. Near the peaks successive samples barely
// differ, so the anti-aliasing's fallback branches are the ones heard there.
// The DC blocker after the curve is undone first (the section starts from
// silence, so its inverse is exact up to a constant); peak to peak, because
// stage 2 bends the two half-waves differently.
TEST (DriveSection, SlowLoudSineFollowsTheStaticCurve)
{
    const struct
    {
        int stage;
        double amount, amplitude;
        const char* region;
    } cases[] = {
        { 1, 0.001, 0.15, "below the knee" },  { 1, 0.001, 1.0, "in the knee" },
        { 1, 0.001, 3.0, "deep in the knee" }, { 1, 100.0, 0.5, "clipping" },
        { 2, 0.001, 1.0, "in both knees" },    { 2, 0.001, 3.0, "clipping both half-waves" },
    };

    for (const auto& c : cases)
    {
        const auto a = c.amount / 100.0;
        const auto drive = maximumDriveDb * (1.0 - a);
        const auto inGain = decibelsToGain (c.stage == 1 ? 18.5 - drive : 15.0 - drive);
        const auto outGain = decibelsToGain (c.stage == 1 ? 6.0 * a - 18.5 + drive : 8.0 * a - 15.0 + drive);
        const auto curve = [&c] (double u) { return c.stage == 1 ? softClip (u) : sagClip (u, 0.6, 0.45, 0.0); };
        const auto expected = outGain * (curve (c.amplitude * inGain) - curve (-c.amplitude * inGain));

        SectionHarness<DriveSection> section (rate, driven (c.stage, c.amount));
        auto signal = sine (50.0, c.amplitude, rate, 24000);
        section.process (signal);

        const auto dcPole = std::exp (-2.0 * pi * 4.0 / rate);
        std::vector<double> beforeBlocker (signal.size());
        double previousIn = 0.0, previousOut = 0.0;

        for (size_t i = 0; i < signal.size(); ++i)
        {
            beforeBlocker[i] = previousIn + signal[i] - dcPole * previousOut;
            previousIn = beforeBlocker[i];
            previousOut = signal[i];
        }

        const auto last = std::vector<double> (beforeBlocker.end() - 4800, beforeBlocker.end());
        const auto swing = *std::max_element (last.begin(), last.end()) - *std::min_element (last.begin(), last.end());

        EXPECT_NEAR (swing / expected, 1.0, 1e-3) << "stage " << c.stage << " " << c.region;
    }
}

TEST (DriveSection, ConstantInputGivesZeroOutputInEveryStage)
{
    for (int stage = 0; stage < 3; ++stage)
    {
        SectionHarness<DriveSection> drive (rate, driven (stage, 70.0));
        std::vector<double> constant (96000, 0.3);
        drive.process (constant);
        EXPECT_LT (std::abs (constant.back()), 1e-9) << "stage " << stage;
    }
}

TEST (DriveSection, StageChangeCrossfadesAndALaterChangeWaits)
{
    SectionHarness<DriveSection> drive (rate, driven (0, 50.0));
    auto signal = sine (220.0, 0.5, rate, 480);
    drive.process (signal);

    drive.apply (driven (2, 50.0));
    EXPECT_EQ (drive.section.currentStage(), 2);
    EXPECT_EQ (drive.section.stageCrossfadePosition(), 0.0);

    auto halfway = sine (220.0, 0.5, rate, 480);
    drive.process (halfway);
    EXPECT_NEAR (drive.section.stageCrossfadePosition(), 0.5, 1e-9);

    drive.apply (driven (1, 50.0)); // waits for the running crossfade
    EXPECT_EQ (drive.section.currentStage(), 2);

    auto rest = sine (220.0, 0.5, rate, 480);
    drive.process (rest);
    EXPECT_EQ (drive.section.stageCrossfadePosition(), 1.0);

    drive.apply (driven (1, 50.0)); // the first block after the crossfade takes it up
    EXPECT_EQ (drive.section.currentStage(), 1);
    EXPECT_EQ (drive.section.stageCrossfadePosition(), 0.0);
}
} // namespace
} // namespace tinrack
