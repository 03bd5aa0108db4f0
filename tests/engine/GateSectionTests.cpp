#include "SignalFixtures.h"

#include "processing/engine/GateSection.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

StripSettings gateOn()
{
    StripSettings s; // threshold -50 dB, range 30 dB, attack 0.5 ms, hold 50 ms, release 150 ms
    s.gateIn = true;
    return s;
}

// Samples the level detector (20 ms release) takes to fall from -20 dBFS to
// the default closing level, -54 dBFS.
const double detectorFallSamples = std::log (0.1 / decibelsToGain (-54.0)) * 0.02 * rate;

// Feeds the gate one sample at a time and records its gain after each.
std::vector<double> gainsFor (SectionHarness<GateSection>& gate, const std::vector<double>& input)
{
    std::vector<double> gains;
    gains.reserve (input.size());

    for (auto x : input)
    {
        std::vector<double> one { x };
        gate.process (one);
        gains.push_back (gate.section.currentGain());
    }

    return gains;
}

size_t firstIndexWhere (const std::vector<double>& values, size_t from, bool (*test) (double))
{
    for (auto i = from; i < values.size(); ++i)
        if (test (values[i]))
            return i;

    return values.size();
}

TEST (GateSection, OpensHoldsAndReleasesWithTheDefaultSettings)
{
    SectionHarness<GateSection> gate (rate, gateOn());

    // 1000 samples of -20 dBFS, then silence.
    std::vector<double> input (20000, 0.0);
    std::fill (input.begin(), input.begin() + 1000, 0.1);
    const auto gains = gainsFor (gate, input);

    const auto floorGain = decibelsToGain (-30.0);
    EXPECT_NEAR (gains[0], floorGain + (1.0 - floorGain) / 24.0, 1e-12) << "opens at the first loud sample";
    EXPECT_LT (gains[22], 1.0);
    EXPECT_NEAR (gains[23], 1.0, 1e-12) << "from the floor to unity in 24 samples (0.5 ms)";

    // Open while the detector falls from -20 to -54 dBFS (about 78 ms), then
    // 2400 samples of hold, then 30 dB down in 7200 samples.
    const auto closing = firstIndexWhere (gains, 1000, [] (double g) { return g < 1.0; });
    EXPECT_NEAR ((double) closing, 1000.0 + detectorFallSamples + 2400.0, 2.0);

    const auto closed =
        firstIndexWhere (gains, closing, [] (double g) { return g <= decibelsToGain (-30.0) * (1.0 + 1e-9); });
    EXPECT_NEAR ((double) (closed - closing), 7200.0, 2.0);
    EXPECT_NEAR (gainToDecibels (gains[closing + 3600]), -15.0, 0.01);
}

TEST (GateSection, HysteresisKeepsItsStateBetweenTheThresholds)
{
    const std::vector<double> hovering (9600, decibelsToGain (-52.0));

    SectionHarness<GateSection> closedGate (rate, gateOn());
    EXPECT_EQ (gainsFor (closedGate, hovering).back(), decibelsToGain (-30.0)) << "a closed gate stays closed";

    SectionHarness<GateSection> openGate (rate, gateOn());
    gainsFor (openGate, std::vector<double> (100, 0.1));
    EXPECT_EQ (gainsFor (openGate, hovering).back(), 1.0) << "an open gate stays open";
    EXPECT_TRUE (openGate.section.isOpen());
}

TEST (GateSection, ZeroHoldClosesOnTheFirstQuietSample)
{
    auto settings = gateOn();
    settings.gateHold = 0.0;
    SectionHarness<GateSection> gate (rate, settings);

    auto input = std::vector<double> (50, 0.1);
    input.push_back (0.0);
    const auto gains = gainsFor (gate, input);
    EXPECT_EQ (gains[49], 1.0);

    // The detector needs a while to fall below the closing threshold; the
    // sample it does, the gain starts down.
    std::vector<double> silence (6000, 0.0);
    const auto after = gainsFor (gate, silence);
    const auto closing = firstIndexWhere (after, 0, [] (double g) { return g < 1.0; });
    EXPECT_NEAR ((double) closing, detectorFallSamples - 1.0, 2.0);
}

TEST (GateSection, ZeroRangePassesEverything)
{
    auto settings = gateOn();
    settings.gateRange = 0.0;
    SectionHarness<GateSection> gate (rate, settings);
    auto signal = sine (440.0, decibelsToGain (-70.0), rate, 4800);
    const auto original = signal;
    gate.process (signal);
    EXPECT_EQ (signal, original);
}

TEST (GateSection, NewThresholdAppliesWithoutResettingTheGate)
{
    SectionHarness<GateSection> gate (rate, gateOn());
    gainsFor (gate, std::vector<double> (200, 0.1));
    ASSERT_TRUE (gate.section.isOpen());

    auto higher = gateOn();
    higher.gateThr = -10.0; // now 0.1 (-20 dBFS) is below even the closing level
    gate.apply (higher);
    EXPECT_TRUE (gate.section.isOpen());
    EXPECT_EQ (gate.section.currentGain(), 1.0);

    // Held for 50 ms, then it closes.
    const auto gains = gainsFor (gate, std::vector<double> (2400 + 10, 0.1));
    EXPECT_EQ (gains[2399], 1.0);
    EXPECT_LT (gains.back(), 1.0);
}
} // namespace
} // namespace tinrack
