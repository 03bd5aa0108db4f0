#pragma once

#include <array>
#include <cstddef>

namespace tinrack
{
// The processing order of the five sections. An order is a permutation of the
// section numbers, first section first; its index 0..119 is the permutation's
// rank in lexicographic order, which is what the "order" parameter stores.

enum SectionNumber
{
    driveSection = 0,
    filtersSection = 1,
    gateSection = 2,
    eqSection = 3,
    compSection = 4
};

constexpr int numSections = 5;
constexpr int numOrders = 120;

using SectionOrder = std::array<int, numSections>;

// Display names used by the order text, indexed by section number.
constexpr std::array<const char*, numSections> sectionNames { "Drive", "Filters", "Gate", "EQ", "Comp" };

namespace sectionorder_detail
{
// Number of orders that share a prefix of k + 1 sections: 4!, 3!, 2!, 1!, 0!.
constexpr std::array<int, numSections> weights { 24, 6, 2, 1, 1 };
} // namespace sectionorder_detail

// Lexicographic unranking; the index is clamped into 0..119 first.
constexpr SectionOrder orderPermutation (int index) noexcept
{
    int rank = index < 0 ? 0 : (index >= numOrders ? numOrders - 1 : index);
    std::array<int, numSections> pool { 0, 1, 2, 3, 4 };
    int poolSize = numSections;
    SectionOrder result {};

    for (int k = 0; k < numSections; ++k)
    {
        const int j = rank / sectionorder_detail::weights[(std::size_t) k];
        rank %= sectionorder_detail::weights[(std::size_t) k];
        result[(std::size_t) k] = pool[(std::size_t) j];

        for (int m = j; m + 1 < poolSize; ++m)
            pool[(std::size_t) m] = pool[(std::size_t) m + 1];

        --poolSize;
    }

    return result;
}

// Lexicographic ranking, the inverse of orderPermutation. An entry that is not
// a section number still left in the pool counts as the pool's first entry, so
// the result always stays within 0..119.
constexpr int orderIndexOf (const SectionOrder& permutation) noexcept
{
    std::array<int, numSections> pool { 0, 1, 2, 3, 4 };
    int poolSize = numSections;
    int sum = 0;

    for (int k = 0; k < numSections; ++k)
    {
        int j = 0;

        while (j < poolSize && pool[(std::size_t) j] != permutation[(std::size_t) k])
            ++j;

        if (j == poolSize)
            j = 0;

        sum += j * sectionorder_detail::weights[(std::size_t) k];

        for (int m = j; m + 1 < poolSize; ++m)
            pool[(std::size_t) m] = pool[(std::size_t) m + 1];

        --poolSize;
    }

    return sum;
}

// All 120 orders, row i being orderPermutation (i).
constexpr std::array<SectionOrder, numOrders> makeOrderTable() noexcept
{
    std::array<SectionOrder, numOrders> table {};

    for (int i = 0; i < numOrders; ++i)
        table[(std::size_t) i] = orderPermutation (i);

    return table;
}

inline constexpr std::array<SectionOrder, numOrders> orderTable = makeOrderTable();
} // namespace tinrack
