#include "ControlGrid.h"
#include "DriveCurves.h"
#include "DriveSection.h"
#include "StereoPair.h"
#include "WideMaths.h"

#include <algorithm>
#include <cmath>

namespace tinrack
{
namespace
{
constexpr double positiveClipLevel = 0.6;  // stage 2, before sag
constexpr double negativeClipLevel = 0.45; // stage 2, before sag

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
    const auto inKnee = a - into * into / Pair (4.0 * softClipKnee);
    const auto y = select (a <= softKneeStart, a, select (a >= softKneeEnd, Pair (1.0), inKnee));
    return select (x >= 0.0, y, -y);
}

template <typename Pair>
Pair softClipIntegralPair (Pair x) noexcept
{
    const auto a = absolute (x);
    const auto below = Pair (0.5) * a * a;
    const auto into = a - Pair (softKneeStart);
    const auto inKnee = below - into * into * into * Pair (1.0 / (12.0 * softClipKnee));
    constexpr double atKneeEnd = 0.5 * softKneeEnd * softKneeEnd - 2.0 * softClipKnee * softClipKnee / 3.0;
    const auto beyond = Pair (atKneeEnd) + (a - Pair (softKneeEnd));
    return select (a <= softKneeStart, below, select (a < softKneeEnd, inKnee, beyond));
}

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

// ln cosh y and tanh y, as logCosh and std::tanh, from one e^(-2|y|): within a
// few units in the last place of the library's, the same bits on every path.
// ln (1 + e) is corrected for the rounding of 1 + e, as log1p does.
template <typename Pair>
Pair logCoshPair (Pair y) noexcept
{
    const auto a = absolute (y);
    auto e = Pair (-2.0) * a;
    widemaths::exponential (e);
    const auto onePlus = Pair (1.0) + e;
    auto lnOnePlus = onePlus;
    widemaths::logarithm (lnOnePlus);
    const auto log1pE = lnOnePlus - ((onePlus - Pair (1.0)) - e) / onePlus;
    return a + log1pE - Pair (std::log (2.0));
}

template <typename Pair>
Pair tanhPair (Pair y) noexcept
{
    auto e = Pair (-2.0) * absolute (y);
    widemaths::exponential (e);
    return withSignOf ((Pair (1.0) - e) / (Pair (1.0) + e), y);
}

//==============================================================================
// Stage 2's clipper with quadratic knees (kneeClip and kneeClipIntegral of
// DriveCurves.h) for both channels: each lane takes the level of its sign and
// its own region, without a branch.
template <typename Pair>
Pair kneeClipPair (Pair x, Pair positiveLevel, Pair negativeLevel, Pair knee) noexcept
{
    const auto positive = x >= Pair (0.0);
    const auto level = select (positive, positiveLevel, negativeLevel);
    const auto a = absolute (x);
    const auto into = a - (level - knee);
    const auto inKnee = a - into * into / (Pair (4.0) * knee);
    const auto y = select (a <= level - knee, a, select (a >= level + knee, level, inKnee));
    return select (positive, y, -y);
}

template <typename Pair>
Pair kneeClipIntegralPair (Pair x, Pair positiveLevel, Pair negativeLevel, Pair knee, Pair kneeSquaredTerm) noexcept
{
    const auto level = select (x >= Pair (0.0), positiveLevel, negativeLevel);
    const auto a = absolute (x);
    const auto kneeStart = level - knee;
    const auto kneeEnd = level + knee;
    const auto below = Pair (0.5) * a * a;
    const auto into = a - kneeStart;
    const auto inKnee = Pair (0.5) * a * a - into * into * into / (Pair (12.0) * knee);
    const auto beyond = Pair (0.5) * kneeEnd * kneeEnd - kneeSquaredTerm + (a - kneeEnd) * level;
    return select (a <= kneeStart, below, select (a < kneeEnd, inKnee, beyond));
}
} // namespace

template <typename Pair>
Pair DriveSection::channelsOf (const StageState& state, double ChannelState::*member) noexcept
{
    return Pair::ofLanes (state.left.*member, state.right.*member);
}

