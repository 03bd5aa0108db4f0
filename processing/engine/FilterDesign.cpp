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
// the band, so a pass filter or a bell set there is held just below it.
double belowNyquist (double f, double fs) noexcept { return std::min (f, 0.49 * fs); }

double ramp (double x, double start, double width) noexcept { return std::clamp ((x - start) / width, 0.0, 1.0); }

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
// The normal equations of the fit: four unknowns (B1, B2, A1, A2), the Lagrange
// multiplier of the constraint at f0, and the right-hand side.
constexpr size_t fitUnknowns = 5;
using FitSystem = std::array<std::array<double, fitUnknowns + 1>, fitUnknowns>;
using FitSolution = std::array<double, fitUnknowns>;

// Gaussian elimination with partial pivoting (on a tie the upper row stays)
// and back substitution; false on a zero pivot. Each pivot is inverted once,
// so that the divisions stay off the chain of dependent steps.
bool solveInPlace (FitSystem& m, FitSolution& u) noexcept
{
    FitSolution inversePivots;

    for (size_t col = 0; col < fitUnknowns; ++col)
    {
        auto pivot = col;

        for (auto row = col + 1; row < fitUnknowns; ++row)
            if (std::abs (m[row][col]) > std::abs (m[pivot][col]))
                pivot = row;

        std::swap (m[col], m[pivot]);

        if (m[col][col] == 0.0)
            return false;

        inversePivots[col] = 1.0 / m[col][col];

        for (auto row = col + 1; row < fitUnknowns; ++row)
        {
            const auto factor = m[row][col] * inversePivots[col];

            for (auto k = col; k <= fitUnknowns; ++k)
                m[row][k] -= factor * m[col][k];
        }
    }

    for (auto row = fitUnknowns; row-- > 0;)
    {
        auto sum = m[row][fitUnknowns];

        for (auto k = row + 1; k < fitUnknowns; ++k)
            sum -= m[row][k] * u[k];

        u[row] = sum * inversePivots[row];
    }

    return true;
}

