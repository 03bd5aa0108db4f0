/*
 * Routes one parameter value, which always arrives as a double, into the matching field of the
 * settings snapshot. Switches become bools, the stage and order become integers, and the rest are
 * stored as they come. No range is checked here, so whoever reads a field has to clamp it, as
 * StripEngine::setSettings does for the input gain and fader.
 */
#include "StripSettings.h"

namespace tinrack
{
void StripSettings::set (Param param, double value) noexcept
{
    // Worked out for every parameter but used by the switches alone: 1.0 is on, while exactly 0.5
    // is off, matching how the defaults are read.
    const auto isOn = value > 0.5;

    switch (param)
    {
        case Param::input:
            input = value;
            break;
        case Param::driveIn:
            driveIn = isOn;
            break;
        case Param::drive:
            drive = value;
            break;
        // The cast drops the fraction, so 1.9 would become 1; rounding must already have happened.
        case Param::driveStage:
            driveStage = (int) value;
            break;
        case Param::filtIn:
            filtIn = isOn;
            break;
        case Param::hpf:
            hpf = value;
            break;
        case Param::lpf:
            lpf = value;
            break;
        case Param::gateIn:
            gateIn = isOn;
            break;
        case Param::gateThr:
            gateThr = value;
            break;
        case Param::gateRange:
            gateRange = value;
            break;
        case Param::gateAtt:
            gateAtt = value;
            break;
        case Param::gateHold:
            gateHold = value;
            break;
        case Param::gateRel:
            gateRel = value;
            break;
        case Param::eqIn:
            eqIn = isOn;
            break;
        // The four bands share two arrays, low to high at indices 0 to 3. This numbering must
        // match the default initialisers in the header.
        case Param::eqLfFreq:
            eqFreq[0] = value;
            break;
        case Param::eqLfGain:
            eqGain[0] = value;
            break;
        case Param::eqLmfFreq:
            eqFreq[1] = value;
            break;
        case Param::eqLmfGain:
            eqGain[1] = value;
            break;
        case Param::eqHmfFreq:
            eqFreq[2] = value;
            break;
        case Param::eqHmfGain:
            eqGain[2] = value;
            break;
        case Param::eqHfFreq:
            eqFreq[3] = value;
            break;
        case Param::eqHfGain:
            eqGain[3] = value;
            break;
        case Param::eqLfBell:
            eqLfBell = isOn;
            break;
        case Param::eqHfBell:
            eqHfBell = isOn;
            break;
        case Param::compIn:
            compIn = isOn;
            break;
        case Param::compThr:
            compThr = value;
            break;
        case Param::compRatio:
            compRatio = value;
            break;
        case Param::compAtt:
            compAtt = value;
            break;
        case Param::compRel:
            compRel = value;
            break;
        case Param::compMakeup:
            compMakeup = value;
            break;
        case Param::compAuto:
            compAuto = isOn;
            break;
        case Param::fader:
            fader = value;
            break;
        // Truncated like the stage; StripEngine::setOrder later clamps it to the valid orders.
        case Param::order:
            order = (int) value;
            break;
    }
}
} // namespace tinrack
