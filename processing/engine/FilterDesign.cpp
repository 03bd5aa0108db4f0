#include "FilterDesign.h"

#include "CpuPaths.h"
#include "Maths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <iterator>

namespace tinrack
{
namespace
{
// Impulse invariance folds a resonance above the Nyquist frequency back into
// the band, so a pass filter or a bell set there is held just below it, at
// this fraction of the sample rate; the fit ends there too, or at the top of
// the audible band.
constexpr double highestDesignedFraction = 0.49;
constexpr double audibleBandTop = 20000.0;

double belowNyquist (double f, double fs) noexcept { return std::min (f, highestDesignedFraction * fs); }

// A squared magnitude in the p-basis: x0 p0 + x1 p1 + x2 p2.
struct SquaredMagnitude
{
    double x0, x1, x2;

    double at (const PBasis& p) const noexcept { return x0 * p.p0 + x1 * p.p1 + x2 * p.p2; }
};

SquaredMagnitude squaredMagnitudeOf (double c0, double c1, double c2) noexcept
{
    const auto dc = c0 + c1 + c2;
    const auto nyquist = c0 - c1 + c2;
    return { dc * dc, nyquist * nyquist, -4.0 * c0 * c2 };
}

// The factor with both ends positive and the larger c0, hence the roots inside
// or on the unit circle. A squared magnitude that dips below zero somewhere has
// no real factor and gets only an approximation (factorMagnitude rejects it).
// x0 and x1 must not be negative.
QuadraticCoefficients spectralFactor (const SquaredMagnitude& x) noexcept
{
    const auto dc = std::sqrt (x.x0);
    const auto nyquist = std::sqrt (x.x1);
    const auto half = 0.5 * (dc + nyquist);
    const auto c0 = 0.5 * (std::sqrt (std::max (half * half + x.x2, 0.0)) + half);
    return { c0, 0.5 * (dc - nyquist), -x.x2 / (4.0 * c0) };
}

// The denominator 1 + a1 z^-1 + a2 z^-2 whose poles are the analog pair with
// natural frequency omegaT (radians per sample) and damping zeta, mapped by
// impulse invariance: radius exp(-zeta omegaT), angle omegaT sqrt(1 - zeta^2).
struct PolePair
{
    double a1, a2;
};

PolePair impulseInvariantPoles (double omegaT, double zeta) noexcept
{
    const auto radius = std::exp (-zeta * omegaT);
    const auto angular = zeta < 1.0 ? std::cos (omegaT * std::sqrt (1.0 - zeta * zeta))
                                    : std::cosh (omegaT * std::sqrt (zeta * zeta - 1.0));
    return { -2.0 * radius * angular, radius * radius };
}

//==============================================================================
// The fit's unknowns: B1, B2, A1, A2 of the squared magnitudes |B|^2 and |A|^2
// in the p-basis, B0 and A0 being set by the values at DC.
constexpr size_t fitUnknowns = 4;
using FitVector = std::array<double, fitUnknowns>;
using FitMatrix = std::array<FitVector, fitUnknowns>;

// The normal equations of one pass, n x = r, bordered by one linear
// constraint c.x = v (the fit exact at f0), whose Lagrange multiplier is the
// fifth unknown.
struct FitEquations
{
    FitMatrix n;
    FitVector r, c;
    double v;
};

// Two values: the numerator's unknowns (B1, B2) or the denominator's (A1, A2).
struct Pair
{
    double first, second;
};

// A 2 x 2 block of the normal equations, [[a, b], [c, d]].
struct Block
{
    double a, b, c, d;

