// The strip engine's cost in nanoseconds per stereo frame at 48 kHz, in host
// blocks of 256 samples (the full strip steady also in blocks of 64), for the
// configurations that matter: bypassed, each section alone, the full strip
// steady (also with each drive stage), the full strip while every gliding
// parameter glides, and during an order crossfade; the full strip and each section alone also on the x86-64
// baseline path (section:-1 is the full strip).
//
//   build/release/bench/tinrack5_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// TINRACK5_BENCH_PATH=scalar|SSE2|AVX2|NEON in the environment runs every case
// on that path (where the processor runs it).

#include "processing/engine/CpuPaths.h"
#include "processing/engine/Maths.h"
#include "processing/engine/NoiseSource.h"
#include "processing/engine/StripEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <strings.h>
#include <vector>

namespace tinrack
{
namespace
{
constexpr double rate = 48000.0;

const bool pathFromEnvironment = []
{
    const auto* wanted = std::getenv ("TINRACK5_BENCH_PATH");

    for (const auto path : compiledPaths)
        if (wanted != nullptr && strcasecmp (wanted, nameOf (path)) == 0)
            return usePath (path);

    return false;
}();
constexpr int defaultBlockSize = 256;

StripSettings withSection (int section)
{
    StripSettings s;

    switch (section)
    {
        case driveSection:
            s.driveIn = true;
            s.drive = 45.0;
            s.driveStage = 1;
            break;
        case filtersSection:
            s.filtIn = true;
            s.hpf = 80.0;
            s.lpf = 12000.0;
            break;
        case gateSection:
            s.gateIn = true;
            s.gateThr = -40.0;
            break;
        case eqSection:
            s.eqIn = true;
            s.eqGain = { 3.0, -2.0, 4.0, 2.5 };
            break;
        case compSection:
            s.compIn = true;
            s.compThr = -24.0;
            s.compAuto = true;
            break;
        default:
            break;
    }

    return s;
}

StripSettings fullStrip()
{
    auto s = withSection (driveSection);
    const auto filters = withSection (filtersSection);
    const auto gate = withSection (gateSection);
    const auto eq = withSection (eqSection);
    const auto comp = withSection (compSection);
    s.filtIn = true;
    s.hpf = filters.hpf;
    s.lpf = filters.lpf;
    s.gateIn = true;
    s.gateThr = gate.gateThr;
    s.eqIn = true;
    s.eqGain = eq.eqGain;
    s.compIn = true;
    s.compThr = comp.compThr;
    s.compAuto = true;
    return s;
}

// Every gliding parameter somewhere else, so that alternating the two keeps
// the glides running.
StripSettings fullStripElsewhere()
{
    auto s = fullStrip();
    s.drive = 70.0;
    s.hpf = 160.0;
    s.lpf = 6000.0;
    s.eqFreq = { 200.0, 900.0, 4000.0, 11000.0 };
    s.eqGain = { -4.0, 3.0, -2.0, -3.5 };
    s.compMakeup = 3.0;
    s.input = 2.0;
    s.fader = 0.7;
    return s;
}

// A programme-like signal: noise under a few partials at moderate level.
struct TestSignal
{
    std::vector<float> left, right;

