#pragma once

#include "CompSection.h"
#include "DriveSection.h"
#include "EqSection.h"
#include "FiltersSection.h"
#include "GateSection.h"
#include "SectionOrder.h"

namespace tinrack
{
// One complete signal path: an instance of every section, stored in a fixed
// order, run in the chosen processing order. A chain holds no pointers and
// allocates nothing, so the engine copies one over the other to start an
// order crossfade from the running state.
class StripChain
{
public:
    void prepare (double sampleRate) noexcept;
    void applySettings (const StripSettings& settings, bool force) noexcept;
    void settle() noexcept;

    // Runs the sections in order, in place; a section that is switched out and
    // idle is skipped entirely. The right pointer is null for mono; phase is
    // the control grid position of the first sample.
    void run (double* left, double* right, int numSamples, int phase) noexcept;

    bool isActive() const noexcept;

    void setOrder (int index) noexcept;
    int orderIndex() const noexcept { return index; }
    const SectionOrder& order() const noexcept { return sections; }

    DriveSection drive;
    FiltersSection filters;
    GateSection gate;
    EqSection eq;
    CompSection comp;

private:
    SectionOrder sections = orderTable[0];
    int index = 0;
};
} // namespace tinrack
