#pragma once

#include <cstddef>
#include <emmintrin.h>

namespace tinrack
{
// The per-sample loops of the signal path are compiled twice: for the x86-64
// baseline (SSE2) and for processors with AVX2, whose VEX forms need fewer
// instructions for the same operations. Neither version uses fused
// multiply-add, so both produce the same bits; the processor decides once
// which one runs.

// True where the processor has AVX2, unless tests have turned the path off.
bool avx2PathInUse() noexcept;

// For tests: false makes every loop take the baseline path, also where AVX2
// is there; true goes back to what the processor offers.
void allowAvx2Path (bool allowed) noexcept;

// What one vector operation holds on each path, handed to the loops: two
// doubles on the baseline, four with AVX2. Loops that work on many values at
// once (not only on the two channels of a sample) take as many as that.
template <size_t laneCount>
struct Lanes;

template <>
struct Lanes<2>
{
    static constexpr size_t count = 2;
    using Doubles = __m128d;
    using Bits = unsigned long long __attribute__ ((vector_size (16)));
};

template <>
struct Lanes<4>
{
    static constexpr size_t count = 4;
    using Doubles = double __attribute__ ((vector_size (32)));
    using Bits = unsigned long long __attribute__ ((vector_size (32)));
};

// Marks the lambda handed to onWidestPath, so that its body is compiled into
// each path rather than called from both.
#define TINRACK5_COMPILED_PER_PATH __attribute__ ((always_inline))

template <typename Loop, typename... Arguments>
__attribute__ ((target ("avx2"))) void runOnAvx2Path (const Loop& loop, Arguments... arguments) noexcept
{
    loop (Lanes<4> {}, arguments...);
}

template <typename Loop, typename... Arguments>
void runOnBaselinePath (const Loop& loop, Arguments... arguments) noexcept
{
    loop (Lanes<2> {}, arguments...);
}

// Calls `loop` (a lambda marked TINRACK5_COMPILED_PER_PATH) with the path's
// Lanes and the arguments, compiled for the widest path in use. The arguments
// are passed by value rather than captured, so that the loop reads them from
// registers.
template <typename Loop, typename... Arguments>
void onWidestPath (const Loop& loop, Arguments... arguments) noexcept
{
    if (avx2PathInUse())
        runOnAvx2Path (loop, arguments...);
    else
        runOnBaselinePath (loop, arguments...);
}
} // namespace tinrack