    double determinant() const noexcept { return a * d - b * c; }
    Pair times (Pair v) const noexcept { return { a * v.first + b * v.second, c * v.first + d * v.second }; }
    Pair transposeTimes (Pair v) const noexcept { return { a * v.first + c * v.second, b * v.first + d * v.second }; }
    // The inverse times the determinant: no division.
    Block adjugate() const noexcept { return { d, -b, -c, a }; }
    Block times (const Block& o) const noexcept
    {
        return { a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d };
    }
};

// n in 2 x 2 blocks, [[P, Q], [Q^T, R]] (P the numerator's, R the
// denominator's), eliminated with the blocks' adjugates so that the chain of
// dependent steps holds no division: with alpha = det P, the Schur
// complement scaled by it, S = alpha R - Q^T adj(P) Q, and delta = det S,
//   alpha delta x_R = alpha adj(S) (alpha r_R - Q^T adj(P) r_P),
//   alpha delta x_P = delta adj(P) r_P - adj(P) Q adj(S) (alpha r_R - Q^T adj(P) r_P).
// n is symmetric and positive definite (sums of squares plus a pull on the
// diagonal), so both blocks on the way are too and no pivoting is needed.
class BlockElimination
{
public:
    explicit BlockElimination (const FitMatrix& n) noexcept
        : adjugateP (Block { n[0][0], n[0][1], n[1][0], n[1][1] }.adjugate())
        , q { n[0][2], n[0][3], n[1][2], n[1][3] }
        , alpha (n[0][0] * n[1][1] - n[0][1] * n[1][0])
        , adjugatePTimesQ (adjugateP.times (q))
    {
        const auto qTAdjugatePQ = Block { q.a, q.c, q.b, q.d }.times (adjugatePTimesQ);
        const Block schur { alpha * n[2][2] - qTAdjugatePQ.a, alpha * n[2][3] - qTAdjugatePQ.b,
                            alpha * n[3][2] - qTAdjugatePQ.c, alpha * n[3][3] - qTAdjugatePQ.d };
        delta = schur.determinant();
        adjugateSchur = schur.adjugate();
    }

    // Whether both blocks on the way are positive definite (not so for a
    // singular or non-finite system).
    bool positive() const noexcept { return alpha > 0.0 && delta > 0.0; }

    // The scale of every solution: solve gives alpha delta n^-1 rhs.
    double scale() const noexcept { return alpha * delta; }

