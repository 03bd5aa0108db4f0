/*
 * Settles which instruction set the kernels run with, from the paths built for this processor
 * family and what the processor reports. pathInUse returns a stored override or, without one, the
 * detected best path. Overrides are stored only through usePath, which checks them first, so the
 * stored number is -1 or a path that can run here.
 */
#include "CpuPaths.h"

#include <algorithm>
#include <atomic>

namespace tinrack
{
namespace
{
bool processorHasPath (CpuPath path) noexcept
{
    switch (path)
    {
#if defined(__x86_64__)
        case CpuPath::sse2:
            return true;
        case CpuPath::avx2:
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2");
#elif defined(__aarch64__)
        case CpuPath::neon:
            return true;
#endif
        case CpuPath::scalar:
            return true;
        default:
            return false;
    }
}

CpuPath bestOfThisProcessor() noexcept
{
    auto best = CpuPath::scalar;

    for (const auto path : compiledPaths)
        if (processorHasPath (path))
            best = path; // compiledPaths runs from the slowest to the fastest

    return best;
}

// What tests and benchmarks chose, or -1 for the best path. Constant-initialised,
// so that a choice made while other files' statics are initialised stays.
std::atomic<int> chosen { -1 };
} // namespace

const char* nameOf (CpuPath path) noexcept
{
    switch (path)
    {
        case CpuPath::sse2:
            return "SSE2";
        case CpuPath::avx2:
            return "AVX2";
        case CpuPath::neon:
            return "NEON";
        default:
            return "scalar";
    }
}

bool processorRuns (CpuPath path) noexcept
{
    return std::find (compiledPaths.begin(), compiledPaths.end(), path) != compiledPaths.end()
           && processorHasPath (path);
}

CpuPath pathInUse() noexcept
{
    // Relaxed order is enough, as the number stands alone and publishes no other data.
    const auto choice = chosen.load (std::memory_order_relaxed);
    return choice < 0 ? bestPath() : (CpuPath) choice;
}

CpuPath bestPath() noexcept
{
    // Detected on the first call, so this also works from another file's static initialiser.
    static const auto best = bestOfThisProcessor();
    return best;
}

bool usePath (CpuPath path) noexcept
{
    // A refused path leaves the earlier choice in force.
    if (! processorRuns (path))
        return false;

    chosen.store ((int) path, std::memory_order_relaxed);
    return true;
}

bool avx2PathInUse() noexcept { return pathInUse() == CpuPath::avx2; }

void allowAvx2Path (bool allowed) noexcept
{
    // Allowing replaces an earlier choice, even scalar, with the best path; disallowing leaves
    // scalar as it is.
    if (allowed)
        usePath (bestPath());
    else if (pathInUse() == CpuPath::avx2)
        usePath (CpuPath::sse2);
}
} // namespace tinrack
