#pragma once

#include "processing/engine/SectionOrder.h"

namespace tinrack
{
// The arithmetic of the bay the five section plates stand in, first section
// processed at the top: where each plate's top lies for an order, which slot a
// dragged plate lands in, and orders with one section moved. Positions are
// design pixels; arrays are indexed by section number.
using PlateHeights = std::array<float, numSections>;

// The top of each section's plate when the plates tile the bay in this order.
std::array<float, numSections> plateTops (const SectionOrder& order, const PlateHeights& heights, float bayTop);

// The section's place 0..4 in the order; -1 when it is not there.
int positionIn (const SectionOrder& order, int section);

// The order with the section taken out and put back at the slot (clamped into 0..4).
SectionOrder withSectionAt (const SectionOrder& order, int section, int slot);

// Where a plate dragged to the top y lands among the others, counted against
// the order the drag started from: the slot whose top is nearest, the upper
// one on a tie.
int nearestSlot (const SectionOrder& startOrder, int section, float dragY, const PlateHeights& heights, float bayTop);

} // namespace tinrack
