#include "face/PlateBay.h"

#include <gtest/gtest.h>

using namespace tinrack;

namespace
{
// The plates' heights as the face's layout has them, Drive to Comp.
const PlateHeights heights { 98.0f, 77.0f, 80.0f, 140.0f, 92.0f };
constexpr float bayTop = 200.0f;
const SectionOrder defaultOrder { 0, 1, 2, 3, 4 };
} // namespace

TEST (PlateBay, PlatesTileTheBayInTheirOrder)
{
    EXPECT_EQ (plateTops (defaultOrder, heights, bayTop), (std::array<float, 5> { 200, 298, 375, 455, 595 }));

    // Comp first, Drive last.
    EXPECT_EQ (plateTops ({ 4, 3, 2, 1, 0 }, heights, bayTop), (std::array<float, 5> { 589, 512, 432, 292, 200 }));
}

TEST (PlateBay, MovingOneSection)
{
    struct Case
    {
        SectionOrder order;
        int section, slot;
        SectionOrder expected;
    };

    const Case cases[] = {
        { defaultOrder, 0, 2, { 1, 2, 0, 3, 4 } },
        { defaultOrder, 4, 0, { 4, 0, 1, 2, 3 } },
        { defaultOrder, 2, 2, defaultOrder },
        { defaultOrder, 1, 9, { 0, 2, 3, 4, 1 } },  // beyond the end: last
        { defaultOrder, 3, -3, { 3, 0, 1, 2, 4 } }, // before the start: first
        { { 4, 3, 2, 1, 0 }, 0, 0, { 0, 4, 3, 2, 1 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (withSectionAt (c.order, c.section, c.slot), c.expected) << c.section << " to " << c.slot;

    EXPECT_EQ (positionIn ({ 4, 3, 2, 1, 0 }, 1), 3);
    EXPECT_EQ (positionIn (defaultOrder, 7), -1);
}

TEST (PlateBay, ADraggedPlateLandsInTheNearestSlotTheUpperOneOnATie)
{
    // Drive dragged: the other plates' slots start at 200, 277, 357, 497 and 589.
    struct Case
    {
        float dragY;
        int expectedSlot;
    };

    const Case cases[] = {
        { 200.0f, 0 }, { 238.0f, 0 }, { 238.5f, 0 }, // 238.5 lies halfway: the upper slot
        { 239.0f, 1 }, { 320.0f, 2 }, { 427.0f, 2 }, { 600.0f, 4 }, { 700.0f, 4 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (nearestSlot (defaultOrder, 0, c.dragY, heights, bayTop), c.expectedSlot) << c.dragY;
}
