#pragma once

#include <cmath>

// The small mathematics that the signal path, its tests and tools share.

namespace tinrack
{
constexpr double pi = 3.14159265358979323846;

// Linear gain and decibels, by definition: gain = 10^(dB / 20).
inline double decibelsToGain (double db) noexcept { return std::pow (10.0, db / 20.0); }
inline double gainToDecibels (double gain) noexcept { return 20.0 * std::log10 (gain); }

// dB per neper, 20 / ln 10: dB <-> linear through natural logarithms, which
// are cheaper per sample than log10 and pow.
constexpr double decibelsPerNeper = 8.6858896380650365;
} // namespace tinrack
