/*
 * Checks the filter section against tabulated gain marks, then follows its high-pass through
 * switching on, gliding and switching off. Each test builds a harness from settings, changes them
 * with apply and runs audio through process, because fades and glides advance only as samples are
 * processed. The sample counts are therefore part of what is tested.
 */
#include "ResponseMarks.h"
#include "SignalFixtures.h"

#include "processing/engine/FiltersSection.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

// The section is always switched in here; a filter is turned off by its frequency instead, 20 Hz
// for the high-pass and 25000 Hz for the low-pass.
StripSettings filters (double hpf, double lpf)
{
    StripSettings s;
    s.filtIn = true;
    s.hpf = hpf;
    s.lpf = lpf;
    return s;
}

TEST (FiltersSection, MeasuredResponsesOfBothFilters)
{
    for (const auto& mark : passFilterMarks)
    {
        // A negative tolerance excludes the mark from this test.
        if (mark.sectionToleranceDb < 0.0)
            continue;

        SectionHarness<FiltersSection> section (marksRate, filters (mark.hpf, mark.lpf));
        EXPECT_NEAR (sineGainDb (section, mark.probe, 0.25, marksRate), mark.expectedDb, mark.sectionToleranceDb)
            << "high-pass " << mark.hpf << ", low-pass " << mark.lpf << ", at " << mark.probe << " Hz";
    }
}

TEST (FiltersSection, FilterSwitchedOnFadesInAtItsFrequencyWithoutGlide)
{
    SectionHarness<FiltersSection> section (rate, filters (20.0, 8000.0)); // low-pass keeps the section in
    std::vector<double> warmUp (480, 0.1);
    section.process (warmUp);

    // The high-pass was off at 20 Hz, so there is no audible cutoff to glide from: it must stand
    // at 100 Hz at once, and only its fade moves.
    section.apply (filters (100.0, 8000.0));
    EXPECT_EQ (section.section.highPass().logFrequency.current, std::log (100.0));
    EXPECT_FALSE (section.section.highPass().logFrequency.isGliding());

    // The fade takes 480 samples (10 ms at 48 kHz), so 240 bring it to 0.5.
    std::vector<double> half (240, 0.1);
    section.process (half);
    EXPECT_NEAR (section.section.highPass().unitFade.value, 0.5, 1e-9);
    std::vector<double> rest (240, 0.1);
    section.process (rest);
    EXPECT_NEAR (section.section.highPass().unitFade.value, 1.0, 1e-12);
}

TEST (FiltersSection, FrequencyGlidesOnALogarithmicPath)
{
    SectionHarness<FiltersSection> section (rate, filters (100.0, 25000.0));
    section.apply (filters (200.0, 25000.0));

    // Half of the 60 control ticks later the cutoff stands at the geometric mean.
    std::vector<double> signal (30 * 32, 0.1);
    // 30 ticks of 32 samples lead to sqrt (100 * 200), about 141.4 Hz; a linear glide would stand
    // at 150 Hz.
    section.process (signal);
    EXPECT_NEAR (std::exp (section.section.highPass().logFrequency.current), std::sqrt (100.0 * 200.0), 1e-9);

    // One tick more than the 30 remaining, so the glide has ended.
    std::vector<double> more (31 * 32, 0.1);
    section.process (more);
    EXPECT_NEAR (std::exp (section.section.highPass().logFrequency.current), 200.0, 1e-9);
    EXPECT_FALSE (section.section.highPass().logFrequency.isGliding());
}

TEST (FiltersSection, BothFiltersOffFadesTheSectionOutThenIdles)
{
    SectionHarness<FiltersSection> section (rate, filters (100.0, 25000.0));
    section.apply (filters (20.0, 25000.0));
    EXPECT_TRUE (section.section.isActive()) << "fading out over 10 ms";

    // 480 steps of 1/480, give or take the rounding of their sum.
    std::vector<double> signal (481, 0.1);
    section.process (signal);
    EXPECT_FALSE (section.section.isActive());
    EXPECT_NEAR (std::exp (section.section.highPass().logFrequency.current), 100.0, 1e-9)
        << "faded out at the frequency it had";
}
} // namespace
} // namespace tinrack
