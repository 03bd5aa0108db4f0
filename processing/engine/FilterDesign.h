#pragma once

#include "CpuPaths.h"
#include "Maths.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace tinrack
{
// Second-order filters for the filters section and the EQ. Every filter is
// designed as a biquad whose magnitude follows its analog prototype up to the
// Nyquist frequency (impulse-invariant poles, a numerator matched in magnitude,
// then a least-squares refinement), and runs as a trapezoidal state-variable
// filter, which keeps its state meaningful while the coefficients glide.
// Everything here is pure, double precision, allocation-free and real-time safe.

// The analog prototype a design follows.
enum class FilterShape
{
    lowShelf = 0,
    bell = 1,
    highShelf = 2,
    lowPass = 3
};

// Damping of the Butterworth pair: the pass filters and the shelves use it.
constexpr double butterworthQ = 0.70710678118654752440;

// (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2); the default is the identity.
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// Coefficients of svfTick. The default is the identity with bypass set, so a
// freshly made filter neither colours the sound nor costs anything, and a
// caller that ignores the flag and runs it anyway still passes the input through.
struct SvfCoefficients
{
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double m0 = 1.0, m1 = 0.0, m2 = 0.0;
    bool bypass = true;
};

// The two integrator memories of one channel; zero when cleared.
struct SvfState
{
    double ic1 = 0.0, ic2 = 0.0;
};

// c0 + c1 z^-1 + c2 z^-2, one factor of a squared magnitude.
struct QuadraticCoefficients
{
    double c0, c1, c2;
};

// The basis of a squared magnitude at one frequency f: p1 = sin^2(pi f/fs),
// p0 = 1 - p1 and p2 = 4 p0 p1 (see factorMagnitude).
struct PBasis
{
    double p0, p1, p2;
};

PBasis pBasisAt (double f, double fs) noexcept;

// What the refinement needs of the sample rate alone, worked out once per
// sample rate so that a gliding filter does not repeat its trigonometry: the
// top of the fitted band and the basis at the frequencies spaced linearly over
// its upper half, where every shelf and bell (and a low-pass set high enough)
// is fitted.
struct FitGrid
{
    explicit FitGrid (double sampleRate) noexcept;

    static constexpr size_t numUpperPoints = 6;

    double sampleRate, bandTop;
    std::array<double, numUpperPoints> upperFrequencies;
    std::array<PBasis, numUpperPoints> upperBases;
};

//==============================================================================
// Squared magnitude of the analog prototype at frequency f (Hz) for a filter at
// f0 with quality q and gain factor a = 10^(gain dB / 40):
//   low shelf  a^2 ((a - s)^2 + a s/q^2) / ((1 - a s)^2 + a s/q^2), s = (f/f0)^2:
//              magnitude a^2 (the linear gain) at DC, 1 at the top, a (half
//              the gain in dB) at f0;
//   high shelf the mirror image: 1 at DC, a^2 at the top, a at f0;
//   bell       ((a x/q)^2 + (1 - x^2)^2) / ((x/(a q))^2 + (1 - x^2)^2), x = f/f0:
//              magnitude peaks at a^2 at f0, 1 at both ends;
//   low-pass   1 / ((1 - s)^2 + s/q^2): |H|^2 = q^2 at f0, so -3.01 dB there
//              for the Butterworth q = 1/sqrt2, 12 dB per octave above.
double analogTarget (FilterShape shape, double f0, double q, double a, double f) noexcept;

// The prototypes' gain factor a = 10^(gain dB / 40), the square root of the
// linear gain: e^(gain / (2 dB per neper)), an exponential being cheaper than a power.
inline double prototypeGainFactor (double gainDb) noexcept { return std::exp (gainDb / (2.0 * decibelsPerNeper)); }

// Weighted least-squares fit of the squared magnitude |B|^2 / |A|^2 to the analog
// prototype over 12 (low-pass) or 18 frequencies up to 20 kHz, exact at DC and
// at f0, in two passes so that the second minimises the relative error. The fit
// is blended in only where impulse invariance needs help: below 48 % of the
// sample rate (fading out from 46 %), for shelves and bells only above 3 % of it
// (fully from 5 %), and only where the fitted band (to 20 kHz, for the low-pass
// to 12 f0) reaches past a quarter of the sample rate (fully past 30 %), so never
// at 88.2 kHz and above. Returns `initial` unchanged where the blend is 0, the
// solve is singular, or the refined poles (or shelf and bell zeros) would come
// within 0.001 of the unit circle.
BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid,
                                       const BiquadCoefficients& initial) noexcept;
BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, double fs,
                                       const BiquadCoefficients& initial) noexcept;

// Minimum-phase factor c of a squared magnitude x0 p0 + x1 p1 + x2 p2, where with
// p1 = sin^2(pi f/fs), p0 = 1 - p1 and p2 = 4 p0 p1 the squared magnitude of
// c0 + c1 z^-1 + c2 z^-2 is (c0+c1+c2)^2 p0 + (c0-c1+c2)^2 p1 - 4 c0 c2 p2.
// Fails (also on non-finite input) when no real factor exists, or, unless
// allowUnitCircle, when a root lies at radius 0.999 or more. allowUnitCircle
// also accepts a slightly negative x1 as 0: a low-pass zero at the Nyquist frequency.
std::optional<QuadraticCoefficients> factorMagnitude (double x0, double x1, double x2, bool allowUnitCircle) noexcept;

// The state-variable form of a biquad (trapezoidal integrators, prewarped
// frequency g and damping k found from the poles); m0 is the response at the
// Nyquist frequency and m0 + m2 the response at DC. Bypass clear.
SvfCoefficients toSvf (const BiquadCoefficients& biquad) noexcept;

// One sample through the state-variable filter; the state advances.
inline double svfTick (const SvfCoefficients& c, SvfState& state, double x) noexcept
{
    const auto v3 = x - state.ic2;
    const auto v1 = c.a1 * state.ic1 + c.a2 * v3;
    const auto v2 = state.ic2 + c.a2 * state.ic1 + c.a3 * v3;
    state.ic1 = 2.0 * v1 - state.ic1;
    state.ic2 = 2.0 * v2 - state.ic2;
    return c.m0 * x + c.m1 * v1 + c.m2 * v2;
}

//==============================================================================
// Matched second-order Butterworth high-pass, 12 dB per octave, -3.01 dB exactly
// at f: the poles of the analog Butterworth pair by impulse invariance, a double
// zero at DC, and the gain set so that the magnitude at f is 1/sqrt2. Like the
// low-pass below, f is held at or below 49 % of the sample rate.
BiquadCoefficients highPassDesign (double f, double fs) noexcept;

// Matched second-order Butterworth low-pass before refinement: impulse-invariant
// poles, unity at DC and exactly 1/sqrt2 (-3.01 dB) at f, with a single
// numerator zero placed to meet both, so the top of the band is not forced to
// zero as by the bilinear transform. A cutoff above the Nyquist frequency would
// fold back into the band, so f is held at or below 49 % of the sample rate.
BiquadCoefficients initialLowPassDesign (double f, double fs) noexcept;

// The low-pass of the filters section: initialLowPassDesign refined towards the
// analog Butterworth prototype; still exactly unity at DC and -3.01 dB at f.
BiquadCoefficients lowPassDesign (double f, const FitGrid& grid) noexcept;
BiquadCoefficients lowPassDesign (double f, double fs) noexcept;

// Matched shelf or bell before refinement, meant for boosts: the analog poles of
// the prototype (shelf corner at f0/sqrt a or f0 sqrt a, bell damping 1/(2 a q))
// by impulse invariance, and a numerator whose magnitude equals the prototype's
// exactly at DC, at the Nyquist frequency and at f0 (at 20 % of the sample rate
// for a shelf and 45 % for a bell when f0 lies higher). A bell set above the
// Nyquist frequency would resonate at its folded image (and its cut turn
// unstable), so its f0 is held at or below 49 % of the sample rate.
BiquadCoefficients initialMatchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept;

// The EQ's shelf or bell: for a boost, initialMatchedDesign refined towards the
// prototype, which at f0 has half its gain in dB for a shelf and its full gain
// for a bell (met exactly below 46 % of the sample rate); a cut is the exact inverse of the boost of the same size
// (numerator and denominator exchanged), and 0 dB the identity.
BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid) noexcept;
BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept;

// matchedDesign of several shelves or bells at once, as the EQ's bands that
// glide together need them, each step for all of them before the next, so
// that their chains of dependent steps run side by side: the same designs as
// one at a time.
struct MatchedDesignRequest
{
    FilterShape shape;
    double f0, q, gainDb;
};

void matchedDesigns (const MatchedDesignRequest* requests, size_t count, const FitGrid& grid,
                     BiquadCoefficients* designs) noexcept;

