#pragma once

#include <array>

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

    bool drive_in = false;
    double drive = 0.0;  // 0..100
    int drive_stage = 0; // 0..2

    bool filt_in = false;
    double hpf = 20.0;    // Hz; below 25 the high-pass is off
    double lpf = 25000.0; // Hz; above 20000 the low-pass is off

    bool gate_in = false;
    double gate_thr = -50.0;  // dB
    double gate_range = 30.0; // dB
    double gate_att = 0.5;    // ms
    double gate_hold = 50.0;  // ms
    double gate_rel = 150.0;  // ms

    bool eq_in = false;
    std::array<double, 4> eq_freq { 100.0, 500.0, 2500.0, 8000.0 }; // Hz, low band first
    std::array<double, 4> eq_gain { 0.0, 0.0, 0.0, 0.0 };           // dB, low band first
    bool eq_lf_bell = false;
    bool eq_hf_bell = false;

    bool comp_in = false;
    double comp_thr = -20.0;  // dB
    double comp_ratio = 4.0;  // :1
    double comp_att = 10.0;   // ms
    double comp_rel = 150.0;  // ms
    double comp_makeup = 0.0; // dB
    bool comp_auto = false;
};
