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

// The DC blocker after a stage on both channels, its memories in registers
// over a span and kept when it ends.
template <typename Pair, typename Memory>
class PairDcBlocker
{
public:
    PairDcBlocker (Memory& memory, double pole) noexcept
        : kept (memory)
        , feedback (pole)
        , in (Pair::load (memory.in.data()))
        , out (Pair::load (memory.out.data()))
    {
    }

    ~PairDcBlocker()
    {
        in.store (kept.in.data());
        out.store (kept.out.data());
    }

    PairDcBlocker (const PairDcBlocker&) = delete;
    PairDcBlocker& operator= (const PairDcBlocker&) = delete;

    Pair operator() (Pair x) noexcept
    {
        out = feedback * out + (x - in);
        in = x;
        return out;
    }

private:
    Memory& kept;
    const Pair feedback;
    Pair in, out;
};

// A one-pole trapezoidal low-pass (coefficient c = g / (1 + g)) on both
// channels, its memory s in registers over a span and kept when it ends: the
// output is c (x - s) + s, and the memory steps as (1 - 2c) s + 2c x, which
// keeps the chain from one sample's memory to the next at a multiply and an add.
template <typename Pair>
class PairLowPass
{
public:
    PairLowPass (std::array<double, 2>& memory, double coefficient) noexcept
        : kept (memory)
        , c (coefficient)
        , keep (1.0 - 2.0 * coefficient)
        , twiceC (2.0 * coefficient)
        , s (Pair::load (memory.data()))
    {
    }

    ~PairLowPass() { s.store (kept.data()); }

    PairLowPass (const PairLowPass&) = delete;
    PairLowPass& operator= (const PairLowPass&) = delete;

    Pair operator() (Pair x) noexcept
    {
        const auto y = c * (x - s) + s;
        s = keep * s + twiceC * x;
        return y;
    }

private:
    std::array<double, 2>& kept;
    const Pair c, keep, twiceC;
    Pair s;
};

// A curve's term for each value, a path's widest register at a time:
// many independent values keep the vector unit busy, where one pair at a time
// would wait on each step. `count` runs on to a whole register.
template <typename Path, typename Term>
void termsInPlace (double* terms, const double* values, size_t count, Term term) noexcept
{
    using Wide = typename PathVectors<Path>::Wide;

    for (size_t i = 0; i < count; i += Wide::count)
        term (Wide::load (values + i)).store (terms + i);
}

// Room for a span's pairs, one pair before them and a last whole register.
using SpanValues = std::array<double, 2 * controlPeriod + 2 + widestLaneCount>;

size_t wholeRegisters (size_t count) noexcept
{
    return (count + widestLaneCount - 1) / widestLaneCount * widestLaneCount;
}
} // namespace

template <typename Path>
void DriveSection::shapeSpanOn (int index, const double* left, const double* right, int count, double* shaped) noexcept
{
    if (index == biasedTanhStage)
        shapeBiasedTanhSpan<Path> (left, right, count, shaped);
    else if (index == softClipStage)
        shapeSoftClipSpan<Path> (left, right, count, shaped);
    else
        shapeSagClipSpan<Path> (left, right, count, shaped);
}

template <typename Path>
void DriveSection::shapeBiasedTanhSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    auto& state = stageState[biasedTanhStage];
    const Pair inputGain (inGain[biasedTanhStage]), outputGain (outGain[biasedTanhStage]);
    const Pair emphasisLift (emphasisK - 1.0), deEmphasisCut (1.0 / emphasisK - 1.0);

    // The emphasis (a one-pole trapezoidal low-pass lifted by 12 dB) and the
    // level into the curve, then the curve's antiderivative for the whole
    // span, then the rest sample by sample.
    alignas (32) SpanValues inputs, integrals;

    {
        PairLowPass<Pair> emphasis (state.emphasis, emphasisG / (1.0 + emphasisG));

        for (int i = 0; i < count; ++i)
        {
            const auto x = loadPair<Pair> (left, right, i);
            ((x + emphasisLift * emphasis (x)) * inputGain).store (&inputs[(size_t) i * 2]);
        }
    }

    // The last register's lanes beyond the span: silence, never heard.
    const auto registersEnd = wholeRegisters ((size_t) count * 2);
    std::fill (inputs.begin() + count * 2, inputs.begin() + registersEnd, 0.0);
    termsInPlace<Path> (integrals.data(), inputs.data(), registersEnd, [] (auto u) { return biasedTanhIntegral (u); });

    PairLowPass<Pair> deEmphasis (state.deEmphasis, deEmphasisG / (1.0 + deEmphasisG));
    auto previous = Pair::load (state.previousInput.data());
    auto previousF1 = Pair::load (state.previousF1.data());
    auto lift = Pair::load (state.lift.data());
    PairDcBlocker<Pair, DcBlockerMemory> blockDc (state.dcBlocker, dcPole);

    for (int i = 0; i < count; ++i)
    {
        const auto u = Pair::load (&inputs[(size_t) i * 2]);
        const auto d = u - previous;

        // The curve's mean between the previous input and this one, from its
        // antiderivative; the previous input's is kept from the sample before.
        const auto integral = Pair::load (&integrals[(size_t) i * 2]);
        const auto apart = absolute (d) > Pair (1e-5);
        auto w = (integral - previousF1) / d;

        // Samples too close together: the curve at their midpoint, computed
        // only when a lane needs it.
        if (! allOf (apart))
            w = select (apart, w, biasedTanh (Pair (0.5) * (u + previous)));

        previousF1 = integral;
        previous = u;

        // De-emphasis, the exact inverse of the emphasis for small signals,
        // then the high lift: unity at DC, a gain of 3 at the Nyquist frequency.
        w = w + deEmphasisCut * deEmphasis (w);
        w = Pair (1.5) * w - Pair (0.5) * lift;
        lift = w;

        blockDc (w * outputGain).store (shaped + i * 2);
    }

    previous.store (state.previousInput.data());
    previousF1.store (state.previousF1.data());
    lift.store (state.lift.data());
}

