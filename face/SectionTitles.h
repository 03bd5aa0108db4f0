#pragma once

#include "processing/engine/ParameterTable.h"
#include "processing/engine/SectionOrder.h"

namespace tinrack
{
// The names the face speaks with, by section number. The compressor is
// "Compressor" here, where the order text says "Comp".
inline constexpr std::array<const char*, numSections> sectionTitles { "Drive", "Filters", "Gate", "EQ", "Compressor" };

// What each section's plate is made of: its switch, its plate and grip layers
// and its in lamp, which is also where its in-button sits.
struct SectionParts
{
    Param inParameter;
    const char* plateLayer;
    const char* gripLayer;
    const char* inLayer;
};

inline constexpr std::array<SectionParts, numSections> sectionParts { {
    { Param::driveIn, "plateDrive", "gripDrive", "driveInLit" },
    { Param::filtIn, "plateFilters", "gripFilters", "filtersInLit" },
    { Param::gateIn, "plateGate", "gripGate", "gateInLit" },
    { Param::eqIn, "plateEq", "gripEq", "eqInLit" },
    { Param::compIn, "plateComp", "gripComp", "compInLit" },
} };

} // namespace tinrack
