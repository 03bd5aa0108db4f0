/*
 * Checks the parameter table against itself and against StripSettings: ids map to parameters and
 * back, raw float values are read by the rule of their kind, and ranges clamp. Two tests go on to
 * the snapshot, passing values through StripSettings::set and comparing fields with a
 * default-constructed StripSettings. Each test builds its own data, so they share no state and can
 * run in any order. Most comparisons are exact, with no tolerance.
 */
#include "processing/engine/ParameterTable.h"
#include "processing/engine/StripSettings.h"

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
        // insert reports false in second when the id is already in the set, so a repeated id fails
        // at its second row.
        EXPECT_TRUE (seen.insert (row.id).second) << row.id;
        // The lookup returns an optional, and an empty one never equals a Param, so an id that
        // isn't found fails here too.
        EXPECT_EQ (paramWithId (row.id), row.param) << row.id;
    }

    // The loop only compares the table with itself and would still pass if an id were respelled
    // consistently. These two lines pin actual spellings.
    EXPECT_EQ (paramWithId ("comp_ratio"), Param::compRatio);
    EXPECT_EQ (idOf (Param::order), std::string ("order"));
    // An unknown id, like the empty one below, must give no parameter rather than fall back to
    // some row.
    EXPECT_FALSE (paramWithId ("future_knob").has_value());
    EXPECT_FALSE (paramWithId ("").has_value());
}

TEST (ParameterTable, ReadingRulesFollowTheKind)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    // A switch is on only above one half: 0.5 reads 0, 0.51 reads 1. Stage and order round to a
    // whole number, with halves going to the even neighbour (0.5 to 0, 1.5 to 2, 118.5 to 118),
    // and are then held in range, so 7 reads as stage 2. Infinity for the order reads 0, not the
    // upper end 119, so non-finite input isn't simply clamped. Continuous values such as 250.5
    // keep their fraction.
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

    // The comparison is exact, and NaN equals nothing, so a NaN let through by readValue would
    // fail its row.
    for (const auto& c : cases)
        EXPECT_EQ (readValue (infoOf (c.param), c.raw), c.read) << idOf (c.param) << " raw " << c.raw;
}