template <typename Path>
void DriveSection::shapeSagClipSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    using Wide = typename PathVectors<Path>::Wide;
    auto& state = stageState[sagClipStage];
    const auto stageInGain = inGain[sagClipStage];
    const auto levelScale = stageInGain / negativeClipLevel;
    const Pair inputGain (stageInGain), outputGain (outGain[sagClipStage]);
    const auto zone = deadZone (crossoverWidth);
    const auto pairZone = inEveryLane<Pair> (zone);

    // The levels into the curve (the previous input's in front), their
    // half-waves' clip levels (which stretching keeps) and the stretches r
    // below for the whole span first, in the envelope's loop, whose chain
    // leaves room for them: the clip levels sag by
    // 1 / r, r = 1 + sagDepth e, with the envelope e of both channels' level
    // together, which follows the input alone. The envelope runs in both
    // lanes, so that its stretches are pairs ready for the loops after it and
    // its way (attack or release) is chosen without a branch; both ways are
    // worked out before the level picks one, which keeps its chain of
    // dependent steps short.
    alignas (32) SpanValues inputs, levels, stretches, crossoverTerms, kneeTerms;
    const auto shape = sagClipShape (Pair (positiveClipLevel), Pair (negativeClipLevel));
    const Pair attack (envelopeAttack), release (envelopeRelease), depth (amount.current * 0.5);
    const Pair attackStep (1.0 - envelopeAttack), releaseStep (1.0 - envelopeRelease);
    auto envelope = Pair (state.envelope);
    std::copy (state.previousInput.begin(), state.previousInput.end(), inputs.begin());
    levelOf (Pair::load (inputs.data()), shape).store (levels.data());

    for (int i = 0; i < count; ++i)
    {
        const auto inLeft = left[i], inRight = right != nullptr ? right[i] : 0.0;
        const auto u = Pair::ofLanes (inLeft, inRight) * inputGain;
        u.store (&inputs[(size_t) i * 2 + 2]);
        levelOf (u, shape).store (&levels[(size_t) i * 2 + 2]);
        (depth * envelope + Pair (1.0)).store (&stretches[(size_t) i * 2]);

        const auto level = minimum (Pair (std::max (std::abs (inLeft), std::abs (inRight)) * levelScale), Pair (1.0));
        const auto attacking = attackStep * level + attack * envelope;
        const auto releasing = releaseStep * level + release * envelope;
        envelope = select (level > envelope, attacking, releasing);
    }

    state.envelope = envelope.lane (0);
    std::copy_n (inputs.begin() + count * 2, 2, state.previousInput.begin());

    // The last register's lanes beyond the span: silence, never heard.
    const auto spanEnd = (size_t) count * 2, registersEnd = wholeRegisters (spanEnd);
    std::fill (inputs.begin() + spanEnd + 2, inputs.begin() + registersEnd + 2, 0.0);
    std::fill (levels.begin() + spanEnd + 2, levels.begin() + registersEnd + 2, 0.0);
    std::fill (stretches.begin() + spanEnd, stretches.begin() + registersEnd, 0.0);

    // The previous input's dead-zone term is kept from the span before,
    // unless the dead zone has changed since.
    if (state.crossoverTermWidth != zone.width)
    {
        crossoverIntegral (Pair::load (inputs.data()), pairZone).store (state.previousCrossoverTerm.data());
        state.crossoverTermWidth = zone.width;
    }

    std::copy (state.previousCrossoverTerm.begin(), state.previousCrossoverTerm.end(), crossoverTerms.begin());

    // The clipper scales with its levels and knee, clip (x; P/r, N/r, k/r) =
    // clip (r x; P, N, k) / r, and its antiderivative with them, F1 (x) at the
    // sagged levels = F1 (r x) at the unsagged ones / r^2: one shape serves
    // every sample, and r^2 times the curve's mean between the previous input
    // p and this one u is (F1 (r u) - F1 (r p) - r^2 (C (u) - C (p))) / (u - p),
    // C the dead zone's part. The dead zone's terms and the clipper's
    // differences for the whole span, a path's widest register at a time: the
    // clipper's short steps fill the gaps in the ln cosh's long chain.
    const auto wideShape = sagClipShape (Wide (positiveClipLevel), Wide (negativeClipLevel));
    const auto wideZone = inEveryLane<Wide> (zone);

    for (size_t i = 0; i < spanEnd; i += Wide::count)
    {
        const auto u = Wide::load (&inputs[i + 2]), p = Wide::load (&inputs[i]), r = Wide::load (&stretches[i]);
        crossoverIntegral (u, wideZone).store (&crossoverTerms[i + 2]);

        (kneeClipIntegral (r * u, wideShape, Wide::load (&levels[i + 2]))
         - kneeClipIntegral (r * p, wideShape, Wide::load (&levels[i])))
            .store (&kneeTerms[i]);
    }

    std::copy_n (crossoverTerms.begin() + count * 2, 2, state.previousCrossoverTerm.begin());
    PairDcBlocker<Pair, DcBlockerMemory> blockDc (state.dcBlocker, dcPole);

    for (int i = 0; i < count; ++i)
    {
        const auto at = (size_t) i * 2;
        const auto u = Pair::load (&inputs[at + 2]), previous = Pair::load (&inputs[at]);
        const auto r = Pair::load (&stretches[at]);
        const auto rSquared = r * r;
        const auto crossovers = Pair::load (&crossoverTerms[at + 2]) - Pair::load (&crossoverTerms[at]);

        const auto d = u - previous;
        const auto apart = absolute (d) > Pair (1e-5);
        auto w = (Pair::load (&kneeTerms[at]) - rSquared * crossovers) / (rSquared * d);

        // Samples too close together: the curve at their midpoint, at the
        // sagged levels, computed only when a lane needs it.
        if (! allOf (apart))
        {
            const auto sag = Pair (1.0) / r;
            const auto sagged = sagClipShape (Pair (positiveClipLevel) * sag, Pair (negativeClipLevel) * sag);
            w = select (apart, w, sagClip (Pair (0.5) * (u + previous), sagged, pairZone));
        }

        blockDc (w * outputGain).store (shaped + at);
    }
}