// analogTarget with what depends on the prototype alone worked out once, so
// that each frequency of a design costs a single division.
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

    double operator() (double f) const noexcept
    {
        const auto x = f * inverseF0;
        const auto s = x * x;
        const auto d = (1.0 - s) * (1.0 - s);

        switch (shape)
        {
            case FilterShape::lowShelf:
            case FilterShape::highShelf:
            {
                const auto shelfDamping = a * s * inverseQSquared;
                const auto low = (a - s) * (a - s) + shelfDamping;
                const auto high = (1.0 - a * s) * (1.0 - a * s) + shelfDamping;
                return shape == FilterShape::lowShelf ? a * a * low / high : a * a * high / low;
            }
            case FilterShape::bell:
            {
                const auto boost = x * boostPerX;
                const auto damping = x * dampingPerX;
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

struct FitPoint
{
    PBasis p;
    double target, denominator;
};

constexpr size_t maxFitPoints = 18;

// The p-basis from sin (pi f / fs).
PBasis pBasisOfSine (double s) noexcept
{
    const auto p1 = s * s;
    return { 1.0 - p1, p1, 4.0 * (1.0 - p1) * p1 };
}

// pBasisAt for frequencies up to the Nyquist frequency, a path's register at
// a time (sinesOfFrequenciesInPlace).
constexpr size_t maxBatchOfBases = 24; // the 18 points and f0, and room for a last whole vector
static_assert (maxBatchOfBases >= maxFitPoints + 1 + 3);

void pBasesUpToNyquist (const double* frequencies, size_t count, double fs, PBasis* bases) noexcept
{
    count = std::min (count, maxBatchOfBases - 3);
    alignas (32) std::array<double, maxBatchOfBases> values {};
    std::copy_n (frequencies, count, values.begin());

    onPathInUse ([&] (auto path) { sinesOfFrequenciesInPlace<decltype (path)> (values.data(), count, fs); });

    for (size_t i = 0; i < count; ++i)
    {
        bases[i] = pBasisOfSine (values[i]);
    }
}

// The linear half of the fit's frequencies, from the middle of the fitted band to its top.
double upperFrequency (double middle, double fitTop, size_t i) noexcept
{
    return middle + (fitTop - middle) * (double) i / 5.0;
}
} // namespace

PBasis pBasisAt (double f, double fs) noexcept { return pBasisOfSine (std::sin (pi * f / fs)); }

FitGrid::FitGrid (double fs) noexcept
    : sampleRate (fs)
    , bandTop (std::min (0.49 * fs, 20000.0))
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

BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, double fs,
                                       const BiquadCoefficients& initial) noexcept
{
    return refineMagnitudeFit (shape, f0, q, gainDb, FitGrid (fs), initial);
}

BiquadCoefficients refineMagnitudeFit (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid,
                                       const BiquadCoefficients& initial) noexcept
{
    const auto fs = grid.sampleRate;
    const auto isLowPass = shape == FilterShape::lowPass;
    const auto bandTop = grid.bandTop;
    const auto relative = f0 / fs;
    const auto fitTop = isLowPass ? std::min (12.0 * f0, bandTop) : bandTop;

    // The fade-out towards Nyquist is measured from its upper end, so that it
    // is exactly 0 from 48 % of the sample rate on despite rounding.
    const auto belowTop = std::clamp ((0.48 - relative) / 0.02, 0.0, 1.0);
    const auto blend = belowTop * (isLowPass ? 1.0 : ramp (relative, 0.03, 0.02)) * ramp (fitTop / fs, 0.25, 0.05);

    if (blend <= 0.0)
        return initial;

    const auto k = (1.0 + initial.a1 + initial.a2) * (1.0 + initial.a1 + initial.a2);
    const auto numeratorInitial = squaredMagnitudeOf (initial.b0, initial.b1, initial.b2);
    const auto denominatorInitial = squaredMagnitudeOf (1.0, initial.a1, initial.a2);
    const std::array<double, 4> start { numeratorInitial.x1 / k, numeratorInitial.x2 / k, denominatorInitial.x1 / k,
                                        denominatorInitial.x2 / k };

    const auto a = prototypeGainFactor (gainDb);
    const PrototypeTarget targetAt (shape, f0, q, a);
    const auto dcTarget = targetAt (0.0);

    // The fit's frequencies, f0 last; those that move with f0 get their bases
    // all at once below, the others come from the grid.
    std::array<double, maxFitPoints + 1> frequencies;
    std::array<PBasis, maxFitPoints + 1> bases;
    std::array<double, maxFitPoints + 1> moving;
    std::array<size_t, maxFitPoints + 1> movingIndex;
    size_t numPoints = 0, numMoving = 0;

    const auto addFixedPoint = [&] (double f, const PBasis& p)
    {
        frequencies[numPoints] = f;
        bases[numPoints++] = p;
    };
    const auto addPoint = [&] (double f)
    {
        movingIndex[numMoving] = numPoints;
        moving[numMoving++] = f;
        frequencies[numPoints++] = f;
    };

    // Geometric from low in the band towards its middle, then linear to its top.
    const auto low = isLowPass ? std::min (fitTop, f0) / 4.0 : std::min (bandTop, f0) / 8.0;
    const auto middle = fitTop / 2.0;
    const auto ratio = low < middle ? std::pow (middle / low, 1.0 / 6.0) : 1.0;

    auto geometric = low;

    for (int i = 0; i < 6; ++i, geometric *= ratio)
        addPoint (geometric);

    for (size_t i = 0; i < FitGrid::numUpperPoints; ++i)
    {
        if (fitTop == bandTop)
            addFixedPoint (grid.upperFrequencies[i], grid.upperBases[i]);
        else
            addPoint (upperFrequency (middle, fitTop, i));
    }

    // Half an octave, a quarter and an octave either side of f0: 2^(+-1/4), 2^(+-1/2), 2^(+-1).
    if (! isLowPass)
        for (const auto factor : { 0.5, 0.70710678118654752440, 0.84089641525371454303, 1.18920711500272106672,
                                   1.41421356237309504880, 2.0 })
            addPoint (std::min (fitTop, f0 * factor));

    addPoint (f0);
    --numPoints; // f0 is the constraint's, not a point of the sums

    std::array<PBasis, maxFitPoints + 1> movingBases;
    pBasesUpToNyquist (moving.data(), numMoving, fs, movingBases.data());

    for (size_t i = 0; i < numMoving; ++i)
        bases[movingIndex[i]] = movingBases[i];

    std::array<FitPoint, maxFitPoints> points;

    for (size_t i = 0; i < numPoints; ++i)
    {
        const auto& p = bases[i];
        points[i] = { p, targetAt (frequencies[i]), p.p0 + start[2] * p.p1 + start[3] * p.p2 };
    }

    const auto s = bases[numPoints];
    const auto targetAtF0 = targetAt (f0);
    const std::array<double, 4> constraint { s.p1, s.p2, -targetAtF0 * s.p1, -targetAtF0 * s.p2 };
    FitSolution u {};

    for (int pass = 0; pass < 2; ++pass)
    {
        // Each point's weighted row: four unknowns, then the right-hand side.
        std::array<std::array<double, fitUnknowns>, maxFitPoints> rows;

        for (size_t i = 0; i < numPoints; ++i)
        {
            const auto& point = points[i];
            const auto w = 1.0 / (point.target * point.denominator);
            rows[i] = { point.p.p1 * w, point.p.p2 * w, -point.target * point.p.p1 * w, -point.target * point.p.p2 * w,
                        (point.target - dcTarget) * point.p.p0 * w };
        }

        // The upper triangle's entries and the right-hand side, as pairs of
        // row elements whose products are summed, all at once over the points.
        constexpr size_t numSums = 14;
        constexpr std::array<size_t, numSums> first { 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3 };
        constexpr std::array<size_t, numSums> second { 0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 4 };
        std::array<double, numSums> sums {};

        for (size_t i = 0; i < numPoints; ++i)
            for (size_t entry = 0; entry < numSums; ++entry)
                sums[entry] += rows[i][first[entry]] * rows[i][second[entry]];

        FitSystem m;

        for (size_t entry = 0; entry < numSums; ++entry)
        {
            const auto column = second[entry] == 4 ? fitUnknowns : second[entry];
            m[first[entry]][column] = sums[entry];

            if (column < 4)
                m[column][first[entry]] = sums[entry];
        }

        // A little pull towards the initial design keeps the solve well posed.
        for (size_t r = 0; r < 4; ++r)
        {
            m[r][r] += 0.01;
            m[r][fitUnknowns] += 0.01 * start[r];
            m[r][4] = m[4][r] = constraint[r];
        }

        m[4][4] = 0.0;
        m[4][fitUnknowns] = (targetAtF0 - dcTarget) * s.p0;

        if (! solveInPlace (m, u))
            return initial;

        for (size_t i = 0; i < numPoints; ++i)
            points[i].denominator = points[i].p.p0 + u[2] * points[i].p.p1 + u[3] * points[i].p.p2;
    }

    const auto mix = [blend] (double from, double to) { return (1.0 - blend) * from + blend * to; };
    const auto numerator = factorMagnitude (mix (numeratorInitial.x0 / k, dcTarget), mix (start[0], u[0]),
                                            mix (start[1], u[1]), isLowPass);
    const auto denominator = factorMagnitude (1.0, mix (start[2], u[2]), mix (start[3], u[3]), false);

    if (! numerator || ! denominator)
        return initial;

    const auto d0 = denominator->c0;
    return { numerator->c0 / d0, numerator->c1 / d0, numerator->c2 / d0, denominator->c1 / d0, denominator->c2 / d0 };
}

std::optional<QuadraticCoefficients> factorMagnitude (double x0, double x1, double x2, bool allowUnitCircle) noexcept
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

    constexpr double maxRadius = 0.999;
    const auto m = c.c2 / c.c0;
    const auto l = c.c1 / c.c0;
    const auto q = l * l - 4.0 * m;
    const auto inside = q < 0.0 ? std::sqrt (m) < maxRadius : 0.5 * (std::abs (l) + std::sqrt (q)) < maxRadius;

    if (! inside)
        return std::nullopt;

    return c;
}