// The biquad's magnitude in dB at frequency f: for tests and displays, not audio.
double magnitudeDb (const BiquadCoefficients& biquad, double f, double fs) noexcept;

//==============================================================================
// The refinement's steps that run over all of its frequencies at once, a
// path's widest register at a time (FilterDesignKernels.cpp).

// analogTarget with what depends on the prototype alone worked out once, so
// that each frequency costs a single division; over doubles or a path's registers.
class PrototypeTarget
{
public:
    PrototypeTarget (FilterShape prototypeShape, double f0, double q, double gainFactor) noexcept
        : shape (prototypeShape)
        , a (gainFactor)
        , inverseF0 (1.0 / f0)
        , inverseQSquared (1.0 / (q * q))
        , boostPerX (gainFactor / q)
        , dampingPerX (1.0 / (gainFactor * q))
    {
    }

    template <typename Value>
    Value operator() (Value f) const noexcept
    {
        const Value x = f * inverseF0;
        const Value s = x * x;
        const Value d = (1.0 - s) * (1.0 - s);

        switch (shape)
        {
            case FilterShape::lowShelf:
            case FilterShape::highShelf:
            {
                const Value shelfDamping = a * s * inverseQSquared;
                const Value low = (a - s) * (a - s) + shelfDamping;
                const Value high = (1.0 - a * s) * (1.0 - a * s) + shelfDamping;
                return shape == FilterShape::lowShelf ? a * a * low / high : a * a * high / low;
            }
            case FilterShape::bell:
            {
                const Value boost = x * boostPerX;
                const Value damping = x * dampingPerX;
                return (boost * boost + d) / (damping * damping + d);
            }
            case FilterShape::lowPass:
                break;
        }

        return 1.0 / (d + s * inverseQSquared);
    }

private:
    FilterShape shape;
    double a, inverseF0, inverseQSquared, boostPerX, dampingPerX;
};

// The fit's frequencies, as a row per quantity: each one's p-basis and the
// prototype's squared magnitude there (first the frequency itself, until
// completeFitPoints).
struct FitPoints
{
    static constexpr size_t numGeometric = 6;                   // from low in the band towards its middle
    static constexpr size_t numAroundF0 = 6;                    // a quarter, half an octave and an octave either side
    static constexpr size_t numUpper = FitGrid::numUpperPoints; // linear over the upper half
    static constexpr size_t maxCount = numGeometric + numAroundF0 + numUpper; // the low-pass has none around f0
    static constexpr size_t capacity = (maxCount + widestLaneCount - 1) / widestLaneCount * widestLaneCount;

    size_t count = 0, paddedCount = 0;
    std::array<double, capacity> p0, p1, p2, target;

    // Runs the rows on to a whole register of the widest path with points at
    // DC, p-basis (1, 0, 0): their target is the one at DC, so that their
    // weighted rows are zero.
    void padToWholeRegisters() noexcept;
};

// The normal equations of the fit in the four unknowns (B1, B2, A1, A2) are
// sums over the points of products of two elements of each point's weighted
// row (B1, B2, A1, A2, right-hand side): the upper triangle and the
// right-hand side, element pairs (fitSumFirst[k], fitSumSecond[k]).
constexpr size_t numFitSums = 14;
constexpr std::array<size_t, numFitSums> fitSumFirst { 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3 };
constexpr std::array<size_t, numFitSums> fitSumSecond { 0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 4 };
using FitSums = std::array<double, numFitSums>;

// The sums for one pass, each point weighted by 1 / (target |A|^2), where the
// pass's denominator |A|^2 = p0 + denominatorX1 p1 + denominatorX2 p2. Every
// path adds the points in the same order: widestLaneCount running sums,
// point i into sum i mod 4, then (sum 0 + sum 1) + (sum 2 + sum 3).
template <typename Path>
void accumulateFitSums (const FitPoints& points, double dcTarget, double denominatorX1, double denominatorX2,
                        FitSums& sums) noexcept;

// Completes the points whose frequencies `points.target` holds: the p-bases
// of the first numMoving from sin (pi f / fs), a path's widest register at a
// time from the odd series to x^21 (x <= pi/2, remainder below 1e-18) summed
// by Estrin's scheme, within a unit or two in the last place of the
// library's (the fit's frequencies lie below the Nyquist frequency); then the
// prototype's squared magnitude at every frequency in place of it. Both run
// on to a whole register.
template <typename Path>
void completeFitPoints (FitPoints& points, size_t numMoving, double fs, const PrototypeTarget& targetAt) noexcept;
} // namespace tinrack
