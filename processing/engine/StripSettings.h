#pragma once

#include "ParameterTable.h"

#include <array>

namespace tinrack
{
// The per-block snapshot of every parameter, read once before the block is
// processed, one field per parameter. The values are in the parameters' own
// units, already read by the reading rules (switches as bools, the stage and
// order as clamped integers) but otherwise not clamped: each section clamps
// what it reads. A new snapshot holds the parameters' defaults.
struct StripSettings
{
    double input = defaultOf (Param::input);    // dB
    double fader = defaultOf (Param::fader);    // fader position 0..1
    int order = (int) defaultOf (Param::order); // 0..119

    bool driveIn = defaultOf (Param::driveIn) > 0.5;
    double drive = defaultOf (Param::drive);              // 0..100
    int driveStage = (int) defaultOf (Param::driveStage); // 0..2

    bool filtIn = defaultOf (Param::filtIn) > 0.5;
    double hpf = defaultOf (Param::hpf); // Hz; the high-pass is off below highPassOffBelow
    double lpf = defaultOf (Param::lpf); // Hz; the low-pass is off above lowPassOffAbove

    bool gateIn = defaultOf (Param::gateIn) > 0.5;
    double gateThr = defaultOf (Param::gateThr);     // dB
    double gateRange = defaultOf (Param::gateRange); // dB
    double gateAtt = defaultOf (Param::gateAtt);     // ms
    double gateHold = defaultOf (Param::gateHold);   // ms
    double gateRel = defaultOf (Param::gateRel);     // ms

    bool eqIn = defaultOf (Param::eqIn) > 0.5;
    std::array<double, 4> eqFreq { defaultOf (Param::eqLfFreq), defaultOf (Param::eqLmfFreq),
                                   defaultOf (Param::eqHmfFreq), defaultOf (Param::eqHfFreq) }; // Hz, low band first
    std::array<double, 4> eqGain { defaultOf (Param::eqLfGain), defaultOf (Param::eqLmfGain),
                                   defaultOf (Param::eqHmfGain), defaultOf (Param::eqHfGain) }; // dB, low band first
    bool eqLfBell = defaultOf (Param::eqLfBell) > 0.5;
    bool eqHfBell = defaultOf (Param::eqHfBell) > 0.5;

    bool compIn = defaultOf (Param::compIn) > 0.5;
    double compThr = defaultOf (Param::compThr);       // dB
    double compRatio = defaultOf (Param::compRatio);   // :1
    double compAtt = defaultOf (Param::compAtt);       // ms
    double compRel = defaultOf (Param::compRel);       // ms
    double compMakeup = defaultOf (Param::compMakeup); // dB
    bool compAuto = defaultOf (Param::compAuto) > 0.5;

    // Stores one parameter's value, already read by the reading rules (readValue).
    void set (Param param, double value) noexcept;
};
} // namespace tinrack