template <typename Pair>
void DriveSection::keepIn (StageState& state, double ChannelState::*member, Pair value) noexcept
{
    const auto lanes = value.lanes();
    state.left.*member = lanes[0];
    state.right.*member = lanes[1];
}

template <typename Path>
void DriveSection::shapeSpanOn (int index, const double* left, const double* right, int count, double* shaped) noexcept
{
    if (index == biasedTanhStage)
        shapeBiasedTanhSpan<Path> (left, right, count, shaped);
    else if (index == softClipStage)
        shapeSoftClipSpan<StereoPair<Path>> (left, right, count, shaped);
    else
        shapeSagClipSpan<Path> (left, right, count, shaped);
}

namespace
{
// ln cosh of each value in place, a path's widest register at a time: many
// independent values keep the vector unit busy, where one pair at a time would
// wait on each step of the series. `count` runs on to a whole register.
template <typename Path>
void logCoshesInPlace (double* values, size_t count) noexcept
{
    using Wide = typename PathVectors<Path>::Wide;

    for (size_t i = 0; i < count; i += Wide::count)
        logCoshPair (Wide::load (values + i)).store (values + i);
}

// Room for a span's pairs, one pair before them and a last whole register.
using SpanValues = std::array<double, 2 * controlPeriod + 2 + widestLaneCount>;

size_t wholeRegisters (size_t count) noexcept
{
    return (count + widestLaneCount - 1) / widestLaneCount * widestLaneCount;
}
} // namespace

template <typename Path>
void DriveSection::shapeBiasedTanhSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    auto& state = stageState[biasedTanhStage];
    const Pair inputGain (inGain[biasedTanhStage]), outputGain (outGain[biasedTanhStage]);
    const Pair emphasisCoefficient (emphasisG / (1.0 + emphasisG)), emphasisLift (emphasisK - 1.0);
    const Pair deEmphasisCoefficient (deEmphasisG / (1.0 + deEmphasisG)), deEmphasisCut (1.0 / emphasisK - 1.0);
    const Pair bias (biasedTanhBias), pole (dcPole);
    // The curve's constants from the same functions as its samples, so that
    // silence stays exactly silent.
    const auto tanhOfBiasHere = tanhPair (bias), logCoshOfBias = logCoshPair (bias);

    // The emphasis (a one-pole trapezoidal low-pass lifted by 12 dB) and the
    // level into the curve, then the curve's antiderivatives for the whole
    // span, then the rest sample by sample.
    alignas (32) SpanValues inputs, logCoshes {};
    auto emphasis = channelsOf<Pair> (state, &ChannelState::emphasis);

    for (int i = 0; i < count; ++i)
    {
        auto x = loadPair<Pair> (left, right, i);
        const auto v = emphasisCoefficient * (x - emphasis);
        const auto lowPassed = v + emphasis;
        emphasis = lowPassed + v;
        x = x + emphasisLift * lowPassed;

        const auto u = x * inputGain;
        u.store (&inputs[(size_t) i * 2]);
        (u + bias).store (&logCoshes[(size_t) i * 2]);
    }

    keepIn (state, &ChannelState::emphasis, emphasis);
    logCoshesInPlace<Path> (logCoshes.data(), wholeRegisters ((size_t) count * 2));

    auto deEmphasis = channelsOf<Pair> (state, &ChannelState::deEmphasis);
    auto previous = channelsOf<Pair> (state, &ChannelState::previousInput);
    auto previousF1 = channelsOf<Pair> (state, &ChannelState::previousF1);
    auto lift = channelsOf<Pair> (state, &ChannelState::lift);
    auto dcIn = channelsOf<Pair> (state, &ChannelState::dcIn);
    auto dcOut = channelsOf<Pair> (state, &ChannelState::dcOut);

    for (int i = 0; i < count; ++i)
    {
        const auto u = Pair::load (&inputs[(size_t) i * 2]);
        const auto d = u - previous;

        // The curve's mean between the previous input and this one, from its
        // antiderivative; the previous input's is kept from the sample before.
        const auto integral = (Pair::load (&logCoshes[(size_t) i * 2]) - logCoshOfBias) - tanhOfBiasHere * u;
        const auto apart = absolute (d) > Pair (1e-5);
        auto w = (integral - previousF1) / d;

        // Samples too close together: the curve at their midpoint, computed
        // only when a lane needs it.
        if (! allOf (apart))
            w = select (apart, w, tanhPair (Pair (0.5) * (u + previous) + bias) - tanhOfBiasHere);

        previousF1 = integral;
        previous = u;

        // De-emphasis, the exact inverse of the emphasis for small signals,
        // then the high lift: unity at DC, a gain of 3 at the Nyquist frequency.
        const auto deV = deEmphasisCoefficient * (w - deEmphasis);
        const auto deLowPassed = deV + deEmphasis;
        deEmphasis = deLowPassed + deV;
        w = w + deEmphasisCut * deLowPassed;
        w = Pair (1.5) * w - Pair (0.5) * lift;
        lift = w;

        const auto y = w * outputGain;
        dcOut = pole * dcOut + (y - dcIn);
        dcIn = y;
        dcOut.store (shaped + i * 2);
    }

    keepIn (state, &ChannelState::deEmphasis, deEmphasis);
    keepIn (state, &ChannelState::previousInput, previous);
    keepIn (state, &ChannelState::previousF1, previousF1);
    keepIn (state, &ChannelState::lift, lift);
    keepIn (state, &ChannelState::dcIn, dcIn);
    keepIn (state, &ChannelState::dcOut, dcOut);
}

