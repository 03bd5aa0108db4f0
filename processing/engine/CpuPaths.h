#pragma once

#include <array>
#include <cstddef>

namespace tinrack
{
// The signal path's per-sample loops (the kernels) are compiled once for each
// path this processor family can take, each in its own objects with its own
// instruction set, from the same source over the vector type of Vectors.h:
//  - x86-64: the baseline (SSE2, in every x86-64 processor) and AVX2;
//  - aarch64: NEON, in every 64-bit ARM processor;
//  - everywhere: plain scalar code, which any compiler builds.
// No path uses fused multiply-add, and every lane does the same operations in
// the same order, so all paths give the same bits. The best path the
// processor offers is chosen once, at start-up; tests may pick another.
enum class CpuPath
{
    scalar,
    sse2,
    avx2,
    neon
};

// The paths as types, for the kernels' template arguments.
struct ScalarPath
{
    static constexpr CpuPath path = CpuPath::scalar;
};

struct Sse2Path
{
    static constexpr CpuPath path = CpuPath::sse2;
};

struct Avx2Path
{
    static constexpr CpuPath path = CpuPath::avx2;
};

struct NeonPath
{
    static constexpr CpuPath path = CpuPath::neon;
};

#if defined(__x86_64__)
constexpr std::array<CpuPath, 3> compiledPaths { CpuPath::scalar, CpuPath::sse2, CpuPath::avx2 };
#elif defined(__aarch64__)
constexpr std::array<CpuPath, 2> compiledPaths { CpuPath::scalar, CpuPath::neon };
#else
constexpr std::array<CpuPath, 1> compiledPaths { CpuPath::scalar };
#endif

// The most doubles one register of any path holds (AVX2's four), for sizing
// arrays that every path's loops run over a register at a time.
constexpr size_t widestLaneCount = 4;

const char* nameOf (CpuPath path) noexcept;

// Whether this processor can run the path's instructions.
bool processorRuns (CpuPath path) noexcept;

// The path the kernels take now.
CpuPath pathInUse() noexcept;

// For tests and benchmarks: makes every kernel take `path` (if this processor
// runs it; returns whether it does). usePath (bestPath()) goes back.
bool usePath (CpuPath path) noexcept;
CpuPath bestPath() noexcept;

// The same for the two x86-64 paths: true where AVX2 is in use; false makes
// every kernel take the baseline path, also where AVX2 is there, true goes
// back to what the processor offers.
bool avx2PathInUse() noexcept;
void allowAvx2Path (bool allowed) noexcept;

// Calls `callKernel` with the type of the path in use: the one place where
// the path is chosen. Each kernel is a function template over the path,
// compiled in that path's objects; one missing there does not link.
template <typename CallKernel>
void onPathInUse (const CallKernel& callKernel) noexcept
{
    switch (pathInUse())
    {
#if defined(__x86_64__)
        case CpuPath::avx2:
            callKernel (Avx2Path {});
            return;
        case CpuPath::sse2:
            callKernel (Sse2Path {});
            return;
#elif defined(__aarch64__)
        case CpuPath::neon:
            callKernel (NeonPath {});
            return;
#endif
        default:
            callKernel (ScalarPath {});
            return;
    }
}
} // namespace tinrack