template <typename Path>
void DriveSection::shapeSoftClipSpan (const double* left, const double* right, int count, double* shaped) noexcept
{
    using Pair = StereoPair<Path>;
    auto& state = stageState[softClipStage];
    const auto inputGain = Pair (inGain[softClipStage]);
    const auto outputGain = Pair (outGain[softClipStage]);

    auto previous = Pair::load (state.previousInput.data());
    auto previousF1 = Pair::load (state.previousF1.data());
    auto previousF2 = Pair::load (state.previousF2.data());
    auto previousTail = Pair::load (state.previousTail.data());
    PairDcBlocker<Pair, DcBlockerMemory> blockDc (state.dcBlocker, dcPole);

    for (int i = 0; i < count; ++i)
    {
        const auto u = loadPair<Pair> (left, right, i) * inputGain;
        const auto d = u - previous;

        // The triangular kernel over the last two samples: its first half
        // from the previous pair of samples, its second from this one.
        const auto first = softClipIntegral (u);
        const auto second = softClipSecondIntegral (u);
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
            head = select (apart, head, Pair (0.5) * softClip (previous + third));
            tail = select (apart, tail, Pair (0.5) * softClip (u - third));
        }

        const auto w = (head + previousTail) * outputGain;
        previousF1 = first;
        previousF2 = second;
        previousTail = tail;
        previous = u;
        blockDc (w).store (shaped + i * 2);
    }

    previous.store (state.previousInput.data());
    previousF1.store (state.previousF1.data());
    previousF2.store (state.previousF2.data());
    previousTail.store (state.previousTail.data());
}

template void DriveSection::shapeSpanOn<PathInThisBuild> (int, const double*, const double*, int, double*) noexcept;
} // namespace tinrack
