#include "processing/ParameterTable.h"
#include "processing/StripSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

namespace tinrack
{
namespace
{
TEST (ParameterTable, IdentifiersAreUniqueAndFoundAgain)
{
    std::set<std::string> seen;

    for (const auto& row : parameterTable)
    {
        EXPECT_TRUE (seen.insert (row.id).second) << row.id;
        EXPECT_EQ (paramWithId (row.id), row.param) << row.id;
    }

    EXPECT_EQ (paramWithId ("comp_ratio"), Param::compRatio);
    EXPECT_EQ (idOf (Param::order), std::string ("order"));
    EXPECT_FALSE (paramWithId ("future_knob").has_value());
    EXPECT_FALSE (paramWithId ("").has_value());
}

TEST (ParameterTable, ReadingRulesFollowTheKind)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    const struct
    {
        Param param;
        float raw;
        double read;
    } cases[] = {
        { Param::compIn, 0.5f, 0.0 },       { Param::compIn, 0.51f, 1.0 },     { Param::compIn, 1.0f, 1.0 },
        { Param::compIn, nan, 0.0 },        { Param::driveStage, 1.5f, 2.0 },  { Param::driveStage, 0.5f, 0.0 },
        { Param::driveStage, 7.0f, 2.0 },   { Param::driveStage, -3.0f, 0.0 }, { Param::driveStage, nan, 0.0 },
        { Param::order, 118.5f, 118.0 },    { Param::order, 500.0f, 119.0 },   { Param::order, infinity, 0.0 },
        { Param::input, -4.5f, -4.5 },      { Param::input, 35.0f, 35.0 },     { Param::input, nan, 0.0 },
        { Param::eqLfFreq, 250.5f, 250.5 }, { Param::fader, -infinity, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (readValue (infoOf (c.param), c.raw), c.read) << idOf (c.param) << " raw " << c.raw;
}

TEST (ParameterTable, ReadingEveryDefaultGivesANewSnapshot)
{
    StripSettings read;
    read.driveStage = 2;
    read.compIn = true;
    read.eqFreq[2] = 1000.0;

    for (const auto& row : parameterTable)
        read.set (row.param, readValue (row, (float) row.defaultValue));

    const StripSettings fresh;
    EXPECT_EQ (read.driveStage, fresh.driveStage);
    EXPECT_EQ (read.compIn, fresh.compIn);
    EXPECT_EQ (read.eqFreq, fresh.eqFreq);
    EXPECT_EQ (read.eqGain, fresh.eqGain);
    EXPECT_EQ (read.fader, fresh.fader);
    EXPECT_EQ (read.lpf, fresh.lpf);
    EXPECT_EQ (read.gateAtt, fresh.gateAtt);
    EXPECT_EQ (read.order, fresh.order);
}

TEST (ParameterTable, RangesHoldSettingsInside)
{
    EXPECT_EQ (clampToRange (Param::gateThr, -100.0), -80.0);
    EXPECT_EQ (clampToRange (Param::gateThr, 3.0), 0.0);
    EXPECT_EQ (clampToRange (Param::compAtt, 0.01), 0.1);
    EXPECT_EQ (clampToRange (Param::eqHfFreq, 5000.0), 5000.0);
}
} // namespace
} // namespace tinrack
