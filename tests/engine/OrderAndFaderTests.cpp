/*
 * Pins down two mappings and their inverses: order index to section permutation, and fader
 * position to decibels. Known values fix each mapping, including out-of-range input, and a sweep
 * then checks it over its range.
 */
#include "processing/engine/FaderLaw.h"
#include "processing/engine/SectionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tinrack
{
namespace
{
struct OrderCase
{
    int index;
    SectionOrder sections;
};

TEST (SectionOrder, KnownIndicesGiveTheirPermutations)
{
    // Index 60 is 2 * 24 + 2 * 6: entry 2 of 0 to 4 is 2, entry 2 of the remaining 0, 1, 3, 4 is
    // 3, and 0, 1, 4 follow in order. Indices outside 0 to 119 take the nearest end.
    const OrderCase cases[] = {
        { 0, { 0, 1, 2, 3, 4 } },  { 1, { 0, 1, 2, 4, 3 } },   { 5, { 0, 1, 4, 3, 2 } },  { 24, { 1, 0, 2, 3, 4 } },
        { 60, { 2, 3, 0, 1, 4 } }, { 119, { 4, 3, 2, 1, 0 } }, { -7, { 0, 1, 2, 3, 4 } }, { 500, { 4, 3, 2, 1, 0 } },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (orderPermutation (c.index), c.sections) << "index " << c.index;
        EXPECT_EQ (orderIndexOf (c.sections), std::clamp (c.index, 0, 119)) << "index " << c.index;
    }
}

TEST (SectionOrder, TableHoldsEveryPermutationOnceInLexicographicOrder)
{
    std::set<SectionOrder> seen;

    for (int i = 0; i < numOrders; ++i)
    {
        const auto& row = orderTable[(size_t) i];
        EXPECT_EQ (orderIndexOf (row), i);
        EXPECT_EQ (std::set<int> (row.begin(), row.end()).size(), 5u) << "row " << i;

        if (i > 0)
        {
            // Strictly rising rows rule out duplicates as well as a wrong order.
            EXPECT_LT (orderTable[(size_t) i - 1], row) << "row " << i;
        }

        seen.insert (row);
    }

    EXPECT_EQ (seen.size(), 120u);
}

TEST (FaderLaw, PositionToDecibels)
{
    struct Case
    {
        double position, db, tolerance;
    };

    // The law falls to silence between 0.0349 and 0.0348. A tolerance of zero demands the exact
    // value.
    const Case cases[] = {
        { 1.0, 10.0, 0.0 },         { 0.875, 5.0, 0.0 },         { 0.75, 0.0, 0.0 },
        { 0.5, -10.5655, 1e-4 },    { 0.0349, -79.934, 1e-3 },   { 0.0348, faderSilenceDb, 0.0 },
        { 0.0, faderSilenceDb, 0 }, { -0.5, faderSilenceDb, 0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (faderPositionToDb (c.position), c.db, c.tolerance) << "position " << c.position;
}

TEST (FaderLaw, DecibelsToPositionInvertsTheLaw)
{
    struct Case
    {
        float db, position, tolerance;
    };

    // From 0 dB up, 40 dB span one unit of travel, so 4 dB lies at 0.75 + 4 / 40 = 0.85. Levels
    // above 10 dB stop at 1.
    const Case cases[] = {
        { -6.0f, 0.5957f, 5e-5f }, { 0.0f, 0.75f, 0.0f }, { 4.0f, 0.85f, 1e-6f },
        { 10.0f, 1.0f, 0.0f },     { 20.0f, 1.0f, 0.0f }, { -std::numeric_limits<float>::infinity(), 0.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (faderDbToPosition (c.db), c.position, c.tolerance) << "dB " << c.db;

    // Starts just above the level where the law goes silent, since positions below that cannot
    // return their decibels.
    for (float db = -79.0f; db <= 10.0f; db += 0.5f)
        EXPECT_NEAR (faderPositionToDb (faderDbToPosition (db)), db, 1e-4) << "dB " << db;
}
} // namespace
} // namespace tinrack