    FitVector solve (const FitVector& rhs) const noexcept
    {
        const auto h = adjugateP.times (Pair { rhs[0], rhs[1] });
        const auto qTh = q.transposeTimes (h);
        const auto xR = adjugateSchur.times (Pair { alpha * rhs[2] - qTh.first, alpha * rhs[3] - qTh.second });
        const auto back = adjugatePTimesQ.times (xR);
        return { delta * h.first - back.first, delta * h.second - back.second, alpha * xR.first, alpha * xR.second };
    }

private:
    Block adjugateP, q;
    double alpha;
    Block adjugatePTimesQ, adjugateSchur {};
    double delta = 0.0;
};

// With y = n^-1 r and z = n^-1 c (both scaled alike), the constraint's
// multiplier is (c.y - v) / (c.z) and x = y - z times it. False where the
// system is singular or not finite.
bool solveBordered (const FitEquations& e, FitVector& x) noexcept
{
    const BlockElimination elimination (e.n);
    const auto scale = elimination.scale();
    const auto y = elimination.solve (e.r);
    const auto z = elimination.solve (e.c);
    const auto cy = (e.c[0] * y[0] + e.c[1] * y[1]) + (e.c[2] * y[2] + e.c[3] * y[3]);
    const auto cz = (e.c[0] * z[0] + e.c[1] * z[1]) + (e.c[2] * z[2] + e.c[3] * z[3]);

    if (! elimination.positive() || ! (cz > 0.0))
        return false;

    const auto multiplier = (cy - scale * e.v) / cz;
    const auto inverseScale = 1.0 / scale;

    for (size_t i = 0; i < fitUnknowns; ++i)
        x[i] = (y[i] - multiplier * z[i]) * inverseScale;

    return true;
}

// The p-basis from sin (pi f / fs).
PBasis pBasisOfSine (double s) noexcept
{
    const auto p1 = s * s;
    return { 1.0 - p1, p1, 4.0 * (1.0 - p1) * p1 };
}

//==============================================================================
// Where the refinement is blended in, as fractions of the sample rate. Towards
// the Nyquist frequency impulse invariance is left alone: the fit fades out
// over fitFadeWidth up to fitFadeEnd.
constexpr double fitFadeEnd = 0.48, fitFadeWidth = 0.02;
// Shelves and bells low in the band need no help: the fit fades in from
// shelfFitStart, fully in shelfFitWidth above it.
constexpr double shelfFitStart = 0.03, shelfFitWidth = 0.02;
// Only a fitted band that reaches past bandReachStart needs it, fully from
// bandReachWidth above (so never at 88.2 kHz and above, where 20 kHz is below a quarter).
constexpr double bandReachStart = 0.25, bandReachWidth = 0.05;

// The low-pass is fitted up to this many times its cutoff (within the band).
constexpr double lowPassFitSpan = 12.0;
// The geometric points start two octaves below a low-pass's cutoff and three
// below a shelf's or bell's f0.
constexpr double lowPassLowestBelowF0 = 4.0, shelfLowestBelowF0 = 8.0;
// A little pull of each unknown towards the initial design keeps the solve well posed.
constexpr double pullTowardsInitial = 0.01;

double ramp (double x, double start, double width) noexcept { return std::clamp ((x - start) / width, 0.0, 1.0); }

double fitBlend (bool isLowPass, double relativeF0, double relativeFitTop) noexcept
{
    // The fade-out towards Nyquist is measured from its upper end, so that it
    // is exactly 0 from fitFadeEnd on despite rounding.
    const auto belowTop = std::clamp ((fitFadeEnd - relativeF0) / fitFadeWidth, 0.0, 1.0);
    return belowTop * (isLowPass ? 1.0 : ramp (relativeF0, shelfFitStart, shelfFitWidth))
           * ramp (relativeFitTop, bandReachStart, bandReachWidth);
}

// The linear half of the fit's frequencies, from the middle of the fitted band to its top.
double upperFrequency (double middle, double fitTop, size_t i) noexcept
{
    return middle + (fitTop - middle) * (double) i / (double) (FitGrid::numUpperPoints - 1);
}

// The initial design in the fit's unknowns: the p-basis of |B|^2 and |A|^2,
// both divided by |A|^2 at DC (so the fitted A is 1 there).
struct FitStart
{
    SquaredMagnitude numerator; // as designed
    double scale;               // |A|^2 at DC
    FitVector unknowns;
};

FitStart fitStartOf (const BiquadCoefficients& initial) noexcept
{
    const auto scale = (1.0 + initial.a1 + initial.a2) * (1.0 + initial.a1 + initial.a2);
    const auto numerator = squaredMagnitudeOf (initial.b0, initial.b1, initial.b2);
    const auto denominator = squaredMagnitudeOf (1.0, initial.a1, initial.a2);
    return { numerator,
             scale,
             { numerator.x1 / scale, numerator.x2 / scale, denominator.x1 / scale, denominator.x2 / scale } };
}

// The fit's frequencies, their p-bases and the prototype there: geometric
// from low in the band towards its middle, for a shelf or bell also around
// f0, then linear from the middle to the top. Those that move with f0 come
// first and get their bases all at once, the others come from the grid.
void placeFitPoints (FitPoints& points, bool isLowPass, double f0, double fitTop, const FitGrid& grid,
                     const PrototypeTarget& targetAt) noexcept
{
    auto& frequencies = points.target; // until the targets replace them
    points.count = 0;
    const auto addPoint = [&] (double f) { frequencies[points.count++] = f; };

    const auto bandTop = grid.bandTop;
    const auto low =
        isLowPass ? std::min (fitTop, f0) / lowPassLowestBelowF0 : std::min (bandTop, f0) / shelfLowestBelowF0;
    const auto middle = fitTop / 2.0;
    const auto ratio = low < middle ? std::pow (middle / low, 1.0 / (double) FitPoints::numGeometric) : 1.0;

    auto geometric = low;

    for (size_t i = 0; i < FitPoints::numGeometric; ++i, geometric *= ratio)
        addPoint (geometric);

    // Half an octave, a quarter and an octave either side of f0: 2^(+-1/4), 2^(+-1/2), 2^(+-1).
    if (! isLowPass)
        for (const auto factor : { 0.5, 0.70710678118654752440, 0.84089641525371454303, 1.18920711500272106672,
                                   1.41421356237309504880, 2.0 })
            addPoint (std::min (fitTop, f0 * factor));

    const auto upperFromGrid = fitTop == bandTop;
    const auto numMoving = points.count + (upperFromGrid ? 0 : FitPoints::numUpper);

    for (size_t i = 0; i < FitPoints::numUpper; ++i)
        addPoint (upperFromGrid ? grid.upperFrequencies[i] : upperFrequency (middle, fitTop, i));

    points.padToWholeRegisters();
    onPathInUse ([&] (auto path)
                 { completeFitPoints<decltype (path)> (points, numMoving, grid.sampleRate, targetAt); });

    // After the bases of the moving points, which run on to a whole register.
    if (upperFromGrid)
    {
        for (size_t i = 0; i < FitPoints::numUpper; ++i)
        {
            const auto& p = grid.upperBases[i];
            points.p0[numMoving + i] = p.p0;
            points.p1[numMoving + i] = p.p1;
            points.p2[numMoving + i] = p.p2;
        }
    }
}

// The equations of one pass from its sums: the normal equations, pulled
// towards the start, and the constraint that the fit is exact at f0.
FitEquations fitEquations (const FitSums& sums, const FitVector& start, const FitVector& constraint,
                           double constraintValue) noexcept
{
    FitEquations e;

    for (size_t k = 0; k < numFitSums; ++k)
    {
        const auto row = fitSumFirst[k], column = fitSumSecond[k];

        if (column == fitUnknowns)
            e.r[row] = sums[k];
        else
            e.n[row][column] = e.n[column][row] = sums[k];
    }

    for (size_t i = 0; i < fitUnknowns; ++i)
    {
        e.n[i][i] += pullTowardsInitial;
        e.r[i] += pullTowardsInitial * start[i];
    }

    e.c = constraint;
    e.v = constraintValue;
    return e;
}
} // namespace

void FitPoints::padToWholeRegisters() noexcept
{
    for (paddedCount = count; paddedCount % widestLaneCount != 0; ++paddedCount)
    {
        p0[paddedCount] = 1.0;
        p1[paddedCount] = p2[paddedCount] = 0.0;
        target[paddedCount] = 0.0;
    }
}

PBasis pBasisAt (double f, double fs) noexcept { return pBasisOfSine (std::sin (pi * f / fs)); }

FitGrid::FitGrid (double fs) noexcept
    : sampleRate (fs)
    , bandTop (std::min (highestDesignedFraction * fs, audibleBandTop))
{
    for (size_t i = 0; i < numUpperPoints; ++i)
    {
        upperFrequencies[i] = upperFrequency (bandTop / 2.0, bandTop, i);
        upperBases[i] = pBasisAt (upperFrequencies[i], fs);
    }
}

//==============================================================================
double analogTarget (FilterShape shape, double f0, double q, double a, double f) noexcept
{
    return PrototypeTarget (shape, f0, q, a) (f);
}

namespace
{
// factorMagnitude, here where the refinement can have both of its factors
// worked out side by side.
std::optional<QuadraticCoefficients> minimumPhaseFactor (double x0, double x1, double x2, bool allowUnitCircle) noexcept
{
    if (! (x0 > 0.0) || ! (x1 >= 0.0 || allowUnitCircle))
        return std::nullopt;

    x1 = std::max (x1, 0.0);
    const auto half = 0.5 * (std::sqrt (x0) + std::sqrt (x1));

    if (! (half * half + x2 >= 0.0))
        return std::nullopt;

    const auto c = spectralFactor ({ x0, x1, x2 });

    if (allowUnitCircle)
        return c;

    // Both roots within maxRadius, tested without dividing by c0 (> 0) or
    // taking a root: a complex pair has radius sqrt (c2 / c0); real roots
    // reach (|c1| + sqrt (discriminant)) / (2 c0).
    constexpr double maxRadius = 0.999;
    const auto discriminant = c.c1 * c.c1 - 4.0 * c.c0 * c.c2;
    const auto margin = 2.0 * maxRadius * c.c0 - std::abs (c.c1);
    const auto inside =
        discriminant < 0.0 ? c.c2 < maxRadius * maxRadius * c.c0 : margin > 0.0 && discriminant < margin * margin;

    if (! inside)
        return std::nullopt;

    return c;
}

// The refinement of an initial design towards its prototype in steps, so
// that several can run side by side (matchedDesigns): prepare places the
// fit's points and its constraint at f0; each of the two passes weighs each
// point's error by 1 / (target |A|^2) with A as it stands (the initial
// design's, then the first pass's, so that the second minimises the relative
// error) and solves; `solved` blends the result in and factors it. The
// result is the initial design where the fit is not blended in, a solve is
// singular or a factor fails.
class Refinement
{
public:
    void prepare (FilterShape shape, double f0, const PrototypeTarget& targetAt, const PBasis& atF0,
                  const FitGrid& grid, const BiquadCoefficients& initialDesign) noexcept
    {
        const auto fs = grid.sampleRate;
        initial = initialDesign;
        isLowPass = shape == FilterShape::lowPass;
        const auto fitTop = isLowPass ? std::min (lowPassFitSpan * f0, grid.bandTop) : grid.bandTop;
        blend = fitBlend (isLowPass, f0 / fs, fitTop / fs);
        solving = blend > 0.0;

        if (! solving)
            return;

        dcTarget = targetAt (0.0);
        placeFitPoints (points, isLowPass, f0, fitTop, grid, targetAt);
        start = fitStartOf (initial);
        unknowns = start.unknowns;
        const auto targetAtF0 = targetAt (f0);
        constraint = { atF0.p1, atF0.p2, -targetAtF0 * atF0.p1, -targetAtF0 * atF0.p2 };
        constraintValue = (targetAtF0 - dcTarget) * atF0.p0;
    }