SvfCoefficients toSvf (const BiquadCoefficients& bq) noexcept
{
    const auto c = 1.0 - bq.a1 + bq.a2;
    const auto dcOverNyquist = (1.0 + bq.a1 + bq.a2) / c;
    const auto g = std::sqrt (std::max (1.0e-30, dcOverNyquist));
    const auto k = 2.0 * (1.0 - bq.a2) / (g * c);

    SvfCoefficients svf;
    svf.a1 = 1.0 / ((k + g) * g + 1.0);
    svf.a2 = g * svf.a1;
    svf.a3 = g * svf.a2;
    svf.m0 = (bq.b0 - bq.b1 + bq.b2) / c;
    svf.m1 = (2.0 * (bq.b0 - bq.b2) / c - svf.m0 * g * k) / g;
    svf.m2 = (bq.b0 + bq.b1 + bq.b2) / c / dcOverNyquist - svf.m0;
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

BiquadCoefficients initialLowPassDesign (double f, double fs) noexcept
{
    const auto cutoff = belowNyquist (f, fs);
    const auto poles = impulseInvariantPoles (2.0 * pi * cutoff / fs, butterworthQ);
    const auto denominator = squaredMagnitudeOf (1.0, poles.a1, poles.a2);
    const auto p = pBasisAt (cutoff, fs);
    const auto nyquist = std::max (0.0, (0.5 * denominator.at (p) - denominator.x0 * p.p0) / p.p1);
    const auto b = spectralFactor ({ denominator.x0, nyquist, 0.0 });
    return { b.c0, b.c1, 0.0, poles.a1, poles.a2 };
}

BiquadCoefficients lowPassDesign (double f, double fs) noexcept { return lowPassDesign (f, FitGrid (fs)); }

BiquadCoefficients lowPassDesign (double f, const FitGrid& grid) noexcept
{
    const auto cutoff = belowNyquist (f, grid.sampleRate);
    return refineMagnitudeFit (FilterShape::lowPass, cutoff, butterworthQ, 0.0, grid,
                               initialLowPassDesign (cutoff, grid.sampleRate));
}

BiquadCoefficients initialMatchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept
{
    if (shape == FilterShape::bell)
        f0 = belowNyquist (f0, fs);

    const auto a = prototypeGainFactor (gainDb);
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

    const auto matchAt = std::min (f0, (shape == FilterShape::bell ? 0.45 : 0.2) * fs);
    const auto p = pBasisAt (matchAt, fs);
    const PrototypeTarget targetAt (shape, f0, q, a);
    const auto dc = targetAt (0.0) * denominator.x0;
    const auto nyquist = targetAt (0.5 * fs) * denominator.x1;
    const auto middle = (targetAt (matchAt) * denominator.at (p) - dc * p.p0 - nyquist * p.p1) / p.p2;
    const auto b = spectralFactor ({ dc, nyquist, middle });
    return { b.c0, b.c1, b.c2, poles.a1, poles.a2 };
}

BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, double fs) noexcept
{
    return matchedDesign (shape, f0, q, gainDb, FitGrid (fs));
}

BiquadCoefficients matchedDesign (FilterShape shape, double f0, double q, double gainDb, const FitGrid& grid) noexcept
{
    if (gainDb == 0.0)
        return {};

    if (gainDb < 0.0)
    {
        const auto boost = matchedDesign (shape, f0, q, -gainDb, grid);
        return { 1.0 / boost.b0, boost.a1 / boost.b0, boost.a2 / boost.b0, boost.b1 / boost.b0, boost.b2 / boost.b0 };
    }

    return refineMagnitudeFit (shape, f0, q, gainDb, grid,
                               initialMatchedDesign (shape, f0, q, gainDb, grid.sampleRate));
}

double magnitudeDb (const BiquadCoefficients& bq, double f, double fs) noexcept
{
    const auto z = std::polar (1.0, -2.0 * pi * f / fs);
    const auto response = (bq.b0 + z * (bq.b1 + z * bq.b2)) / (1.0 + z * (bq.a1 + z * bq.a2));
    return gainToDecibels (std::abs (response));
}
} // namespace tinrack
