#pragma once

#include "CpuPaths.h"

#include <cstddef>
#include <iterator>

namespace tinrack
{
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
} // namespace widemaths
} // namespace tinrack