    void pass() noexcept
    {
        if (! solving)
            return;

        FitSums sums;
        onPathInUse ([&] (auto path)
                     { accumulateFitSums<decltype (path)> (points, dcTarget, unknowns[2], unknowns[3], sums); });
        solving = solveBordered (fitEquations (sums, start.unknowns, constraint, constraintValue), unknowns);
    }

    // Both passes and the result, for a refinement on its own.
    BiquadCoefficients refined() noexcept
    {
        pass();
        pass();
        return solved();
    }

    BiquadCoefficients solved() const noexcept
    {
        if (! solving)
            return initial;

        const auto mix = [this] (double from, double to) { return (1.0 - blend) * from + blend * to; };
        const auto& s = start.unknowns;
        const auto& u = unknowns;
        const auto numerator = minimumPhaseFactor (mix (start.numerator.x0 / start.scale, dcTarget), mix (s[0], u[0]),
                                                   mix (s[1], u[1]), isLowPass);
        const auto denominator = minimumPhaseFactor (1.0, mix (s[2], u[2]), mix (s[3], u[3]), false);

        if (! numerator || ! denominator)
            return initial;

        const auto inverseD0 = 1.0 / denominator->c0;
        return { numerator->c0 * inverseD0, numerator->c1 * inverseD0, numerator->c2 * inverseD0,
                 denominator->c1 * inverseD0, denominator->c2 * inverseD0 };
    }

private:
    BiquadCoefficients initial;
    bool isLowPass = false, solving = false;
    double blend = 0.0, dcTarget = 1.0, constraintValue = 0.0;
    // Set by prepare where the fit is blended in.
    FitPoints points;
    FitStart start;
    FitVector constraint, unknowns;
};

// The matched design matches the prototype at f0, or at these fractions of
// the sample rate where f0 lies higher.
constexpr double shelfMatchLimit = 0.2, bellMatchLimit = 0.45;

// initialMatchedDesign with the prototype's gain factor and target given, the
// frequency it matched at and the basis there.
BiquadCoefficients initialMatchedDesignFor (FilterShape shape, double f0, double q, double a,
                                            const PrototypeTarget& targetAt, double fs, double& matchAt,
                                            PBasis& atMatch) noexcept
{
    auto omega = 2.0 * pi * f0;
    auto zeta = 1.0 / (2.0 * q);

    if (shape == FilterShape::lowShelf)
        omega /= std::sqrt (a);
    else if (shape == FilterShape::highShelf)
        omega *= std::sqrt (a);
    else
        zeta /= a;

    const auto poles = impulseInvariantPoles (omega / fs, zeta);
    const auto denominator = squaredMagnitudeOf (1.0, poles.a1, poles.a2);

    matchAt = std::min (f0, (shape == FilterShape::bell ? bellMatchLimit : shelfMatchLimit) * fs);
    const auto& p = atMatch = pBasisAt (matchAt, fs);
    const auto dc = targetAt (0.0) * denominator.x0;
    const auto nyquist = targetAt (0.5 * fs) * denominator.x1;
    const auto middle = (targetAt (matchAt) * denominator.at (p) - dc * p.p0 - nyquist * p.p1) / p.p2;
    const auto b = spectralFactor ({ dc, nyquist, middle });
    return { b.c0, b.c1, b.c2, poles.a1, poles.a2 };
}

// A bell set above the Nyquist frequency is designed just below it.
double designedF0 (FilterShape shape, double f0, double fs) noexcept
{
    return shape == FilterShape::bell ? belowNyquist (f0, fs) : f0;
}
} // namespace

BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, double fs,
                                       const BiquadCoefficients& initial) noexcept
{
    return refineMagnitudeFit (shape, f0, q, gainDb, FitGrid (fs), initial);
}

BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid,
                                       const BiquadCoefficients& initial) noexcept
{
    Refinement refinement;
    refinement.prepare (shape, f0, PrototypeTarget (shape, f0, q, prototypeGainFactor (gainDb)),
                        pBasisAt (f0, grid.sampleRate), grid, initial);
    return refinement.refined();
}

std::optional<QuadraticCoefficients> factorMagnitude (double x0, double x1, double x2, bool allowUnitCircle) noexcept
{
    return minimumPhaseFactor (x0, x1, x2, allowUnitCircle);
}

SvfCoefficients toSvf (const BiquadCoefficients& bq) noexcept
{
    // g^2 is DC over Nyquist and k g = 2 (1 - a2) / c: no division waits
    // for the square root.
    const auto inverseC = 1.0 / (1.0 - bq.a1 + bq.a2);
    const auto dcOverNyquist = (1.0 + bq.a1 + bq.a2) * inverseC;
    const auto gSquared = std::max (1.0e-30, dcOverNyquist);
    const auto g = std::sqrt (gSquared);
    const auto kg = 2.0 * (1.0 - bq.a2) * inverseC;

    SvfCoefficients svf;
    svf.a1 = 1.0 / (kg + gSquared + 1.0);
    svf.a2 = g * svf.a1;
    svf.a3 = g * svf.a2;
    svf.m0 = (bq.b0 - bq.b1 + bq.b2) * inverseC;
    svf.m1 = (2.0 * (bq.b0 - bq.b2) * inverseC - svf.m0 * kg) / gSquared * g;
    svf.m2 = (bq.b0 + bq.b1 + bq.b2) * inverseC / dcOverNyquist - svf.m0;
    svf.bypass = false;
    return svf;
}

