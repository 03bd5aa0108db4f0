#pragma once

#include "processing/engine/ControlGrid.h"
#include "processing/engine/Maths.h"
#include "processing/engine/NoiseSource.h"
#include "processing/engine/StripSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tinrack
{
// Small generated signals and measurements for the engine's tests.

inline std::vector<double> sine (double frequency, double amplitude, double sampleRate, int numSamples)
{
    std::vector<double> samples ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        samples[(size_t) i] = amplitude * std::sin (2.0 * pi * frequency * i / sampleRate);

    return samples;
}

// White noise, uniform in [-amplitude, amplitude).
inline std::vector<double> whiteNoise (int numSamples, double amplitude, std::uint32_t seed)
{
    NoiseSource source (seed);
    std::vector<double> samples ((size_t) numSamples);

    for (auto& sample : samples)
        sample = amplitude * source.next();

    return samples;
}

// RMS level in dB of samples [from, to), relative to a full-scale sine's RMS,
// so that a sine of amplitude a reads 20 log10 a.
inline double sineLevelDb (const std::vector<double>& samples, size_t from, size_t to)
{
    double sum = 0.0;

    for (auto i = from; i < to; ++i)
        sum += samples[i] * samples[i];

    return gainToDecibels (std::sqrt (2.0 * sum / (double) (to - from)));
}

inline double peakOf (const std::vector<double>& samples, size_t from, size_t to)
{
    double peak = 0.0;

    for (auto i = from; i < to; ++i)
        peak = std::max (peak, std::abs (samples[i]));

    return peak;
}

// Drives one section as a chain would: prepared and settled on the settings,
// run in pieces of at most 256 samples on the control grid, and not run at all
// while it is idle.
template <typename Section>
class SectionHarness
{
public:
    SectionHarness (double sampleRate, const StripSettings& settings)
    {
        section.prepare (sampleRate);
        section.applySettings (settings, true);
        section.settle();
    }

    void apply (const StripSettings& settings) { section.applySettings (settings, false); }

    // Processes the samples in place; right may be empty for mono.
    void process (std::vector<double>& left, std::vector<double>& right)
    {
        const auto total = (int) left.size();

        for (int start = 0; start < total; start += 256)
        {
            const auto count = std::min (256, total - start);

            if (section.isActive())
                section.run (left.data() + start, right.empty() ? nullptr : right.data() + start, count, phase);

            phase = (phase + count) % controlPeriod;
        }
    }

    void process (std::vector<double>& mono)
    {
        std::vector<double> none;
        process (mono, none);
    }

    Section section;
    int phase = 0;
};

// Level change in dB of a sine through a section, measured over the second
// half of a second of it, once the section's filters have settled.
template <typename Section>
double sineGainDb (SectionHarness<Section>& section, double frequency, double amplitude, double sampleRate)
{
    auto signal = sine (frequency, amplitude, sampleRate, (int) sampleRate);
    section.process (signal);
    return sineLevelDb (signal, signal.size() / 2, signal.size()) - gainToDecibels (amplitude);
}
} // namespace tinrack
