/*
 * Filters a span of audio through the four bands in series and mixes the result with the
 * unfiltered input by the section's fade. Coefficients and memories are copied out of the bands at
 * the start, and the memories are written back at the end, so a redesign takes effect only from
 * the next span. A span without a shape change takes a short loop; otherwise a slower one also
 * runs the outgoing sets.
 */
#include "ControlGrid.h"
#include "EqSection.h"
#include "StereoPair.h"

#include <algorithm>
#include <type_traits>

namespace tinrack
{
template <typename Path>
void EqSection::processSpanOn (double* left, double* right, int count) noexcept
{
    using Pair = StereoPair<Path>;

    // Each set's coefficients and memories, held in registers over the span.
    struct SetInUse
    {
        StereoSvfCoefficients<Pair> coefficients;
        StereoSvfState<Pair> state;
        bool bypass;
    };

    const auto setInUse = [] (EqBand& band, int set)
    {
        const auto& states = band.states[(size_t) set];
        return SetInUse { StereoSvfCoefficients<Pair> (band.sets[(size_t) set]),
                          StereoSvfState<Pair>::load (states[0], states[1]), band.sets[(size_t) set].bypass };
    };

    const auto filter = [] (SetInUse& set, Pair x)
    { return set.bypass ? x : svfTick (set.coefficients, set.state, x); };

    std::array<SetInUse, numBands> current { setInUse (bands[0], bands[0].currentSet),
                                             setInUse (bands[1], bands[1].currentSet),
                                             setInUse (bands[2], bands[2].currentSet),
                                             setInUse (bands[3], bands[3].currentSet) };

    const auto shapesSettled =
        std::all_of (bands.begin(), bands.end(), [] (const EqBand& band) { return band.setCrossfade >= 1.0; });

    if (shapesSettled)
    {
        // The usual case, with nothing per sample but the fade outside the
        // registers: no band is changing shape. Fully in, the fade is left out.
        auto spanFade = fade;

        // fullyIn arrives as true_type or false_type, so each call gets its own loop with the test
        // settled at compile time.
        const auto filterAll = [&] (auto fullyIn)
        {
            for (int i = 0; i < count; ++i)
            {
                if (! fullyIn)
                    spanFade.advance();

                const auto input = loadPair<Pair> (left, right, i);
                auto x = input;

                for (auto& set : current)
                    x = filter (set, x);

                storePair (fullyIn ? x : mixPair (spanFade.value, input, x), left, right, i);
            }
        };

        if (spanFade.isFullyIn())
            filterAll (std::true_type {});
        else
            filterAll (std::false_type {});

        // Only the copy was advanced, so it is written back for the next span to go on from there.
        fade = spanFade;
    }
    else
    {
        for (int i = 0; i < count; ++i)
        {
            fade.advance();

            const auto input = loadPair<Pair> (left, right, i);
            auto x = input;

            for (size_t k = 0; k < bands.size(); ++k)
            {
                auto& band = bands[k];
                auto y = filter (current[k], x);

                if (band.setCrossfade < 1.0)
                {
                    // Rare and short: the previous set runs from its stored memories.
                    auto previous = setInUse (band, band.previousSet);
                    const auto p = filter (previous, x);
                    previous.state.store (band.states[(size_t) band.previousSet][0],
                                          band.states[(size_t) band.previousSet][1]);
                    // The weight is used before it steps, so the first sample is wholly the
                    // previous set's. At weight 0.25, p = 1 and y = 3 give 1.5. At 48 kHz the step
                    // is 1/960, which ends the fade after about 960 samples.
                    y = p + (y - p) * Pair (band.setCrossfade);

                    band.setCrossfade = std::min (band.setCrossfade + setCrossfadeStep, 1.0);

                    if (band.setCrossfade >= 1.0)
                        band.states[(size_t) band.previousSet] = {};
                }

                x = y;
            }

            storePair (mixPair (fade.value, input, x), left, right, i);
        }
    }

    // The previous sets were stored sample by sample above; the current sets' memories exist only
    // in the local copies and would be lost without this.
    for (size_t k = 0; k < bands.size(); ++k)
    {
        auto& states = bands[k].states[(size_t) bands[k].currentSet];
        current[k].state.store (states[0], states[1]);
    }
}

template void EqSection::processSpanOn<PathInThisBuild> (double*, double*, int) noexcept;
} // namespace tinrack