//==============================================================================
BiquadCoefficients highPassDesign (double f, double fs) noexcept
{
    const auto cutoff = belowNyquist (f, fs);
    const auto poles = impulseInvariantPoles (2.0 * pi * cutoff / fs, butterworthQ);
    const auto p = pBasisAt (cutoff, fs);
    const auto denominatorAtCutoff = std::sqrt (squaredMagnitudeOf (1.0, poles.a1, poles.a2).at (p));

    // The double zero at DC has magnitude 4 sin^2 (pi f/fs) = 4 p1 at f.
    const auto b0 = denominatorAtCutoff * butterworthQ / (4.0 * p.p1);
    return { b0, -2.0 * b0, b0, poles.a1, poles.a2 };
}

namespace
{
// initialLowPassDesign at a cutoff already held below Nyquist, with the basis
// there, which the refinement shares.
BiquadCoefficients initialLowPassDesignAt (double cutoff, const PBasis& p, double fs) noexcept
{
    const auto poles = impulseInvariantPoles (2.0 * pi * cutoff / fs, butterworthQ);
    const auto denominator = squaredMagnitudeOf (1.0, poles.a1, poles.a2);
    const auto nyquist = std::max (0.0, (0.5 * denominator.at (p) - denominator.x0 * p.p0) / p.p1);
    const auto b = spectralFactor ({ denominator.x0, nyquist, 0.0 });
    return { b.c0, b.c1, 0.0, poles.a1, poles.a2 };
}
} // namespace

BiquadCoefficients initialLowPassDesign (double f, double fs) noexcept
{
    const auto cutoff = belowNyquist (f, fs);
    return initialLowPassDesignAt (cutoff, pBasisAt (cutoff, fs), fs);
}

BiquadCoefficients lowPassDesign (double f, double fs) noexcept { return lowPassDesign (f, FitGrid (fs)); }

