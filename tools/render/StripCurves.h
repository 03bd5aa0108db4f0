#pragma once

#include "processing/engine/StripSettings.h"

#include <vector>

namespace tinrack
{
// One frequency of the filters' and the EQ's magnitude response, in dB.
struct ResponsePoint
{
    double frequency;
    double stripDb;  // as the strip's filter designs apply it at the sample rate
    double analogDb; // as the analog prototypes they follow would
};

// What the filters and the EQ together do to a steady sine at each frequency.
// As in the strip, a section switched out, a filter at its "Off" end and an EQ
// band at 0 dB contribute nothing.
std::vector<ResponsePoint> filterAndEqResponse (const StripSettings& settings, double sampleRate,
                                                const std::vector<double>& frequencies);

// One point of the compressor's static curve, in dB.
struct TransferPoint
{
    double inputDb;  // a steady input peak level
    double outputDb; // the level after the compressor's gain computer, before make-up
};

// The compressor's static curve for the settings' threshold and ratio, as
// the compressor's gain computer has it (compressorGainDb), soft knee and all.
std::vector<TransferPoint> compressorStaticCurve (const StripSettings& settings,
                                                  const std::vector<double>& inputLevelsDb);
} // namespace tinrack
