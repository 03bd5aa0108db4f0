#pragma once

#include "FilterDesign.h"

#include <emmintrin.h>

namespace tinrack
{
// Both channels of one sample in one SSE2 register, left in the low lane.
// The two channels run the same coefficients, so each operation does the work
// of two with exactly the arithmetic of one: the results are the same bits as
// channel by channel. SSE2 is part of every x86-64 processor; nothing wider is
// assumed. A mono section runs its channel in the low lane with silence
// beside it.
using StereoPair = __m128d;

inline StereoPair bothChannels (double value) noexcept { return _mm_set1_pd (value); }

inline StereoPair loadPair (const double* left, const double* right, int i) noexcept
{
    return _mm_set_pd (right != nullptr ? right[i] : 0.0, left[i]);
}

inline void storePair (StereoPair pair, double* left, double* right, int i) noexcept
{
    _mm_storel_pd (left + i, pair);

    if (right != nullptr)
        _mm_storeh_pd (right + i, pair);
}

inline double leftOf (StereoPair pair) noexcept { return _mm_cvtsd_f64 (pair); }
inline double rightOf (StereoPair pair) noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (pair, pair)); }

inline StereoPair absolute (StereoPair pair) noexcept { return _mm_andnot_pd (_mm_set1_pd (-0.0), pair); }

// Lane by lane: where the mask is set, `whereSet`, elsewhere `otherwise`.
inline StereoPair choose (StereoPair mask, StereoPair whereSet, StereoPair otherwise) noexcept
{
    return _mm_or_pd (_mm_and_pd (mask, whereSet), _mm_andnot_pd (mask, otherwise));
}

// The two integrator memories of a state-variable filter for both channels.
struct StereoSvfState
{
    StereoPair ic1, ic2;

    static StereoSvfState load (const SvfState& left, const SvfState& right) noexcept
    {
        return { _mm_set_pd (right.ic1, left.ic1), _mm_set_pd (right.ic2, left.ic2) };
    }

    void store (SvfState& left, SvfState& right) const noexcept
    {
        left = { leftOf (ic1), leftOf (ic2) };
        right = { rightOf (ic1), rightOf (ic2) };
    }
};

// The coefficients of svfTick in every lane.
struct StereoSvfCoefficients
{
    StereoPair a1, a2, a3, m0, m1, m2;

    explicit StereoSvfCoefficients (const SvfCoefficients& c) noexcept
        : a1 (bothChannels (c.a1))
        , a2 (bothChannels (c.a2))
        , a3 (bothChannels (c.a3))
        , m0 (bothChannels (c.m0))
        , m1 (bothChannels (c.m1))
        , m2 (bothChannels (c.m2))
    {
    }
};

// svfTick on both channels, operation for operation.
inline StereoPair svfTick (const StereoSvfCoefficients& c, StereoSvfState& state, StereoPair x) noexcept
{
    const auto two = bothChannels (2.0);
    const auto v3 = x - state.ic2;
    const auto v1 = c.a1 * state.ic1 + c.a2 * v3;
    const auto v2 = state.ic2 + c.a2 * state.ic1 + c.a3 * v3;
    state.ic1 = two * v1 - state.ic1;
    state.ic2 = two * v2 - state.ic2;
    return c.m0 * x + c.m1 * v1 + c.m2 * v2;
}

// A section fade's mix on both channels: the processed pair once fully in,
// otherwise the input blended towards it, as SectionFade::mix.
inline StereoPair mixPair (double fadeValue, StereoPair input, StereoPair processed) noexcept
{
    return fadeValue == 1.0 ? processed : input + (processed - input) * bothChannels (fadeValue);
}
} // namespace tinrack