BiquadCoefficients lowPassDesign (double f, const FitGrid& grid) noexcept
{
    const auto fs = grid.sampleRate;
    const auto cutoff = belowNyquist (f, fs);
    const auto atCutoff = pBasisAt (cutoff, fs);
    Refinement refinement;
    refinement.prepare (FilterShape::lowPass, cutoff, PrototypeTarget (FilterShape::lowPass, cutoff, butterworthQ, 1.0),
                        atCutoff, grid, initialLowPassDesignAt (cutoff, atCutoff, fs));
    return refinement.refined();
}

BiquadCoefficients initialMatchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept
{
    f0 = designedF0 (shape, f0, fs);
    const auto a = prototypeGainFactor (gainDb);
    double matchAt;
    PBasis atMatch;
    return initialMatchedDesignFor (shape, f0, q, a, PrototypeTarget (shape, f0, q, a), fs, matchAt, atMatch);
}

BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept
{
    return matchedDesign (shape, f0, q, gainDb, FitGrid (fs));
}

namespace
{
// A matched design's first steps: its initial design and the refinement's
// points. A cut is prepared as the boost of the same size (see finish). Above
// the Nyquist frequency a bell is held below it, where the refinement is not
// blended in: refining at the held f0 changes nothing.
void prepareMatchedDesign (const MatchedDesignRequest& r, const FitGrid& grid, Refinement& refinement) noexcept
{
    const auto fs = grid.sampleRate;
    const auto f0 = designedF0 (r.shape, r.f0, fs);
    const auto a = prototypeGainFactor (std::abs (r.gainDb));
    const PrototypeTarget targetAt (r.shape, f0, r.q, a);
    double matchAt;
    PBasis atMatch;
    const auto initial = initialMatchedDesignFor (r.shape, f0, r.q, a, targetAt, fs, matchAt, atMatch);
    refinement.prepare (r.shape, f0, targetAt, matchAt == f0 ? atMatch : pBasisAt (f0, fs), grid, initial);
}

// The boost as solved, or for a cut its exact inverse (numerator and
// denominator exchanged).
BiquadCoefficients finishMatchedDesign (const MatchedDesignRequest& r, const BiquadCoefficients& boost) noexcept
{
    if (r.gainDb > 0.0)
        return boost;

    const auto inverseB0 = 1.0 / boost.b0;
    return { inverseB0, boost.a1 * inverseB0, boost.a2 * inverseB0, boost.b1 * inverseB0, boost.b2 * inverseB0 };
}
} // namespace

BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid) noexcept
{
    if (gainDb == 0.0)
        return {};

    const MatchedDesignRequest request { shape, f0, q, gainDb };
    Refinement refinement;
    prepareMatchedDesign (request, grid, refinement);
    return finishMatchedDesign (request, refinement.refined());
}

void matchedDesigns (const MatchedDesignRequest* requests, size_t count, const FitGrid& grid,
                     BiquadCoefficients* designs) noexcept
{
    constexpr size_t sideBySide = 4;

    for (size_t first = 0; first < count; first += sideBySide)
    {
        std::array<Refinement, sideBySide> refinements;
        const auto end = std::min (count, first + sideBySide);
        const auto designed = [&] (size_t k) { return requests[k].gainDb != 0.0; };

        // Each step for every design before the next step, so that the
        // designs' chains of dependent steps run side by side.
        for (auto k = first; k < end; ++k)
            if (designed (k))
                prepareMatchedDesign (requests[k], grid, refinements[k - first]);

        for (int pass = 0; pass < 2; ++pass)
            for (auto k = first; k < end; ++k)
                if (designed (k))
                    refinements[k - first].pass();

        for (auto k = first; k < end; ++k)
            designs[k] = designed (k) ? finishMatchedDesign (requests[k], refinements[k - first].solved())
                                      : BiquadCoefficients {};
    }
}

double magnitudeDb (const BiquadCoefficients& bq, double f, double fs) noexcept
{
    const auto z = std::polar (1.0, -2.0 * pi * f / fs);
    const auto response = (bq.b0 + z * (bq.b1 + z * bq.b2)) / (1.0 + z * (bq.a1 + z * bq.a2));
    return gainToDecibels (std::abs (response));
}
} // namespace tinrack