template <typename Path>
void DriveSection::shapeSagClipSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    auto& state = stageState[sagClipStage];
    const auto stageInGain = inGain[sagClipStage];
    const Pair inputGain (stageInGain), outputGain (outGain[sagClipStage]), pole (dcPole);
    const auto g = crossoverWidth;
    const Pair width (g), widthSquared (g * g);
    const auto amountNow = amount.current;

    // The clip levels sag with the level of both channels together, which the
    // envelope follows from the input alone: the levels, the inputs and (with
    // a crossover) its antiderivative's ln cosh terms for the whole span first,
    // the previous input's in front.
    alignas (32) SpanValues inputs, logCoshes {};
    std::array<double, controlPeriod> sags;
    auto previous = channelsOf<Pair> (state, &ChannelState::previousInput);
    auto envelope = state.envelope;
    previous.store (&inputs[0]);

    for (int i = 0; i < count; ++i)
    {
        const auto inLeft = left[i], inRight = right != nullptr ? right[i] : 0.0;
        sags[(size_t) i] = 1.0 / (amountNow * 0.5 * envelope + 1.0);
        (Pair::ofLanes (inLeft, inRight) * inputGain).store (&inputs[(size_t) i * 2 + 2]);

        const auto level =
            std::min (std::max (std::abs (inLeft), std::abs (inRight)) * stageInGain / negativeClipLevel, 1.0);
        const auto coefficient = level > envelope ? envelopeAttack : envelopeRelease;
        envelope = (1.0 - coefficient) * level + coefficient * envelope;
    }

    state.envelope = envelope;
    const auto withCrossover = g > 0.0;

    if (withCrossover)
    {
        for (int i = 0; i <= count; ++i)
            (absolute (Pair::load (&inputs[(size_t) i * 2])) / width).store (&logCoshes[(size_t) i * 2]);

        logCoshesInPlace<Path> (logCoshes.data(), wholeRegisters ((size_t) count * 2 + 2));
    }

    auto dcIn = channelsOf<Pair> (state, &ChannelState::dcIn);
    auto dcOut = channelsOf<Pair> (state, &ChannelState::dcOut);

    for (int i = 0; i < count; ++i)
    {
        const auto sag = sags[(size_t) i];
        const auto positiveLevel = positiveClipLevel * sag, negativeLevel = negativeClipLevel * sag;
        const auto knee = 0.9 * std::min (positiveLevel, negativeLevel);
        const Pair positive (positiveLevel), negative (negativeLevel), kneePair (knee);
        const Pair kneeSquaredTerm (2.0 * knee * knee / 3.0);

        const auto u = Pair::load (&inputs[(size_t) i * 2 + 2]);
        auto fu = kneeClipIntegralPair (u, positive, negative, kneePair, kneeSquaredTerm);
        auto fPrevious = kneeClipIntegralPair (previous, positive, negative, kneePair, kneeSquaredTerm);

        if (withCrossover)
        {
            fu = fu - widthSquared * Pair::load (&logCoshes[(size_t) i * 2 + 2]);
            fPrevious = fPrevious - widthSquared * Pair::load (&logCoshes[(size_t) i * 2]);
        }

        const auto d = u - previous;
        const auto apart = absolute (d) > Pair (1e-5);
        auto w = (fu - fPrevious) / d;

        // Samples too close together: the curve at their midpoint, computed
        // only when a lane needs it.
        if (! allOf (apart))
        {
            const auto middle = Pair (0.5) * (u + previous);
            const auto clipped = kneeClipPair (middle, positive, negative, kneePair);
            w = select (apart, w, withCrossover ? clipped - width * tanhPair (middle / width) : clipped);
        }

        previous = u;

        const auto y = w * outputGain;
        dcOut = pole * dcOut + (y - dcIn);
        dcIn = y;
        dcOut.store (shaped + i * 2);
    }

    keepIn (state, &ChannelState::previousInput, previous);
    keepIn (state, &ChannelState::dcIn, dcIn);
    keepIn (state, &ChannelState::dcOut, dcOut);
}

