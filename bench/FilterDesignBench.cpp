// What one filter design costs: the least-squares refinement is the costliest
// step, run once per band per control tick while a frequency or gain glides.

#include "processing/engine/EqSection.h"
#include "processing/engine/FilterDesign.h"

#include <benchmark/benchmark.h>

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
} // namespace

BENCHMARK (refineBell);
BENCHMARK (refineLowPass);
BENCHMARK (eqBandDesign);
} // namespace tinrack
