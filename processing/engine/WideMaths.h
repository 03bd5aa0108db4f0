#pragma once

#include "CpuPaths.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tinrack
{
// The lane operations of Doubles (Vectors.h) on one plain double, so that a
// function written once over the sample type also runs on a single value.
inline double select (bool condition, double whereSet, double otherwise) noexcept
{
    return condition ? whereSet : otherwise;
}

inline double absolute (double x) noexcept { return std::abs (x); }
inline double withSignOf (double magnitude, double sign) noexcept { return std::copysign (magnitude, sign); }
inline double maximum (double a, double b) noexcept { return a < b ? b : a; }
inline double minimum (double a, double b) noexcept { return b < a ? b : a; }

// e^x and ln x for arrays of values, as many at a time as a path's widest
// register holds, within a few units in the last place of the library's
// std::exp and std::log, for the detectors that need one per sample. Every
// lane does the same operations in the same order, so all paths give the same
// bits. Arguments of the exponential beyond +-700 are taken as +-700 (e^700 is
// 1e304); the logarithm wants positive, finite, normal numbers.

// e^x of each value in place; count must be a multiple of the path's widest
// register (widestLaneCount always is).
template <typename Path>
void exponentialsInPlace (double* values, size_t count) noexcept;

// ln x of each value in place, count as above.
template <typename Path>
void logarithmsInPlace (double* values, size_t count) noexcept;

namespace widemaths
{
// Integral values below 2^52 in magnitude, exactly, as they stand in a
// double's low bits after 2^52 is added: no lane-wise conversion instruction
// is needed.
constexpr double twoTo52 = 4503599627370496.0;

// One register of values (the Doubles of Vectors.h), in place.
template <typename Doubles>
void exponential (Doubles& x) noexcept
{
    // e^x = 2^k e^r with k the nearest integer to x / ln 2 and |r| <= ln 2 / 2;
    // ln 2 in two parts so that k ln 2 is subtracted exactly.
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    const Doubles lowest (-700.0), highest (700.0);

    x = select (x < lowest, lowest, x);
    x = select (x > highest, highest, x);

    // Adding and taking away 1.5 2^52 rounds to the nearest integer, ties to even.
    constexpr double roundingShift = 1.5 * twoTo52;
    const Doubles k = (x * log2e + roundingShift) - roundingShift;
    const Doubles r = (x - k * ln2High) - k * ln2Low;

    // The Taylor series to r^13, whose remainder stays below 1e-17 here.
    constexpr double inverseFactorials[] = { 1.0 / 6227020800.0,
                                             1.0 / 479001600.0,
                                             1.0 / 39916800.0,
                                             1.0 / 3628800.0,
                                             1.0 / 362880.0,
                                             1.0 / 40320.0,
                                             1.0 / 5040.0,
                                             1.0 / 720.0,
                                             1.0 / 120.0,
                                             1.0 / 24.0,
                                             1.0 / 6.0,
                                             0.5,
                                             1.0,
                                             1.0 };
    Doubles series (inverseFactorials[0]);

    for (size_t i = 1; i < std::size (inverseFactorials); ++i)
        series = series * r + inverseFactorials[i];

    // 2^k built in the exponent field: k + 1023 sits in the low bits of
    // k + 1023 + 2^52, and 52 places up it is the exponent.
    const Doubles biasedK = k + (twoTo52 + 1023.0);
    x = series * biasedK.bitsShiftedUp (52);
}

template <typename Doubles>
void logarithm (Doubles& x) noexcept
{
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double sqrt2 = 1.41421356237309504880;

    // x = 2^e m with m in [1, 2), then m halved above sqrt 2 so that ln m is small.
    const Doubles biasedExponent = (x.bitsShiftedDown (52) | Doubles (twoTo52)) - twoTo52;
    Doubles e = biasedExponent - 1023.0;
    Doubles m = (x & Doubles::ofBits (0x000fffffffffffffULL)) | Doubles::ofBits (0x3ff0000000000000ULL);
    const auto high = m > sqrt2;
    m = select (high, m * 0.5, m);
    e = e + select (high, Doubles (1.0), Doubles (0.0));

    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: the odd series
    // 2 (s + s^3/3 + ... + s^23/23), whose remainder stays below 1e-18.
    const Doubles s = (m - 1.0) / (m + 1.0);
    const Doubles z = s * s;
    Doubles series (1.0 / 23.0);

    for (auto n = 21; n >= 3; n -= 2)
        series = series * z + 1.0 / n;

    const Doubles twiceS = s + s;
    const Doubles lnM = twiceS + twiceS * z * series;
    x = e * ln2High + (lnM + e * ln2Low);
}

//==============================================================================
// ln cosh y and tanh y for the drive's curves, over a plain double or a
// register of Doubles, with the same operations in the same order for each, so
// one sample and every lane give the same bits: within a few units in the last
// place of |y| + log1p (e^(-2|y|)) - ln 2 and of std::tanh. Their polynomials
// are near-minimax fits evaluated by Estrin's scheme, whose short chains of
// dependent steps keep the vector unit busy where Horner's would wait.

// The bits of each lane moved `places` towards the top, zeros shifted in.
template <typename Doubles>
[[gnu::always_inline]] inline Doubles bitsShiftedUp (Doubles x, int places) noexcept
{
    return x.bitsShiftedUp (places);
}

inline double bitsShiftedUp (double x, int places) noexcept
{
    uint64_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    bits <<= places;
    std::memcpy (&x, &bits, sizeof x);
    return x;
}

// e^(-2a) for a >= 0 (or not a number) as p / q, q a power of two, so that
// the callers' sums with small integers scale exactly and need not wait for
// the product; for 2a beyond 40, e^-40 (4e-18), which leaves ln cosh and tanh
// below as they are to the last bit and keeps the powers of s below far from
// the underflow that would stall the processor.
template <typename Sample>
struct ScaledExponential
{
    Sample p, q;
};

template <typename Sample>
[[gnu::always_inline]] inline ScaledExponential<Sample> exponentialOfMinusTwice (Sample a) noexcept
{
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2 = 0.69314718055994530942;
    const auto held = minimum (a, Sample (20.0));
    const auto x = Sample (-2.0) * held;

    // e^x = e^r / 2^-k, k the nearest integer to x / ln 2, |r| <= ln 2 / 2;
    // adding and taking away 1.5 2^52 rounds to it, ties to even (from the
    // held value, so as not to wait for x). With k from
    // 0 down to -58, ln 2 in one part moves e^x by less than 58 units of
    // 2^-53 relative, under 2^-53 of 1 + e^x absolute.
    constexpr double roundingShift = 1.5 * twoTo52;
    const auto k = (held * Sample (-2.0 * log2e) + Sample (roundingShift)) - Sample (roundingShift);
    const auto r = x - k * Sample (ln2);

    // e^r to within 3e-18 on that range: c0 + c1 r + ... + c11 r^11.
    const auto r2 = r * r;
    const auto r4 = r2 * r2;
    const auto r8 = r4 * r4;
    const auto c01 = Sample (1.0) + r;
    const auto c23 = Sample (0.5000000000000019) + Sample (0.1666666666666668) * r;
    const auto c45 = Sample (0.0416666666664881) + Sample (0.008333333333319601) * r;
    const auto c67 = Sample (0.0013888888952314775) + Sample (0.00019841269890047113) * r;
    const auto c89 = Sample (2.4801485482328494e-05) + Sample (2.755724091857897e-06) * r;
    const auto c1011 = Sample (2.763263963904103e-07) + Sample (2.5110037605963777e-08) * r;
    const auto c03 = c01 + c23 * r2;
    const auto c47 = c45 + c67 * r2;
    const auto c811 = c89 + c1011 * r2;

    // 2^-k built in the exponent field: 1023 - k sits in the low bits of
    // 1023 - k + 2^52, and 52 places up it is the exponent.
    return { (c03 + c47 * r4) + c811 * r8, bitsShiftedUp (Sample (twoTo52 + 1023.0) - k, 52) };
}

// ln cosh y = |y| - ln 2 + ln (1 + e) with e = e^(-2|y|) in (0, 1], and
// ln (1 + e) = 2 atanh s with s = e / (2 + e) in (0, 1/3]: 2 s (1 + z q (z)),
// z = s^2, with q fitted on [0, 1/9] to within 5e-17.
template <typename Sample>
[[gnu::always_inline]] inline Sample logCosh (Sample y) noexcept
{
    const auto a = absolute (y);
    const auto e = exponentialOfMinusTwice (a);
    const auto s = e.p / (Sample (2.0) * e.q + e.p);
    const auto z = s * s;
    const auto z2 = z * z;
    const auto z4 = z2 * z2;
    const auto q01 = Sample (0.3333333333333333) + Sample (0.20000000000007292) * z;
    const auto q23 = Sample (0.1428571428355438) + Sample (0.11111111358713932) * z;
    const auto q45 = Sample (0.09090894718066429) + Sample (0.07692785032479312) * z;
    const auto q67 = Sample (0.06657072104827468) + Sample (0.06000536404795356) * z;
    const auto q89 = Sample (0.04400369243072337) + Sample (0.08082022805971766) * z;
    const auto q = ((q01 + q23 * z2) + (q45 + q67 * z2) * z4) + q89 * (z4 * z4);
    const auto twiceS = s + s;
    return (a - Sample (0.69314718055994530942)) + (twiceS + (twiceS * z) * q);
}

// tanh y = sign (y) (1 - e) / (1 + e), e = e^(-2|y|).
template <typename Sample>
[[gnu::always_inline]] inline Sample hyperbolicTangent (Sample y) noexcept
{
    const auto e = exponentialOfMinusTwice (absolute (y));
    return withSignOf ((e.q - e.p) / (e.q + e.p), y);
}
} // namespace widemaths
} // namespace tinrack