template <typename Pair>
void DriveSection::shapeSoftClipSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    auto& state = stageState[softClipStage];
    const auto inputGain = Pair (inGain[softClipStage]);
    const auto outputGain = Pair (outGain[softClipStage]);

    auto previous = channelsOf<Pair> (state, &ChannelState::previousInput);
    auto previousF1 = channelsOf<Pair> (state, &ChannelState::previousF1);
    auto previousF2 = channelsOf<Pair> (state, &ChannelState::previousF2);
    auto previousTail = channelsOf<Pair> (state, &ChannelState::previousTail);
    auto dcIn = channelsOf<Pair> (state, &ChannelState::dcIn);
    auto dcOut = channelsOf<Pair> (state, &ChannelState::dcOut);
    const auto pole = Pair (dcPole);

    for (int i = 0; i < count; ++i)
    {
        const auto u = loadPair<Pair> (left, right, i) * inputGain;
        const auto d = u - previous;

        // The triangular kernel over the last two samples, as shapeSoftClip.
        const auto first = softClipIntegralPair (u);
        const auto second = softClipSecondIntegralPair (u);
        const auto inverse = Pair (1.0) / d;
        const auto mean = (second - previousF2) * inverse;
        const auto scale = maximum (maximum (Pair (1.0), absolute (u)), absolute (previous));
        const auto apart = absolute (d) > Pair (5e-4) * scale;
        auto head = (mean - previousF1) * inverse;
        auto tail = (first - mean) * inverse;

        // Samples too close together for the difference quotients: rare, so
        // computed only when a lane needs it.
        if (! allOf (apart))
        {
            const auto third = d / Pair (3.0);
            head = select (apart, head, Pair (0.5) * softClipPair (previous + third));
            tail = select (apart, tail, Pair (0.5) * softClipPair (u - third));
        }

        const auto w = (head + previousTail) * outputGain;
        previousF1 = first;
        previousF2 = second;
        previousTail = tail;
        previous = u;

        // The DC blocker, as blockDc.
        dcOut = pole * dcOut + (w - dcIn);
        dcIn = w;
        dcOut.store (shaped + i * 2);
    }

    keepIn (state, &ChannelState::previousInput, previous);
    keepIn (state, &ChannelState::previousF1, previousF1);
    keepIn (state, &ChannelState::previousF2, previousF2);
    keepIn (state, &ChannelState::previousTail, previousTail);
    keepIn (state, &ChannelState::dcIn, dcIn);
    keepIn (state, &ChannelState::dcOut, dcOut);
}

template void DriveSection::shapeSpanOn<PathInThisBuild> (int, const double*, const double*, int, double*) noexcept;
} // namespace tinrack
