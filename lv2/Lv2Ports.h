#pragma once

#include "processing/engine/ParameterTable.h"

#include <cstdint>

// The LV2 plug-in's ports, in index order, as the description announces them
// and the wrapper connects them: stereo audio in and out, one control input
// per parameter in host order (its symbol is the parameter's identifier), the
// host's bypass, the latency report and the two meters.

namespace tinrack::lv2
{
constexpr std::uint32_t numAudioChannels = 2;
constexpr std::uint32_t firstAudioInput = 0;
constexpr std::uint32_t firstAudioOutput = firstAudioInput + numAudioChannels;
constexpr std::uint32_t firstParameterPort = firstAudioOutput + numAudioChannels;
constexpr std::uint32_t enabledPort = firstParameterPort + (std::uint32_t) numParameters;
constexpr std::uint32_t latencyPort = enabledPort + 1;
constexpr std::uint32_t gainReductionPort = latencyPort + 1;
constexpr std::uint32_t outputLevelPort = gainReductionPort + 1;
constexpr std::uint32_t numPorts = outputLevelPort + 1;

constexpr std::uint32_t portOf (Param param) { return firstParameterPort + (std::uint32_t) indexOf (param); }

constexpr bool isParameterPort (std::uint32_t port) { return port >= firstParameterPort && port < enabledPort; }

// The parameter a control input carries; only for a parameter port.
constexpr const ParameterInfo& parameterOfPort (std::uint32_t port)
{
    return parameterTable[port - firstParameterPort];
}

// The meters' ranges in dB: the compressor's gain (zero or below), and the
// output's VU level, which rests at its floor in silence.
constexpr float gainReductionFloorDb = -60.0f;
constexpr float outputLevelFloorDb = -70.0f;
constexpr float outputLevelCeilingDb = 6.0f;

// What the state extension stores beside the ports: the compressor's learned
// make-up level in dB, as an atom:Float under this key below the plug-in's URI.
constexpr const char* autoMatchKeySuffix = "#autoMatchDb";
constexpr const char* uiSuffix = "#ui";
constexpr const char* binaryName = "tinrack5.so";
} // namespace tinrack::lv2
