// What one filter design costs: the least-squares refinement is the costliest
// step, run once per band per control tick while a frequency or gain glides
// (the EQ's gliding bands designed together, eqBandsTogether).

#include "processing/engine/EqSection.h"
#include "processing/engine/FilterDesign.h"

#include <benchmark/benchmark.h>

#include <array>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

// Prepared once, as a section does for its sample rate.
const FitGrid grid (rate);

void refineBell (benchmark::State& state)
{
    const auto initial = initialMatchedDesign (FilterShape::bell, 10000.0, 2.0, 12.0, rate);
    double frequency = 10000.0;

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (refineMagnitudeFit (FilterShape::bell, frequency, 2.0, 12.0, grid, initial));
        benchmark::ClobberMemory();
    }
}

void refineLowPass (benchmark::State& state)
{
    const auto initial = initialLowPassDesign (8000.0, rate);

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (refineMagnitudeFit (FilterShape::lowPass, 8000.0, butterworthQ, 0.0, grid, initial));
        benchmark::ClobberMemory();
    }
}

// A whole band redesign as a glide makes it: matched design, refinement, and
// the state-variable coefficients.
void eqBandDesign (benchmark::State& state)
{
    double gain = 1.0;

    for (auto _ : state)
    {
        gain = gain > 14.0 ? 1.0 : gain + 0.1;
        benchmark::DoNotOptimize (
            toSvf (matchedDesign (FilterShape::bell, 3000.0, EqSection::bellQ (gain), gain, grid)));
    }
}
// The four bands of the EQ designed together, as one control tick of a glide
// makes them, two of them refined (high enough in the band): per band.
void eqBandsTogether (benchmark::State& state)
{
    double gain = 1.0;
    std::array<BiquadCoefficients, 4> designs;

    for (auto _ : state)
    {
        gain = gain > 14.0 ? 1.0 : gain + 0.1;
        const MatchedDesignRequest requests[] = {
            { FilterShape::lowShelf, 100.0, butterworthQ, gain },
            { FilterShape::bell, 1000.0, EqSection::bellQ (-gain), -gain },
            { FilterShape::bell, 3000.0, EqSection::bellQ (gain), gain },
            { FilterShape::highShelf, 10000.0, butterworthQ, gain },
        };
        matchedDesigns (requests, designs.size(), grid, designs.data());

        for (const auto& design : designs)
            benchmark::DoNotOptimize (toSvf (design));
    }

    state.SetItemsProcessed ((int64_t) state.iterations() * (int64_t) designs.size());
}
} // namespace

BENCHMARK (refineBell);
BENCHMARK (refineLowPass);
BENCHMARK (eqBandDesign);
BENCHMARK (eqBandsTogether);
} // namespace tinrack
