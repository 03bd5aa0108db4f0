#pragma once

#include "StereoPair.h"

#include <cstddef>
#include <iterator>

namespace tinrack
{
// e^x and ln x for two values at once, within a few units in the last place of
// the library's std::exp and std::log, for the detectors that need one per
// sample. Arguments beyond +-700 are taken as +-700 (e^700 is 1e304); the
// logarithm wants positive, finite, normal numbers.

inline StereoPair expPair (StereoPair x) noexcept
{
    // e^x = 2^k e^r with k the nearest integer to x / ln 2 and |r| <= ln 2 / 2;
    // ln 2 in two parts so that k ln 2 is subtracted exactly.
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;

    x = _mm_min_pd (_mm_max_pd (x, bothChannels (-700.0)), bothChannels (700.0));
    const auto k = _mm_cvtpd_epi32 (x * bothChannels (log2e));
    const auto kd = _mm_cvtepi32_pd (k);
    const auto r = (x - kd * bothChannels (ln2High)) - kd * bothChannels (ln2Low);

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
    auto series = bothChannels (inverseFactorials[0]);

    for (size_t i = 1; i < std::size (inverseFactorials); ++i)
        series = series * r + bothChannels (inverseFactorials[i]);

    // 2^k built in the exponent field: (k + 1023) << 52 in each 64-bit lane.
    const auto biased = _mm_add_epi32 (k, _mm_set1_epi32 (1023));
    const auto powerOfTwo = _mm_castsi128_pd (_mm_slli_epi64 (_mm_unpacklo_epi32 (biased, _mm_setzero_si128()), 52));
    return series * powerOfTwo;
}

inline StereoPair logPair (StereoPair x) noexcept
{
    constexpr double ln2High = 6.93147180369123816490e-01;
    constexpr double ln2Low = 1.90821492927058770002e-10;
    constexpr double sqrt2 = 1.41421356237309504880;

    // x = 2^e m with m in [1, 2), then m halved above sqrt 2 so that ln m is small.
    const auto bits = _mm_castpd_si128 (x);
    const auto exponentField = _mm_srli_epi64 (bits, 52);
    auto e = _mm_cvtepi32_pd (_mm_shuffle_epi32 (exponentField, _MM_SHUFFLE (3, 1, 2, 0))) - bothChannels (1023.0);
    const auto mantissaBits = _mm_and_si128 (bits, _mm_set1_epi64x (0x000fffffffffffffLL));
    auto m = _mm_castsi128_pd (_mm_or_si128 (mantissaBits, _mm_set1_epi64x (0x3ff0000000000000LL)));
    const auto high = _mm_cmpgt_pd (m, bothChannels (sqrt2));
    m = choose (high, m * bothChannels (0.5), m);
    e = e + _mm_and_pd (high, bothChannels (1.0));

    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: the odd series
    // 2 (s + s^3/3 + ... + s^23/23), whose remainder stays below 1e-18.
    const auto s = (m - bothChannels (1.0)) / (m + bothChannels (1.0));
    const auto z = s * s;
    auto series = bothChannels (1.0 / 23.0);

    for (auto n = 21; n >= 3; n -= 2)
        series = series * z + bothChannels (1.0 / n);

    const auto twiceS = s + s;
    const auto lnM = twiceS + twiceS * z * series;
    return e * bothChannels (ln2High) + (lnM + e * bothChannels (ln2Low));
}
} // namespace tinrack
