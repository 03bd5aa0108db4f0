/*
 * Runs sines, silence and constant signals through the EQ section and checks either the measured
 * gain or the section's own band state. A test builds settings with one band moved, hands them to
 * the section with apply, and lets process advance the glides and crossfades by the length of the
 * signal. What a check sees therefore depends on how many samples were processed between two apply
 * calls.
 */
#include "ResponseMarks.h"
#include "SignalFixtures.h"

#include "processing/engine/EqSection.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

StripSettings eqWith (int band, double frequency, double gainDb)
{
    StripSettings s;
    s.eqIn = true;
    s.eqFreq[(size_t) band] = frequency;
    s.eqGain[(size_t) band] = gainDb;
    return s;
}

TEST (EqSection, MeasuredBandsThroughTheSection)
{
    for (const auto& mark : eqBandMarks)
    {
        // A negative tolerance takes the mark out of this test, so a new mark needs a tolerance of
        // zero or more to be measured here.
        if (mark.sectionToleranceDb < 0.0)
            continue;

        SectionHarness<EqSection> section (marksRate, eqWith (mark.band, mark.frequency, mark.gainDb));
        EXPECT_NEAR (sineGainDb (section, mark.probe, 0.1, marksRate), mark.expectedDb, mark.sectionToleranceDb)
            << "band " << mark.band << " at " << mark.frequency << " Hz, " << mark.gainDb << " dB, probed at "
            << mark.probe;
    }
}

TEST (EqSection, FlatBandsAreSkippedAndHoldNoMemory)
{
    SectionHarness<EqSection> section (rate, eqWith (1, 1000.0, 6.0));

    for (const auto k : { 0, 2, 3 })
        EXPECT_TRUE (section.section.band (k).sets[(size_t) section.section.band (k).currentSet].bypass) << k;

    EXPECT_FALSE (section.section.band (1).sets[1].bypass);

    // Back to 0 dB (with another band keeping the section in): once the gain
    // has glided down, the band keeps no history.
    auto flat = eqWith (1, 1000.0, 0.0);
    flat.eqGain[3] = 3.0;
    section.apply (flat);
    auto signal = sine (1000.0, 0.1, rate, 4800);
    section.process (signal);
    const auto& band = section.section.band (1);
    // Compared exactly, because the glide has to land on 0.0 itself and not merely close to it.
    EXPECT_EQ (band.gainDb.current, 0.0);
    EXPECT_TRUE (band.sets[1].bypass);
    EXPECT_EQ (band.states[1][0].ic1, 0.0);
    EXPECT_EQ (band.states[1][0].ic2, 0.0);
}

TEST (EqSection, FrequencyGlidesThroughTheGeometricMidpoint)
{
    SectionHarness<EqSection> section (rate, eqWith (2, 1000.0, 6.0));
    section.apply (eqWith (2, 4000.0, 6.0));

    // 960 silent samples, 20 ms, bring the glide to its middle. It runs in ln f, so the middle is
    // (ln 1000 + ln 4000) / 2 = ln 2000, where a glide in Hz would give 2500.
    std::vector<double> half (30 * 32, 0.0);
    section.process (half);
    EXPECT_NEAR (std::exp (section.section.band (2).logFrequency.current), 2000.0, 1e-9);
}

TEST (EqSection, ShelfToBellCrossfadesAndALaterChangeWaits)
{
    auto shelf = eqWith (0, 200.0, 8.0);
    SectionHarness<EqSection> section (rate, shelf);
    auto bell = shelf;
    bell.eqLfBell = true;

    std::vector<double> signal (480, 0.1);
    section.process (signal);
    section.apply (bell);
    EXPECT_EQ (section.section.band (0).currentSet, 1);
    EXPECT_EQ (section.section.band (0).setCrossfade, 0.0);

    // 480 samples take the crossfade from 0 to 0.5, so a whole one lasts 960 samples, 20 ms.
    std::vector<double> half (480, 0.1);
    section.process (half);
    EXPECT_NEAR (section.section.band (0).setCrossfade, 0.5, 1e-9);

    section.apply (shelf); // waits for the running crossfade
    EXPECT_EQ (section.section.band (0).currentSet, 1);

    std::vector<double> rest (480, 0.1);
    section.process (rest);
    EXPECT_EQ (section.section.band (0).setCrossfade, 1.0);
    section.apply (shelf);
    EXPECT_EQ (section.section.band (0).currentSet, 0);
}

// Switching sets mid-signal does not click: the output moves no faster than
// a 100 Hz sine of that level allows.
TEST (EqSection, SetCrossfadeIsSmooth)
{
    auto shelf = eqWith (0, 150.0, 12.0);
    SectionHarness<EqSection> section (rate, shelf);
    auto signal = sine (100.0, 0.1, rate, 9600);
    section.process (signal);

    auto bell = shelf;
    bell.eqLfBell = true;
    section.apply (bell);
    // The sine is made twice as long and its second half kept, so the input carries on from the
    // first 9600 samples and any jump at the join comes from the section.
    auto after = sine (100.0, 0.1, rate, 9600 * 2);
    std::copy (after.begin() + 9600, after.end(), after.begin());
    after.resize (9600);
    section.process (after);

    // 2 pi 100 / 48000 * 0.1 * 3.98 is about 0.0052 per sample, which makes the limit below about
    // 0.0078.
    const auto largestStep = 2.0 * pi * 100.0 / rate * 0.1 * decibelsToGain (12.0);
    EXPECT_LT (std::abs (after[0] - signal.back()), 1.5 * largestStep);

    for (size_t i = 1; i < after.size(); ++i)
        ASSERT_LT (std::abs (after[i] - after[i - 1]), 1.5 * largestStep) << "sample " << i;
}
} // namespace
} // namespace tinrack