    TestSignal()
        : left (48000)
        , right (48000)
    {
        NoiseSource source (7);

        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto noise = 0.05f * (float) source.next();
            const auto t = (float) i / (float) rate;
            const auto tone =
                0.2f * std::sin (2.0f * (float) pi * 110.0f * t) + 0.1f * std::sin (2.0f * (float) pi * 1230.0f * t);
            left[i] = tone + noise;
            right[i] = 0.9f * tone - noise;
        }
    }
};

// Runs blocks through an engine prepared with `first`; `settingsFor` gives
// each block's settings from its number.
void runEngine (benchmark::State& state, const StripSettings& first,
                const std::function<StripSettings (long)>& settingsFor, int blockSize = defaultBlockSize)
{
    static const TestSignal signal;
    StripEngine engine;
    engine.prepare (rate, true, first);
    std::vector<float> left (blockSize), right (blockSize);
    long block = 0;
    size_t position = 0;

    for (auto _ : state)
    {
        std::copy_n (signal.left.begin() + (long) position, blockSize, left.begin());
        std::copy_n (signal.right.begin() + (long) position, blockSize, right.begin());
        position = (position + blockSize) % (signal.left.size() - blockSize);

        engine.setSettings (settingsFor (block++));
        engine.processBlock (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    // Seconds per stereo frame, printed with its SI prefix (n for nanoseconds).
    state.counters["per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void steady (benchmark::State& state, StripSettings settings, int blockSize = defaultBlockSize)
{
    runEngine (
        state, settings, [settings] (long) { return settings; }, blockSize);
}

void bypassed (benchmark::State& state) { steady (state, {}); }

void gainsOnly (benchmark::State& state)
{
    StripSettings s;
    s.input = 3.0;
    steady (state, s);
}

void sectionAlone (benchmark::State& state) { steady (state, withSection ((int) state.range (0))); }

// The section alone with its gliding parameters moved every block, so that its
// glides (and redesigns every 32 samples) never rest.
void sectionGliding (benchmark::State& state)
{
    const auto section = (int) state.range (0);
    const auto a = withSection (section);
    auto b = a;
    b.drive = 80.0;
    b.hpf = 200.0;
    b.lpf = 5000.0;
    b.eqFreq = { 300.0, 1200.0, 5000.0, 10000.0 };
    b.eqGain = { -5.0, 6.0, -3.0, 9.0 };
    runEngine (state, a, [a, b] (long block) { return block % 2 == 0 ? b : a; });
}

void driveStage (benchmark::State& state)
{
    auto s = withSection (driveSection);
    s.driveStage = (int) state.range (0);
    steady (state, s);
}

void fullStripSteady (benchmark::State& state) { steady (state, fullStrip(), (int) state.range (0)); }

// The full strip with each of the drive's stages.
void fullStripOnDriveStage (benchmark::State& state)
{
    auto s = fullStrip();
    s.driveStage = (int) state.range (0);
    steady (state, s);
}

// The same on the x86-64 baseline path, as on a processor without AVX2.
void onBaselinePath (benchmark::State& state)
{
    const auto before = pathInUse();
    allowAvx2Path (false);
    const auto section = (int) state.range (0);
    steady (state, section < 0 ? fullStrip() : withSection (section));
    usePath (before);
}

void fullStripReordered (benchmark::State& state)
{
    auto s = fullStrip();
    s.order = (int) state.range (0);
    steady (state, s);
}

void fullStripGliding (benchmark::State& state)
{
    const auto a = fullStrip(), b = fullStripElsewhere();
    // A new target every 30 blocks (160 ms): the glides (about 40 ms) run a
    // quarter of the time, as when a knob is turned slowly; every block keeps
    // them running all the time.
    const auto period = state.range (0);
    runEngine (state, a, [a, b, period] (long block) { return (block / period) % 2 == 0 ? a : b; });
}

void fullStripCrossfading (benchmark::State& state)
{
    const auto a = fullStrip();
    // A different order every block keeps a crossfade running all the time.
    runEngine (state, a,
               [a] (long block)
               {
                   auto s = a;
                   s.order = (int) (block % 2) * 119;
                   return s;
               });
}
} // namespace

BENCHMARK (bypassed);
BENCHMARK (gainsOnly);
BENCHMARK (sectionAlone)
    ->Arg (driveSection)
    ->Arg (filtersSection)
    ->Arg (gateSection)
    ->Arg (eqSection)
    ->Arg (compSection)
    ->ArgName ("section");
BENCHMARK (sectionGliding)->Arg (driveSection)->Arg (filtersSection)->Arg (eqSection)->ArgName ("section");
BENCHMARK (driveStage)->DenseRange (0, 2)->ArgName ("stage");
BENCHMARK (fullStripSteady)->Arg (256)->Arg (64)->ArgName ("block");
BENCHMARK (fullStripOnDriveStage)->DenseRange (0, 2)->ArgName ("stage");
BENCHMARK (onBaselinePath)->DenseRange (-1, compSection)->ArgName ("section");
BENCHMARK (fullStripReordered)->Arg (0)->Arg (119)->ArgName ("order");
BENCHMARK (fullStripGliding)->Arg (1)->Arg (30)->ArgName ("blocksPerTarget");
BENCHMARK (fullStripCrossfading);
} // namespace tinrack
