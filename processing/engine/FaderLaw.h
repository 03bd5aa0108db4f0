#pragma once

namespace tinrack
{
// The fader stores a position 0..1, not a gain. Position 0.75 is unity (0 dB),
// the top 0.25 of the travel is linear in dB up to +10 dB, and below unity the
// travel follows 60 dB per decade of position, so the lower half of the throw
// still has useful resolution. Anything under -80 dB is silence.

constexpr double faderUnityPosition = 0.75;
constexpr double faderMaxBoostDb = 10.0;
constexpr double faderFloorDb = -80.0;

// The value that stands for silence: shown as "-inf dB", applied as gain 0.
constexpr double faderSilenceDb = -81.0;

double faderPositionToDb (double position) noexcept;

// The inverse law, for typed decibel values; boosts above +10 dB reach the top.
float faderDbToPosition (float db) noexcept;
} // namespace tinrack
