/*
 * Works out where stacked plates lie and how moving one changes their order. An order lists
 * section numbers from top to bottom, whereas heights and tops are indexed by section number, not
 * by slot. A slot found by nearestSlot fits withSectionAt, as both count slots with the moved
 * plate taken out.
 */
#include "PlateBay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tinrack
{
std::array<float, numSections> plateTops (const SectionOrder& order, const PlateHeights& heights, float bayTop)
{
    std::array<float, numSections> tops {};
    auto y = bayTop;

    for (const auto section : order)
    {
        tops[(size_t) section] = y;
        y += heights[(size_t) section];
    }

    return tops;
}

int positionIn (const SectionOrder& order, int section)
{
    const auto found = std::find (order.begin(), order.end(), section);
    return found == order.end() ? -1 : (int) (found - order.begin());
}

SectionOrder withSectionAt (const SectionOrder& order, int section, int slot)
{
    SectionOrder result {};
    const auto target = std::clamp (slot, 0, numSections - 1);
    size_t next = 0;

    for (const auto other : order)
    {
        if (other == section)
            continue;

        // Moving 0 to slot 2 in an order that starts 0, 1, 2, 3 gives 1, 2, 0, 3. The section must
        // already be in the order, or the result would need one entry too many.
        if ((int) next == target)
            result[next++] = section;

        result[next++] = other;
    }

    // The last slot has no plate after it to trigger the insertion in the loop.
    if ((int) next == target)
        result[next] = section;

    return result;
}

int nearestSlot (const SectionOrder& startOrder, int section, float dragY, const PlateHeights& heights, float bayTop)
{
    auto best = 0;
    auto bestDistance = std::numeric_limits<float>::max();
    auto top = bayTop;
    auto slot = 0;

    for (const auto other : startOrder)
    {
        if (other == section)
            continue;

        // With plates 100 high and the bay at 0, a drag to 130 is 130, 30 and 70 away from the
        // first three slots, so slot 1 wins; on a tie the upper slot stays.
        if (const auto distance = std::abs (dragY - top); distance < bestDistance)
        {
            bestDistance = distance;
            best = slot;
        }

        top += heights[(size_t) other];
        ++slot;
    }

    // The slot below every other plate.
    if (std::abs (dragY - top) < bestDistance)
        best = slot;

    return best;
}

} // namespace tinrack
