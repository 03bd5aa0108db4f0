#pragma once

#include <array>

namespace tinrack
{
// The per-block snapshot of every parameter, read once before the block is
// processed. Fields carry the parameters' identifiers; the values are in the
// parameters' own units, already read by the reading rules (switches as bools,
// the stage and order as clamped integers) but otherwise not clamped: each
// section clamps what it reads.
struct StripSettings
{
    double input = 0.0;  // dB
    double fader = 0.75; // fader position 0..1
    int order = 0;       // 0..119

    bool driveIn = false;
    double drive = 0.0; // 0..100
    int driveStage = 0; // 0..2

    bool filtIn = false;
    double hpf = 20.0;    // Hz; below 25 the high-pass is off
    double lpf = 25000.0; // Hz; above 20000 the low-pass is off

    bool gateIn = false;
    double gateThr = -50.0;  // dB
    double gateRange = 30.0; // dB
    double gateAtt = 0.5;    // ms
    double gateHold = 50.0;  // ms
    double gateRel = 150.0;  // ms

    bool eqIn = false;
    std::array<double, 4> eqFreq { 100.0, 500.0, 2500.0, 8000.0 }; // Hz, low band first
    std::array<double, 4> eqGain { 0.0, 0.0, 0.0, 0.0 };           // dB, low band first
    bool eqLfBell = false;
    bool eqHfBell = false;

    bool compIn = false;
    double compThr = -20.0;  // dB
    double compRatio = 4.0;  // :1
    double compAtt = 10.0;   // ms
    double compRel = 150.0;  // ms
    double compMakeup = 0.0; // dB
    bool compAuto = false;
};
} // namespace tinrack
