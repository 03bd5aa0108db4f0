#pragma once

#include "FilterDesign.h"
#include "Vectors.h"

namespace tinrack
{
// Both channels of one sample in one register of the path, left in the low
// lane. The two channels run the same coefficients, so each operation does the
// work of two with exactly the arithmetic of one: the results are the same
// bits as channel by channel. A mono section runs its channel in the low lane
// with silence beside it.
template <typename Path>
using StereoPair = typename PathVectors<Path>::Pair;

template <typename Pair>
Pair loadPair (const double* left, const double* right, int i) noexcept
{
    return Pair::ofLanes (left[i], right != nullptr ? right[i] : 0.0);
}

template <typename Pair>
void storePair (Pair pair, double* left, double* right, int i) noexcept
{
    const auto lanes = pair.lanes();
    left[i] = lanes[0];

    if (right != nullptr)
        right[i] = lanes[1];
}

// The two integrator memories of a state-variable filter for both channels.
template <typename Pair>
struct StereoSvfState
{
    Pair ic1, ic2;

    static StereoSvfState load (const SvfState& left, const SvfState& right) noexcept
    {
        return { Pair::ofLanes (left.ic1, right.ic1), Pair::ofLanes (left.ic2, right.ic2) };
    }

    void store (SvfState& left, SvfState& right) const noexcept
    {
        const auto first = ic1.lanes(), second = ic2.lanes();
        left = { first[0], second[0] };
        right = { first[1], second[1] };
    }
};

// The coefficients of svfTick in every lane.
template <typename Pair>
struct StereoSvfCoefficients
{
    Pair a1, a2, a3, m0, m1, m2;

    explicit StereoSvfCoefficients (const SvfCoefficients& c) noexcept
        : a1 (c.a1)
        , a2 (c.a2)
        , a3 (c.a3)
        , m0 (c.m0)
        , m1 (c.m1)
        , m2 (c.m2)
    {
    }
};

// svfTick on both channels, operation for operation.
template <typename Pair>
Pair svfTick (const StereoSvfCoefficients<Pair>& c, StereoSvfState<Pair>& state, Pair x) noexcept
{
    const auto v3 = x - state.ic2;
    const auto v1 = c.a1 * state.ic1 + c.a2 * v3;
    const auto v2 = state.ic2 + c.a2 * state.ic1 + c.a3 * v3;
    state.ic1 = Pair (2.0) * v1 - state.ic1;
    state.ic2 = Pair (2.0) * v2 - state.ic2;
    return c.m0 * x + c.m1 * v1 + c.m2 * v2;
}

// A section fade's mix on both channels: the processed pair once fully in,
// otherwise the input blended towards it, as SectionFade::mix.
template <typename Pair>
Pair mixPair (double fadeValue, Pair input, Pair processed) noexcept
{
    return fadeValue == 1.0 ? processed : input + (processed - input) * Pair (fadeValue);
}
} // namespace tinrack