TEST (ParameterTable, ReadingEveryDefaultGivesANewSnapshot)
{
    StripSettings read;
    // These fields are set by hand first, so the loop has to overwrite them; a set that ignored
    // them would leave these values behind.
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
    // Below the range gives the lower end, above it the upper end, and a value inside, like 5000
    // in the last check, comes back unchanged.
    EXPECT_EQ (clampToRange (Param::gateThr, -100.0), -80.0);
    EXPECT_EQ (clampToRange (Param::gateThr, 3.0), 0.0);
    EXPECT_EQ (clampToRange (Param::compAtt, 0.01), 0.1);
    EXPECT_EQ (clampToRange (Param::eqHfFreq, 5000.0), 5000.0);
}
// Where each parameter lands in the snapshot, written out apart from
// StripSettings::set: every parameter must reach its own field and no other,
// so a pair of fields swapped there fails.
TEST (ParameterTable, EveryParameterReachesItsOwnSnapshotField)
{
    using Field = double (*) (const StripSettings&);
    // The lambdas capture nothing, so they convert to plain function pointers. Casting to double
    // lets switches, whole numbers and continuous fields share one comparison. The EQ bands are
    // indexed from low to high, 0 for eqLf up to 3 for eqHf.
    const std::pair<Param, Field> fields[] = {
        { Param::input, [] (const StripSettings& s) { return (double) s.input; } },
        { Param::driveIn, [] (const StripSettings& s) { return (double) s.driveIn; } },
        { Param::drive, [] (const StripSettings& s) { return (double) s.drive; } },
        { Param::driveStage, [] (const StripSettings& s) { return (double) s.driveStage; } },
        { Param::filtIn, [] (const StripSettings& s) { return (double) s.filtIn; } },
        { Param::hpf, [] (const StripSettings& s) { return (double) s.hpf; } },
        { Param::lpf, [] (const StripSettings& s) { return (double) s.lpf; } },
        { Param::gateIn, [] (const StripSettings& s) { return (double) s.gateIn; } },
        { Param::gateThr, [] (const StripSettings& s) { return (double) s.gateThr; } },
        { Param::gateRange, [] (const StripSettings& s) { return (double) s.gateRange; } },
        { Param::gateAtt, [] (const StripSettings& s) { return (double) s.gateAtt; } },
        { Param::gateHold, [] (const StripSettings& s) { return (double) s.gateHold; } },
        { Param::gateRel, [] (const StripSettings& s) { return (double) s.gateRel; } },
        { Param::eqIn, [] (const StripSettings& s) { return (double) s.eqIn; } },
        { Param::eqLfFreq, [] (const StripSettings& s) { return (double) s.eqFreq[0]; } },
        { Param::eqLfGain, [] (const StripSettings& s) { return (double) s.eqGain[0]; } },
        { Param::eqLmfFreq, [] (const StripSettings& s) { return (double) s.eqFreq[1]; } },
        { Param::eqLmfGain, [] (const StripSettings& s) { return (double) s.eqGain[1]; } },
        { Param::eqHmfFreq, [] (const StripSettings& s) { return (double) s.eqFreq[2]; } },
        { Param::eqHmfGain, [] (const StripSettings& s) { return (double) s.eqGain[2]; } },
        { Param::eqHfFreq, [] (const StripSettings& s) { return (double) s.eqFreq[3]; } },
        { Param::eqHfGain, [] (const StripSettings& s) { return (double) s.eqGain[3]; } },
        { Param::eqLfBell, [] (const StripSettings& s) { return (double) s.eqLfBell; } },
        { Param::eqHfBell, [] (const StripSettings& s) { return (double) s.eqHfBell; } },
        { Param::compIn, [] (const StripSettings& s) { return (double) s.compIn; } },
        { Param::compThr, [] (const StripSettings& s) { return (double) s.compThr; } },
        { Param::compRatio, [] (const StripSettings& s) { return (double) s.compRatio; } },
        { Param::compAtt, [] (const StripSettings& s) { return (double) s.compAtt; } },
        { Param::compRel, [] (const StripSettings& s) { return (double) s.compRel; } },
        { Param::compMakeup, [] (const StripSettings& s) { return (double) s.compMakeup; } },
        { Param::compAuto, [] (const StripSettings& s) { return (double) s.compAuto; } },
        { Param::fader, [] (const StripSettings& s) { return (double) s.fader; } },
        { Param::order, [] (const StripSettings& s) { return (double) s.order; } }
    };
    // A parameter added without a row here stops the test at once, before the loop could pass
    // without covering it.
    ASSERT_EQ (std::size (fields), (size_t) numParameters);

    const StripSettings fresh;

    for (const auto& [param, field] : fields)
    {
        // A value no field holds by default: a switch flipped, a list entry or
        // order moved on, anything else an odd fraction away.
        const auto& info = infoOf (param);
        const auto before = field (fresh);
        // Stage wraps within its three values, so 2 becomes (2 + 1) % 3 = 0. Stage and order move
        // by whole steps, as a fraction would be lost in a whole-number field.
        const auto value = info.kind == ParameterKind::onOff ? 1.0 - before
                           : param == Param::driveStage      ? (double) (((int) before + 1) % 3)
                           : param == Param::order           ? before + 7.0
                                                             : before + 0.3125;
        // A new snapshot for each parameter keeps earlier changes from adding up, so a moved field
        // can only come from this one set call.
        StripSettings changed;
        changed.set (param, value);
        EXPECT_EQ (field (changed), value) << idOf (param);

        // Were eqFreq[1] and eqFreq[2] swapped in set, setting eqLmfFreq would fail the check
        // above, and this loop would name eqHmfFreq as the field that moved.
        for (const auto& [other, otherField] : fields)
            EXPECT_TRUE (other == param || otherField (changed) == otherField (fresh))
                << idOf (param) << " also moved " << idOf (other);
    }
}
} // namespace
} // namespace tinrack
