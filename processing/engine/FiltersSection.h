#pragma once

#include "FilterDesign.h"
#include "Ramps.h"
#include "RememberedResult.h"
#include "StripSettings.h"

namespace tinrack
{
// The high-pass and low-pass stage: two second-order Butterworth filters (12 dB
// per octave, exactly -3.01 dB at the set frequency), high-pass first, run as
// state-variable filters. Each filter has an "Off" end of its range, fades in
// and out on its own in 10 ms and glides its frequency in the logarithmic
// domain over about 40 ms. The section is in the path only while at least one
// filter is on.
class FiltersSection
{
public:
    FiltersSection() noexcept;

    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;
    void run (double* left, double* right, int numSamples, int phase) noexcept;
    bool isActive() const noexcept { return fade.isActive(); }

    // One filter with its own fade, glide and memories.
    struct PassFilter
    {
        SectionFade unitFade;
        LinearRamp logFrequency; // ln Hz
        RememberedResult logOfFrequency;
        SvfCoefficients coefficients;
        SvfState leftState, rightState;
        bool isHighPass = true;
        double designedLogFrequency = 0.0; // what the coefficients were made for
        double designedSampleRate = 0.0;

        void set (bool on, double frequency, bool snap, int rampTicks, const FitGrid& grid) noexcept;
        void design (const FitGrid& grid) noexcept;
        void clearStates() noexcept;
    };

    const PassFilter& highPass() const noexcept { return highPassUnit; }
    const PassFilter& lowPass() const noexcept { return lowPassUnit; }

private:
    void controlTick() noexcept;
    void processSpan (double* left, double* right, int count) noexcept;
    template <typename Path>
    void processSpanOn (double* left, double* right, int count) noexcept;

    double sampleRate = 48000.0;
    FitGrid fitGrid { sampleRate };
    int rampTicks = 60;
    SectionFade fade;
    PassFilter highPassUnit;
    PassFilter lowPassUnit;
};
} // namespace tinrack
