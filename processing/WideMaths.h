#pragma once

#include "CpuPaths.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace tinrack
{
// e^x and ln x for arrays of values, as many at a time as a path's vectors
// hold (Lanes: two on the baseline, four with AVX2), within a few units in the
// last place of the library's std::exp and std::log, for the detectors that
// need one per sample. Every lane does the same operations in the same order,
// so both paths give the same bits. Arguments of the exponential beyond +-700
// are taken as +-700 (e^700 is 1e304); the logarithm wants positive, finite,
// normal numbers.
namespace widemaths
{
// Integral values below 2^52 in magnitude, exactly, as they stand in a
// double's low bits after 2^52 is added: no lane-wise conversion instruction
// is needed.
constexpr double twoTo52 = 4503599627370496.0;

// The vectors are passed by reference throughout: by value, how they are
// passed would depend on whether AVX is enabled, which differs between paths.
template <typename Lanes>
__attribute__ ((always_inline)) inline void exponential (typename Lanes::Doubles& x) noexcept
{
    using Doubles = typename Lanes::Doubles;
    using Bits = typename Lanes::Bits;

    // e^x = 2^k e^r with k the nearest integer to x / ln 2 and |r| <= ln 2 / 2;
    // ln 2 in two parts so that k ln 2 is subtracted exactly.
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    const Doubles lowest = Doubles {} - 700.0, highest = Doubles {} + 700.0;

    x = x < lowest ? lowest : x;
    x = x > highest ? highest : x;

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
    Doubles series = Doubles {} + inverseFactorials[0];

    for (size_t i = 1; i < std::size (inverseFactorials); ++i)
        series = series * r + inverseFactorials[i];

    // 2^k built in the exponent field: k + 1023 sits in the low bits of
    // k + 1023 + 2^52, and 52 places up it is the exponent.
    const Doubles biasedK = k + (twoTo52 + 1023.0);
    const Doubles powerOfTwo = __builtin_bit_cast(Doubles, __builtin_bit_cast(Bits, biasedK) << 52);
    x = series * powerOfTwo;
}

template <typename Lanes>
__attribute__ ((always_inline)) inline void logarithm (typename Lanes::Doubles& x) noexcept
{
    using Doubles = typename Lanes::Doubles;
    using Bits = typename Lanes::Bits;

    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double sqrt2 = 1.41421356237309504880;
    const Doubles zero {}, one = zero + 1.0;

    // x = 2^e m with m in [1, 2), then m halved above sqrt 2 so that ln m is small.
    const Bits bits = __builtin_bit_cast(Bits, x);
    const Bits twoTo52Bits = __builtin_bit_cast(Bits, zero + twoTo52);
    const Doubles biasedExponent = __builtin_bit_cast(Doubles, (bits >> 52) | twoTo52Bits) - twoTo52;
    Doubles e = biasedExponent - 1023.0;
    Doubles m = __builtin_bit_cast(Doubles, (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    const auto high = m > sqrt2;
    m = high ? m * 0.5 : m;
    e = e + (high ? one : zero);

    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: the odd series
    // 2 (s + s^3/3 + ... + s^23/23), whose remainder stays below 1e-18.
    const Doubles s = (m - 1.0) / (m + 1.0);
    const Doubles z = s * s;
    Doubles series = zero + 1.0 / 23.0;

    for (auto n = 21; n >= 3; n -= 2)
        series = series * z + 1.0 / n;

    const Doubles twiceS = s + s;
    const Doubles lnM = twiceS + twiceS * z * series;
    x = e * ln2High + (lnM + e * ln2Low);
}

template <typename Lanes, typename Function>
__attribute__ ((always_inline)) inline void inPlace (double* values, size_t count, Function function) noexcept
{
    for (size_t i = 0; i < count; i += Lanes::count)
    {
        typename Lanes::Doubles x;
        std::memcpy (&x, values + i, sizeof x);
        function (x);
        std::memcpy (values + i, &x, sizeof x);
    }
}
} // namespace widemaths

// e^x of each value in place, Lanes::count at a time; count must be a multiple of it.
template <typename Lanes>
__attribute__ ((always_inline)) inline void exponentialsInPlace (double* values, size_t count) noexcept
{
    widemaths::inPlace<Lanes> (
        values, count,
        [](typename Lanes::Doubles & x) __attribute__ ((always_inline)) { widemaths::exponential<Lanes> (x); });
}

// ln x of each value in place, Lanes::count at a time; count must be a multiple of it.
template <typename Lanes>
__attribute__ ((always_inline)) inline void logarithmsInPlace (double* values, size_t count) noexcept
{
    widemaths::inPlace<Lanes> (
        values, count,
        [](typename Lanes::Doubles & x) __attribute__ ((always_inline)) { widemaths::logarithm<Lanes> (x); });
}
} // namespace tinrack
