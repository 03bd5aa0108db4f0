/*
 * Runs a span of left and right samples through the soft clipper together, one channel per lane of
 * a Pair. The loop averages the curve over the path between neighbouring samples, using its first
 * and second antiderivatives, which holds down aliasing. It then applies the output gain and
 * removes DC. The history is read from stageState before the loop and written back after it, so
 * spans must arrive in signal order.
 */
#include "ControlGrid.h"
#include "DriveCurves.h"
#include "DriveSection.h"
#include "StereoPair.h"

namespace tinrack
{
namespace
{
//==============================================================================
// Stage 1's curve and antiderivatives (DriveCurves.h) for both channels at
// once: every region is computed and each lane takes its own, without a
// branch. The antiderivatives multiply by reciprocals where the scalar curves
// divide, which moves them by about a unit in the last place.
constexpr double softKneeStart = 1.0 - softClipKnee;
constexpr double softKneeEnd = 1.0 + softClipKnee;

template <typename Pair>
Pair softClipPair (Pair x) noexcept
{
    const auto a = absolute (x);
    const auto into = a - Pair (softKneeStart);
    // The quadratic term joins both neighbours in value and slope: it is zero where the knee
    // starts, and at the end, where into is twice the knee, it takes off one knee width and leaves
    // 1. With a knee of 0.25, say, an input of 1 gives 1 - 0.0625 / 1 = 0.9375.
    const auto inKnee = a - into * into / Pair (4.0 * softClipKnee);
    const auto y = select (a <= softKneeStart, a, select (a >= softKneeEnd, Pair (1.0), inKnee));
    return select (x >= 0.0, y, -y);
}

// The integral of an odd curve is even, so no sign is put back here.
template <typename Pair>
Pair softClipIntegralPair (Pair x) noexcept
{
    const auto a = absolute (x);
    const auto below = Pair (0.5) * a * a;
    const auto into = a - Pair (softKneeStart);
    const auto inKnee = below - into * into * into * Pair (1.0 / (12.0 * softClipKnee));
    // The value inKnee reaches at the knee's end, so that the straight line beyond continues it
    // without a jump.
    constexpr double atKneeEnd = 0.5 * softKneeEnd * softKneeEnd - 2.0 * softClipKnee * softClipKnee / 3.0;
    const auto beyond = Pair (atKneeEnd) + (a - Pair (softKneeEnd));
    return select (a <= softKneeStart, below, select (a < softKneeEnd, inKnee, beyond));
}

// Odd like the curve itself, hence withSignOf.
template <typename Pair>
Pair softClipSecondIntegralPair (Pair x) noexcept
{
    const auto a = absolute (x);
    const auto below = a * a * a * Pair (1.0 / 6.0);
    const auto into = a - Pair (softKneeStart);
    const auto squared = into * into;
    const auto inKnee = below - squared * squared * Pair (1.0 / (48.0 * softClipKnee));
    constexpr double atKneeEnd =
        softKneeEnd * softKneeEnd * softKneeEnd / 6.0 - softClipKnee * softClipKnee * softClipKnee / 3.0;
    constexpr double slopeAtKneeEnd = 0.5 * softKneeEnd * softKneeEnd - 2.0 * softClipKnee * softClipKnee / 3.0;
    const auto t = a - Pair (softKneeEnd);
    const auto beyond = Pair (atKneeEnd) + Pair (slopeAtKneeEnd) * t + Pair (0.5) * t * t;
    const auto magnitude = select (a <= softKneeStart, below, select (a < softKneeEnd, inKnee, beyond));
    return withSignOf (magnitude, x);
}
} // namespace

template <typename Path>
void DriveSection::shapeSoftClipSpanOn (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    {
        {
            auto& state = stageState[softClipStage];
            const auto inputGain = Pair (inGain[softClipStage]);
            const auto outputGain = Pair (outGain[softClipStage]);
            const auto load = [&state] (double ChannelState::*member)
            { return Pair::ofLanes (state.left.*member, state.right.*member); };
            const auto store = [&state] (double ChannelState::*member, Pair value)
            {
                state.left.*member = value.lane (0);
                state.right.*member = value.lane (1);
            };

            auto previous = load (&ChannelState::previousInput);
            auto previousF1 = load (&ChannelState::previousF1);
            auto previousF2 = load (&ChannelState::previousF2);
            auto previousTail = load (&ChannelState::previousTail);
            auto dcIn = load (&ChannelState::dcIn);
            auto dcOut = load (&ChannelState::dcOut);
            const auto pole = Pair (dcPole);

            for (int i = 0; i < count; ++i)
            {
                const auto u = loadPair<Pair> (left, right, i) * inputGain;
                const auto d = u - previous;

                // The triangular kernel over the last two samples, as shapeSoftClip.
                const auto first = softClipIntegralPair (u);
                const auto second = softClipSecondIntegralPair (u);
                // Where d is zero this gives infinity, and the quotients built on it are discarded
                // by the selects below.
                const auto inverse = Pair (1.0) / d;
                // The mean of the first antiderivative along the step. From it, head weights the
                // curve towards the previous sample and tail towards this one.
                const auto mean = (second - previousF2) * inverse;
                const auto scale = maximum (maximum (Pair (1.0), absolute (u)), absolute (previous));
                // The quotients divide by d twice, which magnifies rounding error when d is small.
                // With u at 4 and previous at 3.999, d is 0.001, under the limit of 0.002, so that
                // lane takes the fallback.
                const auto apart = absolute (d) > Pair (5e-4) * scale;
                auto head = (mean - previousF1) * inverse;
                auto tail = (first - mean) * inverse;

                // Samples too close together for the difference quotients: rare, so
                // computed only when a lane needs it.
                if (! allOf (apart))
                {
                    const auto third = d / Pair (3.0);
                    // Each ramp weight has area one half and its centroid a third of the step from
                    // its heavier end, so one reading of the curve there stands for the integral.
                    head = select (apart, head, Pair (0.5) * softClipPair (previous + third));
                    tail = select (apart, tail, Pair (0.5) * softClipPair (u - third));
                }

                // The tail kept from the preceding step completes a triangle centred on the
                // previous sample, so the output runs one sample late.
                const auto w = (head + previousTail) * outputGain;
                previousF1 = first;
                previousF2 = second;
                previousTail = tail;
                previous = u;

                // The DC blocker, as blockDc.
                dcOut = pole * dcOut + (w - dcIn);
                dcIn = w;
                // Left and right interleave, so shaped needs room for twice count doubles.
                dcOut.store (shaped + i * 2);
            }

            store (&ChannelState::previousInput, previous);
            store (&ChannelState::previousF1, previousF1);
            store (&ChannelState::previousF2, previousF2);
            store (&ChannelState::previousTail, previousTail);
            store (&ChannelState::dcIn, dcIn);
            store (&ChannelState::dcOut, dcOut);
        }
    }
}

template void DriveSection::shapeSoftClipSpanOn<PathInThisBuild> (const double*, const double*, int, double*) noexcept;
} // namespace tinrack
