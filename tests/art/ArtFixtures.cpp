#include "ArtFixtures.h"

#include <cstring>

namespace artfixtures
{
const juce::var& artJson()
{
    static const juce::var document = juce::JSON::parse (juce::File (TINRACK5_ART_JSON));
    return document;
}

const juce::var& layout()
{
    static const juce::var entries = artJson()["layout"];
    return entries;
}

juce::StringArray layoutNames()
{
    juce::StringArray names;
    if (auto* entries = layout().getDynamicObject())
        for (const auto& entry : entries->getProperties())
            names.add (entry.name.toString());
    return names;
}

bool hasBox (const juce::String& name)
{
    const auto* values = layout()[juce::Identifier (name)].getArray();
    if (values == nullptr || values->size() != 4)
        return false;

    for (const auto& value : *values)
        if (! (value.isInt() || value.isInt64() || value.isDouble()))
            return false;

    return true;
}

Box box (const juce::String& name)
{
    const auto& values = layout()[juce::Identifier (name)];
    return { values[0], values[1], values[2], values[3] };
}

juce::File artFolder() { return juce::File (TINRACK5_ART_DIR); }

std::array<int, 2> pngSize (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::FileInputStream stream (file);
    if (! stream.openedOk() || stream.readIntoMemoryBlock (bytes, 24) != 24)
        return { 0, 0 };

    const auto* b = static_cast<const unsigned char*> (bytes.getData());
    static constexpr unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (std::memcmp (b, signature, sizeof (signature)) != 0 || std::memcmp (b + 12, "IHDR", 4) != 0)
        return { 0, 0 };

    auto bigEndian = [b] (int at)
    { return (int (b[at]) << 24) | (int (b[at + 1]) << 16) | (int (b[at + 2]) << 8) | int (b[at + 3]); };
    return { bigEndian (16), bigEndian (20) };
}

const std::vector<juce::String>& productStems()
{
    static const std::vector<juce::String> stems { "alienRest",
                                                   "alienBlink1",
                                                   "alienBlink2",
                                                   "alienBlink3",
                                                   "alienBlink4",
                                                   "alienGlanceLeft",
                                                   "alienGlanceRight",
                                                   "feelerL",
                                                   "feelerR",
                                                   "panel",
                                                   "plateDrive",
                                                   "plateFilters",
                                                   "plateGate",
                                                   "plateEq",
                                                   "plateComp",
                                                   "s3Scorch",
                                                   "s3Lamp",
                                                   "s3Smoke",
                                                   "s3Sparks",
                                                   "driveInLit",
                                                   "stage1Lit",
                                                   "stage2Lit",
                                                   "stage3Lit",
                                                   "filtersInLit",
                                                   "gateInLit",
                                                   "gateLedLit",
                                                   "eqInLit",
                                                   "loBellOn",
                                                   "hiBellOn",
                                                   "loBellDown",
                                                   "hiBellDown",
                                                   "compInLit",
                                                   "autoLit",
                                                   "knobInput",
                                                   "knobDrive",
                                                   "knobHpf",
                                                   "knobLpf",
                                                   "knobGateThresh",
                                                   "knobGateRange",
                                                   "knobGateAttack",
                                                   "knobGateHold",
                                                   "knobGateRelease",
                                                   "knobEqLowGain",
                                                   "knobEqLoMidGain",
                                                   "knobEqHiMidGain",
                                                   "knobEqHighGain",
                                                   "knobEqLowFreq",
                                                   "knobEqLoMidFreq",
                                                   "knobEqHiMidFreq",
                                                   "knobEqHighFreq",
                                                   "knobCompThresh",
                                                   "knobCompRatio",
                                                   "knobCompAttack",
                                                   "knobCompRelease",
                                                   "knobCompMakeup",
                                                   "faderCap",
                                                   "lcdFrame",
                                                   "lcdFrameDim",
                                                   "logoHotpotLid",
                                                   "logoHotpotLidUnder",
                                                   "logoSieve",
                                                   "logoSieveUnder",
                                                   "logoTollArm",
                                                   "logoTollArmBase",
                                                   "logoTollArmUnder",
                                                   "logoTiltFigure",
                                                   "logoTiltFigureUnder",
                                                   "logoTiltPoseB",
                                                   "logoTiltPoseC",
                                                   "logoTiltPoseD",
                                                   "logoTiltPoseE",
                                                   "logoTiltPoseF",
                                                   "logoViceBody",
                                                   "logoViceBodyUnder",
                                                   "logoViceHandle",
                                                   "logoViceHandleUnder",
                                                   "logoViceKnob",
                                                   "logoViceKnobUnder",
                                                   "logoViceHub" };
    return stems;
}
} // namespace artfixtures
