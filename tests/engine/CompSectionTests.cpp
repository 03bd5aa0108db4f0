#include "SignalFixtures.h"

#include "processing/engine/CompSection.h"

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

// Gaussian noise of the given RMS level (by Box and Muller from the fixtures'
// generator): its peaks spread over many dB, as a programme's do.
std::vector<double> gaussianNoise (int numSamples, double rms, std::uint32_t seed)
{
    NoiseSource source (seed);
    std::vector<double> samples ((size_t) numSamples);

    for (size_t i = 0; i < samples.size(); i += 2)
    {
        const auto radius = rms * std::sqrt (-2.0 * std::log (0.5 - 0.5 * source.next())); // of (0, 1]
        const auto angle = pi * source.next();
        samples[i] = radius * std::cos (angle);

        if (i + 1 < samples.size())
            samples[i + 1] = radius * std::sin (angle);
    }

    return samples;
}

double meanSquare (const std::vector<double>& samples, size_t from)
{
    double sum = 0.0;

    for (auto i = from; i < samples.size(); ++i)
        sum += samples[i] * samples[i];

    return sum / (double) (samples.size() - from);
}

// The make-up table holds the level a steady noise-like programme at the
// -18 dBFS RMS alignment level loses at the default times. With make-up off,
// what such a programme loses through the compressor is what the table gives
// back, within a quarter of a dB: a level step too small to hear, which the
// learned correction then takes up. The cases run from under a dB to 40 dB
// of loss, on the table's rows and columns and between them.
TEST (CompSection, MakeUpTableRestoresTheLevelASteadyProgrammeLoses)
{
    const auto programme = gaussianNoise (48000, decibelsToGain (-18.0), 12345);
    const auto settled = (size_t) rate / 2; // after the attack and release have settled

    const struct
    {
        double threshold, ratio;
    } cases[] = {
        { -60.0, 20.0 }, { -40.0, 4.0 },  { -30.0, 1.5 }, { -22.5, 5.0 },
        { -20.0, 4.0 },  { -15.0, 12.0 }, { -10.0, 2.0 }, { -5.0, 8.0 },
    };

    for (const auto& c : cases)
    {
        auto settings = compOn();
        settings.compThr = c.threshold;
        settings.compRatio = c.ratio;
        SectionHarness<CompSection> comp (rate, settings);
        auto output = programme;
        comp.process (output);

        const auto lossDb = 10.0 * std::log10 (meanSquare (programme, settled) / meanSquare (output, settled));
        EXPECT_NEAR (lossDb, CompSection::autoMakeupTable (c.threshold, c.ratio), 0.25)
            << c.threshold << " dB, " << c.ratio << ":1";
    }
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

    // One 32-sample tick of the 50 ms smoothing after the change, and one
    // time constant into it.
    const auto fast = 1.0 - std::exp (-32.0 / (0.05 * rate));
    EXPECT_NEAR (gainToDecibels (quiet[31] / decibelsToGain (-40.0)), 6.0 * fast, 1e-6) << "glides, no jump";
    EXPECT_NEAR (gainToDecibels (quiet[2400 + 31] / decibelsToGain (-40.0)), 6.0 * (1.0 - std::exp (-1.0)), 0.05);
    EXPECT_NEAR (gainToDecibels (quiet.back() / decibelsToGain (-40.0)), 6.0, 0.01);
}

// After a level step up the gain reduction reaches 63 % of its new value in
// the attack time; after a step down it recovers 63 % of the way in the
// release time.
TEST (CompSection, AttackAndReleaseTimes)
{
    const struct
    {
        double attackMs, releaseMs;
    } cases[] = { { 0.5, 20.0 }, { 1.0, 50.0 }, { 10.0, 150.0 }, { 30.0, 1000.0 }, { 100.0, 10.0 } };

    // -10 dBFS against -20 dB at 4:1 asks for 7.5 dB of reduction; -40 dBFS for none.
    const auto loud = decibelsToGain (-10.0), quiet = decibelsToGain (-40.0);
    const auto samplesUntil = [] (SectionHarness<CompSection>& comp, double level, bool (*reached) (double))
    {
        for (int n = 1; n < 20 * 48000; ++n)
        {
            std::vector<double> one { level };
            comp.process (one);

            if (reached (comp.section.gainReduction()))
                return n;
        }

        return -1;
    };

    for (const auto& c : cases)
    {
        auto settings = compOn();
        settings.compAtt = c.attackMs;
        settings.compRel = c.releaseMs;
        SectionHarness<CompSection> comp (rate, settings);
        std::vector<double> settle (4800, quiet);
        comp.process (settle);

        const auto attack = samplesUntil (comp, loud, [] (double db) { return db <= -7.5 * (1.0 - std::exp (-1.0)); });
        std::vector<double> hold ((size_t) (rate * c.attackMs / 100.0) + 4800, loud);
        comp.process (hold);
        ASSERT_NEAR (comp.section.gainReduction(), -7.5, 1e-3) << c.attackMs << " ms attack";

        const auto release = samplesUntil (comp, quiet, [] (double db) { return db >= -7.5 * std::exp (-1.0); });

        EXPECT_NEAR (attack, c.attackMs * 0.001 * rate, 1.0) << c.attackMs << " ms attack";
        EXPECT_NEAR (release, c.releaseMs * 0.001 * rate, 1.0) << c.releaseMs << " ms release";
    }
}

