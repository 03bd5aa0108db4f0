/*
 * Filters a span of stereo audio in place, high-pass into low-pass, with coefficients that stay
 * fixed for the whole span. processSpanOn copies the fades and both filters' memories into locals,
 * runs one of two loops and writes them back. The plain loop needs the section fully in and both
 * filter fades at rest; filterWithFades takes every other span.
 */
#include "ControlGrid.h"
#include "FiltersSection.h"
#include "StereoPair.h"

namespace tinrack
{
namespace
{
// Both filters with the section's fade and each filter's own, sample by sample.
template <typename Pair>
void filterWithFades (double* left, double* right, int count, const StereoSvfCoefficients<Pair>& highPassCoefficients,
                      const StereoSvfCoefficients<Pair>& lowPassCoefficients, StereoSvfState<Pair>& highPassState,
                      StereoSvfState<Pair>& lowPassState, SectionFade& sectionFade, SectionFade& highPassFade,
                      SectionFade& lowPassFade) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        // Advancing comes before mixing, so a fade that starts from 0 at 48 kHz already stands at
        // 1/480 on its first sample.
        sectionFade.advance();
        highPassFade.advance();
        lowPassFade.advance();

        const auto x = loadPair<Pair> (left, right, i);
        auto filtered = x;

        // A filter faded out entirely passes its input untouched.
        if (highPassFade.value != 0.0)
            filtered = mixPair (highPassFade.value, filtered, svfTick (highPassCoefficients, highPassState, filtered));

        // The low-pass takes the high-pass result, as the two run in series. At fade 0 svfTick is
        // skipped, so the filter's memories stand still.
        if (lowPassFade.value != 0.0)
            filtered = mixPair (lowPassFade.value, filtered, svfTick (lowPassCoefficients, lowPassState, filtered));

        storePair (mixPair (sectionFade.value, x, filtered), left, right, i);
    }
}
} // namespace

template <typename Path>
void FiltersSection::processSpanOn (double* left, double* right, int count) noexcept
{
    using Pair = StereoPair<Path>;
    const StereoSvfCoefficients<Pair> highPassCoefficients (highPassUnit.coefficients);
    const StereoSvfCoefficients<Pair> lowPassCoefficients (lowPassUnit.coefficients);
    auto highPassState = StereoSvfState<Pair>::load (highPassUnit.leftState, highPassUnit.rightState);
    auto lowPassState = StereoSvfState<Pair>::load (lowPassUnit.leftState, lowPassUnit.rightState);

    // The fades too live in locals over the span, out of reach of the output's stores.
    auto sectionFade = fade, highPassFade = highPassUnit.unitFade, lowPassFade = lowPassUnit.unitFade;

    // A fade at 1 that has just been switched off is not settled, since its next advance lowers
    // it.
    const auto settled = [] (const SectionFade& unitFade) { return unitFade.isFullyIn() || unitFade.isIdle(); };

    // Chosen once per span: a fade that reaches its end halfway stays in the fading loop until the
    // next call.
    if (sectionFade.isFullyIn() && settled (highPassFade) && settled (lowPassFade))
    {
        // The usual case: each filter fully in or out, nothing per sample but the filtering.
        const auto runHighPass = highPassFade.isFullyIn(), runLowPass = lowPassFade.isFullyIn();

        for (int i = 0; i < count; ++i)
        {
            auto filtered = loadPair<Pair> (left, right, i);

            if (runHighPass)
                filtered = svfTick (highPassCoefficients, highPassState, filtered);

            if (runLowPass)
                filtered = svfTick (lowPassCoefficients, lowPassState, filtered);

            storePair (filtered, left, right, i);
        }
    }
    else
    {
        filterWithFades (left, right, count, highPassCoefficients, lowPassCoefficients, highPassState, lowPassState,
                         sectionFade, highPassFade, lowPassFade);
    }

    fade = sectionFade;
    highPassUnit.unitFade = highPassFade;
    lowPassUnit.unitFade = lowPassFade;

    // The next span continues from these memories; stale ones would break the waveform at the
    // boundary.
    highPassState.store (highPassUnit.leftState, highPassUnit.rightState);
    lowPassState.store (lowPassUnit.leftState, lowPassUnit.rightState);
}

// The template's body is visible only in this source file, so callers elsewhere link to this
// instantiation.
template void FiltersSection::processSpanOn<PathInThisBuild> (double*, double*, int) noexcept;
} // namespace tinrack
