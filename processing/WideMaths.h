#pragma once

#include <cstddef>
#include <cstring>
#include <iterator>

namespace tinrack
{
// e^x and ln x for arrays of values, four at a time, within a few units in the
// last place of the library's std::exp and std::log, for the detectors that
// need one per sample. Written with the compiler's generic vectors, so that
// the same lanes take two SSE2 operations on the x86-64 baseline and one on
// AVX2, with the same bits either way. Arguments of the exponential beyond
// +-700 are taken as +-700 (e^700 is 1e304); the logarithm wants positive,
// finite, normal numbers.
using WideDoubles = double __attribute__ ((vector_size (32)));
using WideBits = unsigned long long __attribute__ ((vector_size (32)));
constexpr size_t wideLanes = 4;

namespace widemaths
{
// Integral values below 2^52 in magnitude, exactly, as they stand in a
// double's low bits after 2^52 is added: no lane-wise conversion instruction
// is needed.
constexpr double twoTo52 = 4503599627370496.0;

// The vectors are passed by reference throughout: by value, their passing
// would depend on whether AVX is enabled, which differs between the paths.
__attribute__ ((always_inline)) inline void exponential (WideDoubles& x) noexcept
{
    // e^x = 2^k e^r with k the nearest integer to x / ln 2 and |r| <= ln 2 / 2;
    // ln 2 in two parts so that k ln 2 is subtracted exactly.
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr WideDoubles lowest { -700.0, -700.0, -700.0, -700.0 }, highest { 700.0, 700.0, 700.0, 700.0 };

    x = x < lowest ? lowest : x;
    x = x > highest ? highest : x;

    // Adding and taking away 1.5 2^52 rounds to the nearest integer, ties to even.
    constexpr double roundingShift = 1.5 * twoTo52;
    const WideDoubles k = (x * log2e + roundingShift) - roundingShift;
    const WideDoubles r = (x - k * ln2High) - k * ln2Low;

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
    WideDoubles series = WideDoubles {} + inverseFactorials[0];

    for (size_t i = 1; i < std::size (inverseFactorials); ++i)
        series = series * r + inverseFactorials[i];

    // 2^k built in the exponent field: k + 1023 sits in the low bits of
    // k + 1023 + 2^52, and 52 places up it is the exponent.
    const WideDoubles biasedK = k + (twoTo52 + 1023.0);
    const WideDoubles powerOfTwo = __builtin_bit_cast(WideDoubles, __builtin_bit_cast(WideBits, biasedK) << 52);
    x = series * powerOfTwo;
}

__attribute__ ((always_inline)) inline void logarithm (WideDoubles& x) noexcept
{
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double sqrt2 = 1.41421356237309504880;
    constexpr WideDoubles zero {}, one { 1.0, 1.0, 1.0, 1.0 };
    constexpr WideBits twoTo52Bits { 0x4330000000000000ULL, 0x4330000000000000ULL, 0x4330000000000000ULL,
                                     0x4330000000000000ULL };

    // x = 2^e m with m in [1, 2), then m halved above sqrt 2 so that ln m is small.
    const WideBits bits = __builtin_bit_cast(WideBits, x);
    const WideDoubles biasedExponent = __builtin_bit_cast(WideDoubles, (bits >> 52) | twoTo52Bits) - twoTo52;
    WideDoubles e = biasedExponent - 1023.0;
    WideDoubles m = __builtin_bit_cast(WideDoubles, (bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    const auto high = m > sqrt2;
    m = high ? m * 0.5 : m;
    e = e + (high ? one : zero);

    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: the odd series
    // 2 (s + s^3/3 + ... + s^23/23), whose remainder stays below 1e-18.
    const WideDoubles s = (m - 1.0) / (m + 1.0);
    const WideDoubles z = s * s;
    WideDoubles series = WideDoubles {} + 1.0 / 23.0;

    for (auto n = 21; n >= 3; n -= 2)
        series = series * z + 1.0 / n;

    const WideDoubles twiceS = s + s;
    const WideDoubles lnM = twiceS + twiceS * z * series;
    x = e * ln2High + (lnM + e * ln2Low);
}

template <typename Function>
__attribute__ ((always_inline)) inline void inPlace (double* values, size_t count, Function function) noexcept
{
    for (size_t i = 0; i < count; i += wideLanes)
    {
        WideDoubles x;
        std::memcpy (&x, values + i, sizeof x);
        function (x);
        std::memcpy (values + i, &x, sizeof x);
    }
}
} // namespace widemaths

// e^x of each value in place; count must be a multiple of wideLanes.
__attribute__ ((always_inline)) inline void exponentialsInPlace (double* values, size_t count) noexcept
{
    widemaths::inPlace (
        values, count, [](WideDoubles & x) __attribute__ ((always_inline)) { widemaths::exponential (x); });
}

// ln x of each value in place; count must be a multiple of wideLanes.
__attribute__ ((always_inline)) inline void logarithmsInPlace (double* values, size_t count) noexcept
{
    widemaths::inPlace (
        values, count, [](WideDoubles & x) __attribute__ ((always_inline)) { widemaths::logarithm (x); });
}
} // namespace tinrack
