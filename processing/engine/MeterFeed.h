#pragma once

#include <atomic>
#include <cstdint>

namespace tinrack
{
// What the audio thread publishes after every processed block for the face's
// meters. The gains are stored before blockCount is incremented and the mean
// square after it, so a reader that sees blockCount change knows a block has
// passed; values from neighbouring blocks may mix, which a display tolerates.
struct MeterFeed
{
    std::atomic<float> compGainDb { 0.0f };       // compressor gain in dB, zero or negative
    std::atomic<float> gateGainDb { 0.0f };       // gate gain display value in dB, zero or negative
    std::atomic<std::uint32_t> blockCount { 0 };  // processed blocks, wrapping
    std::atomic<float> outputMeanSquare { 0.0f }; // smoothed output mean square, for the VU needle
};
} // namespace tinrack
