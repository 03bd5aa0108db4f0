#pragma once

#include "processing/engine/EqSection.h"
#include "processing/engine/FilterDesign.h"
#include "processing/engine/Maths.h"
#include "processing/engine/ParameterTable.h"

namespace tinrack
{
// Points of the filters' and the EQ's magnitude responses at 48 kHz, checked
// twice: on the designed coefficients (FilterDesignTests) and with a sine
// through the section (FiltersSectionTests, EqSectionTests). A tolerance below
// zero leaves the point out of that check.
constexpr double marksRate = 48000.0;

// -3.01 dB, where a Butterworth pass filter is set.
const double cutoffDb = gainToDecibels (butterworthQ);

// The filters section with hpf and lpf as set (each has an "Off" end).
struct PassFilterMark
{
    double hpf, lpf, probe, expectedDb, designToleranceDb, sectionToleranceDb;
};

inline const PassFilterMark passFilterMarks[] = {
    { 100.0, 25000.0, 100.0, cutoffDb, 1e-9, 0.02 }, { 100.0, 25000.0, 50.0, -12.3, 0.02, 0.1 },
    { 100.0, 25000.0, 200.0, -0.26, 0.01, 0.02 },    { 20.0, 1000.0, 1000.0, cutoffDb, 1e-9, 0.02 },
    { 20.0, 1000.0, 2000.0, -12.3, 0.02, 0.1 },      { 20.0, 10000.0, 10000.0, cutoffDb, 1e-9, 0.02 },
    { 20.0, 10000.0, 20000.0, -12.3, 0.05, 0.1 },    { 20.0, 10000.0, 1.0, 0.0, 1e-9, -1.0 },
    { 500.0, 2000.0, 1000.0, -0.3, 0.3, 0.3 },
};

// The designs the section makes for a mark, in dB at the probe.
inline double passFiltersDb (const PassFilterMark& mark)
{
    auto db = 0.0;

    if (mark.hpf >= highPassOffBelow)
        db += magnitudeDb (highPassDesign (mark.hpf, marksRate), mark.probe, marksRate);

    if (mark.lpf <= lowPassOffAbove)
        db += magnitudeDb (lowPassDesign (mark.lpf, marksRate), mark.probe, marksRate);

    return db;
}

// One EQ band (0 low shelf, 1 and 2 bells, 3 high shelf) at a frequency and gain.
struct EqBandMark
{
    int band;
    double frequency, gainDb, probe, expectedDb, designToleranceDb, sectionToleranceDb;
};

inline const EqBandMark eqBandMarks[] = {
    { 1, 500.0, 6.0, 500.0, 6.0, 1e-9, 0.02 },      // a bell with Q 1.04
    { 1, 500.0, -6.0, 500.0, -6.0, 1e-9, 0.02 },    // its exact inverse
    { 3, 13000.0, 15.0, 13000.0, 7.5, 1e-9, 0.05 }, // high shelf: half the gain at its frequency
    { 3, 13000.0, 15.0, 20000.0, 12.1, 0.05, 0.1 }, { 3, 13000.0, 15.0, 1.0, 0.0, 1e-6, -1.0 },
    { 0, 100.0, 9.0, 30.0, 9.0, 0.3, 0.3 }, // low shelf: full gain well below
};

// The design the EQ makes for a mark's band with its shelves not switched to bells.
inline BiquadCoefficients eqBandDesign (const EqBandMark& mark)
{
    const auto shape = mark.band == 0   ? FilterShape::lowShelf
                       : mark.band == 3 ? FilterShape::highShelf
                                        : FilterShape::bell;
    const auto q = eqBandQ (shape, mark.gainDb);
    return matchedDesign (shape, mark.frequency, q, mark.gainDb, marksRate);
}
} // namespace tinrack