// Switched off while learning, automatic make-up stops at once: the learned
// level leaves the gain and the table's estimate fades out, leaving the knob,
// while the learned level itself stays as it is. Switched on again, learning
// starts over from a cleared measurement: the level moves from where it stood
// towards the new programme's loss only as fast as it trusts the new
// measurement (1 - e^(-t/2) after t seconds).
TEST (CompSection, AutomaticMakeUpOffAndOnAgain)
{
    auto settings = compOn();
    settings.compAuto = true;
    SectionHarness<CompSection> comp (rate, settings);

    // -15 dBFS loses 3.75 dB to a table that restores 4.251: learns -0.501.
    const auto learnFrom = [&comp] (double levelDb, int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            feed (comp, square (1000.0, decibelsToGain (levelDb), 48000),
                  square (1000.0, decibelsToGain (levelDb), 48000));
    };

    learnFrom (-15.0, 14);
    const auto learned = comp.section.autoMatchDb();
    ASSERT_NEAR (learned, 3.75 - 4.251, 0.03);

    auto off = settings;
    off.compAuto = false;
    comp.apply (off);
    std::vector<double> twoTicks (64, decibelsToGain (-10.0));
    comp.process (twoTicks);
    EXPECT_NEAR (gainToDecibels (comp.section.makeupGainNow()), 4.251, 0.15) << "the learned level leaves at once";
    learnFrom (-10.0, 1);
    EXPECT_EQ (comp.section.autoMatchDb(), learned) << "frozen while off";
    EXPECT_NEAR (comp.section.makeupGainNow(), 1.0, 1e-6) << "only the knob, at 0 dB, is left";

    comp.apply (settings);
    learnFrom (-10.0, 1);
    const auto trust = 1.0 - std::exp (-0.5);
    EXPECT_NEAR (comp.section.autoMatchDb(), (1.0 - trust) * learned + trust * (7.5 - 4.251), 0.1);
}

// The loudness comparison listens through the K-weighting of ITU-R BS.1770:
// at 48 kHz its response is that of the standard's published coefficients,
// and at other rates the same curve.
TEST (CompSection, KWeightingFollowsTheStandard)
{
    const BiquadCoefficients publishedShelf { 1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                              0.73248077421585 };
    const BiquadCoefficients publishedHighPass { 1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621 };
    const auto publishedDb = [&] (double f)
    { return magnitudeDb (publishedShelf, f, 48000.0) + magnitudeDb (publishedHighPass, f, 48000.0); };

    for (const auto sampleRate : { 48000.0, 44100.0, 96000.0, 192000.0 })
    {
        const auto weighting = CompSection::kWeighting (sampleRate);

        for (const auto f : { 10.0, 20.0, 38.0, 100.0, 500.0, 1000.0, 1682.0, 4000.0, 10000.0 })
        {
            const auto db =
                magnitudeDb (weighting.shelf, f, sampleRate) + magnitudeDb (weighting.highPass, f, sampleRate);
            const auto tolerance = sampleRate == 48000.0 ? 1e-4 : 0.05;
            EXPECT_NEAR (db, publishedDb (f), tolerance) << f << " Hz at " << sampleRate << " Hz";
        }
    }

    EXPECT_NEAR (publishedDb (10000.0), 4.0, 0.1) << "the shelf's lift";
    EXPECT_LT (publishedDb (20.0), -5.0) << "the high-pass";
}
} // namespace
} // namespace tinrack
