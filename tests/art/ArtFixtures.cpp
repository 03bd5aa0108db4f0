/*
 * Gives the art tests their shared view of the product's art: the parsed layout document, the PNG
 * files in the art folder and a table that ties the two together. A table row names a file stem
 * and the layout entry it is drawn into, so a test can walk the rows, look up the rectangle and
 * open the matching file. The document and the table are built on first use and then shared by
 * reference for the rest of the run. Lookups report bad data through their return values, except
 * the rectangle read, which relies on an earlier check.
 */
#include "ArtFixtures.h"

#include <cstring>

namespace artfixtures
{
const juce::var& artJson()
{
    // Parsed once, on the first call. A file that cannot be read or parsed gives a void value,
    // which makes the layout void too, so the names come back empty and no entry passes hasBox.
    static const juce::var document = juce::JSON::parse (juce::File (TINRACK5_ART_JSON));
    return document;
}

const juce::var& layout()
{
    // Copying the var copies a reference to the same JSON object, not its contents, so this stays
    // cheap and the returned reference stays valid for the whole run.
    static const juce::var entries = artJson()["layout"];
    return entries;
}

juce::StringArray layoutNames()
{
    juce::StringArray names;
    // A layout that is not a JSON object gives an empty list, which the tests that count names
    // then report.
    if (auto* entries = layout().getDynamicObject())
        for (const auto& entry : entries->getProperties())
            names.add (entry.name.toString());
    return names;
}

bool hasBox (const juce::String& name)
{
    // An absent name yields a void value, whose array pointer is null, so a missing entry and one
    // of the wrong shape are both refused here.
    const auto* values = layout()[juce::Identifier (name)].getArray();
    if (values == nullptr || values->size() != 4)
        return false;

    // Whole numbers such as 44 parse as integers and 77.79 as a double, so both kinds are
    // accepted. Strings and booleans are refused, since a var would otherwise convert them to a
    // number silently.
    for (const auto& value : *values)
        if (! (value.isInt() || value.isInt64() || value.isDouble()))
            return false;

    return true;
}

Box box (const juce::String& name)
{
    // The entry must be an array of at least four values, because indexing a var that holds no
    // array is not allowed; call hasBox first when the entry is in doubt. The four slots are
    // copied by position, so entries that are not rectangles, such as angles or a travel, also
    // arrive as x, y, w and h.
    const auto& values = layout()[juce::Identifier (name)];
    return { values[0], values[1], values[2], values[3] };
}

juce::File artFolder() { return juce::File (TINRACK5_ART_DIR); }

std::array<int, 2> pngSize (const juce::File& file)
{
    juce::MemoryBlock bytes;
    juce::FileInputStream stream (file);
    // The first 24 bytes hold all that is needed: 8 of signature, 4 of chunk length, 4 of chunk
    // type, then width and height at 4 bytes each. A shorter file counts as not a PNG.
    if (! stream.openedOk() || stream.readIntoMemoryBlock (bytes, 24) != 24)
        return { 0, 0 };

    const auto* b = static_cast<const unsigned char*> (bytes.getData());
    static constexpr unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    // IHDR has to be the first chunk of a PNG, so its name always sits at byte 12, after the
    // signature and the chunk length.
    if (std::memcmp (b, signature, sizeof (signature)) != 0 || std::memcmp (b + 12, "IHDR", 4) != 0)
        return { 0, 0 };

    // PNG stores its numbers with the highest byte first, whatever the machine does. A width of
    // 264 is stored as 0, 0, 1, 8 and is rebuilt as 256 + 8.
    auto bigEndian = [b] (int at)
    { return (int (b[at]) << 24) | (int (b[at + 1]) << 16) | (int (b[at + 2]) << 8) | int (b[at + 3]); };
    return { bigEndian (16), bigEndian (20) };
}

juce::Image layerImage (const juce::String& stem, int density)
{
    return juce::ImageFileFormat::loadFrom (artFolder().getChildFile (stem + "@" + juce::String (density) + "x.png"));
}

const std::vector<ProductLayer>& productLayers()
{
    // The rectangle equals the stem except where several pictures share one place: the alien
    // frames all use alienRest, and both LCD frames use lcd. A null plate leaves the layer out of
    // the test that keeps a plate's layers inside it. A new row needs three PNG files and a layout
    // entry under its rectangle name, or the file tests fail.
    static const std::vector<ProductLayer> layers {
        { "alienRest", "alienRest", nullptr, Role::alienFrame },
        { "alienBlink1", "alienRest", nullptr, Role::alienFrame },
        { "alienBlink2", "alienRest", nullptr, Role::alienFrame },
        { "alienBlink3", "alienRest", nullptr, Role::alienFrame },
        { "alienBlink4", "alienRest", nullptr, Role::alienFrame },
        { "alienGlanceLeft", "alienRest", nullptr, Role::alienFrame },
        { "alienGlanceRight", "alienRest", nullptr, Role::alienFrame },
        { "feelerL", "feelerL", nullptr, Role::picture },
        { "feelerR", "feelerR", nullptr, Role::picture },
        { "panel", "panel", nullptr, Role::backdrop },
        { "plateDrive", "plateDrive", nullptr, Role::picture },
        { "plateFilters", "plateFilters", nullptr, Role::picture },
        { "plateGate", "plateGate", nullptr, Role::picture },
        { "plateEq", "plateEq", nullptr, Role::picture },
        { "plateComp", "plateComp", nullptr, Role::picture },
        { "s3Scorch", "s3Scorch", "plateDrive", Role::lamp },
        { "s3Lamp", "s3Lamp", "plateDrive", Role::lamp },
        { "s3Smoke", "s3Smoke", nullptr, Role::picture },
        { "s3Sparks", "s3Sparks", "plateDrive", Role::picture },
        { "driveInLit", "driveInLit", "plateDrive", Role::lamp },
        { "stage1Lit", "stage1Lit", "plateDrive", Role::lamp },
        { "stage2Lit", "stage2Lit", "plateDrive", Role::lamp },
        { "stage3Lit", "stage3Lit", "plateDrive", Role::lamp },
        { "filtersInLit", "filtersInLit", "plateFilters", Role::lamp },
        { "gateInLit", "gateInLit", "plateGate", Role::lamp },
        { "gateLedLit", "gateLedLit", "plateGate", Role::lamp },
        { "eqInLit", "eqInLit", "plateEq", Role::lamp },
        { "loBellOn", "loBellOn", "plateEq", Role::lamp },
        { "hiBellOn", "hiBellOn", "plateEq", Role::lamp },
        { "loBellDown", "loBellDown", "plateEq", Role::picture },
        { "hiBellDown", "hiBellDown", "plateEq", Role::picture },
        { "compInLit", "compInLit", "plateComp", Role::lamp },
        { "autoLit", "autoLit", "plateComp", Role::lamp },
        { "knobInput", "knobInput", nullptr, Role::picture },
        { "knobDrive", "knobDrive", "plateDrive", Role::picture },
        { "knobHpf", "knobHpf", "plateFilters", Role::picture },
        { "knobLpf", "knobLpf", "plateFilters", Role::picture },
        { "knobGateThresh", "knobGateThresh", "plateGate", Role::picture },
        { "knobGateRange", "knobGateRange", "plateGate", Role::picture },
        { "knobGateAttack", "knobGateAttack", "plateGate", Role::picture },
        { "knobGateHold", "knobGateHold", "plateGate", Role::picture },
        { "knobGateRelease", "knobGateRelease", "plateGate", Role::picture },
        { "knobEqLowGain", "knobEqLowGain", "plateEq", Role::picture },
        { "knobEqLoMidGain", "knobEqLoMidGain", "plateEq", Role::picture },
        { "knobEqHiMidGain", "knobEqHiMidGain", "plateEq", Role::picture },
        { "knobEqHighGain", "knobEqHighGain", "plateEq", Role::picture },
        { "knobEqLowFreq", "knobEqLowFreq", "plateEq", Role::picture },
        { "knobEqLoMidFreq", "knobEqLoMidFreq", "plateEq", Role::picture },
        { "knobEqHiMidFreq", "knobEqHiMidFreq", "plateEq", Role::picture },
        { "knobEqHighFreq", "knobEqHighFreq", "plateEq", Role::picture },
        { "knobCompThresh", "knobCompThresh", "plateComp", Role::picture },
        { "knobCompRatio", "knobCompRatio", "plateComp", Role::picture },
        { "knobCompAttack", "knobCompAttack", "plateComp", Role::picture },
        { "knobCompRelease", "knobCompRelease", "plateComp", Role::picture },
        { "knobCompMakeup", "knobCompMakeup", "plateComp", Role::picture },
        { "faderCap", "faderCap", nullptr, Role::picture },
        { "lcdFrame", "lcd", nullptr, Role::picture },
        { "lcdFrameDim", "lcd", nullptr, Role::picture },
        { "logoHotpotLid", "logoHotpotLid", "plateDrive", Role::picture },
        { "logoHotpotLidUnder", "logoHotpotLidUnder", "plateDrive", Role::picture },
        { "logoSieve", "logoSieve", "plateFilters", Role::picture },
        { "logoSieveUnder", "logoSieveUnder", "plateFilters", Role::picture },
        { "logoTollArm", "logoTollArm", "plateGate", Role::picture },
        { "logoTollArmBase", "logoTollArmBase", "plateGate", Role::picture },
        { "logoTollArmUnder", "logoTollArmUnder", "plateGate", Role::picture },
        { "logoTiltFigure", "logoTiltFigure", "plateEq", Role::picture },
        { "logoTiltFigureUnder", "logoTiltFigureUnder", "plateEq", Role::picture },
        { "logoTiltPoseB", "logoTiltPoseB", "plateEq", Role::picture },
        { "logoTiltPoseC", "logoTiltPoseC", "plateEq", Role::picture },
        { "logoTiltPoseD", "logoTiltPoseD", "plateEq", Role::picture },
        { "logoTiltPoseE", "logoTiltPoseE", "plateEq", Role::picture },
        { "logoTiltPoseF", "logoTiltPoseF", "plateEq", Role::picture },
        { "logoViceBody", "logoViceBody", "plateComp", Role::picture },
        { "logoViceBodyUnder", "logoViceBodyUnder", "plateComp", Role::picture },
        { "logoViceHandle", "logoViceHandle", "plateComp", Role::picture },
        { "logoViceHandleUnder", "logoViceHandleUnder", "plateComp", Role::picture },
        { "logoViceKnob", "logoViceKnob", "plateComp", Role::picture },
        { "logoViceKnobUnder", "logoViceKnobUnder", "plateComp", Role::picture },
        { "logoViceHub", "logoViceHub", "plateComp", Role::picture },
    };
    return layers;
}

std::vector<ProductLayer> layersWithRole (Role role)
{
    // The copies keep the table's order; their text pointers refer to string literals, so they
    // remain valid after the vector is gone.
    std::vector<ProductLayer> found;
    for (const auto& layer : productLayers())
        if (layer.role == role)
            found.push_back (layer);
    return found;
}

std::vector<juce::String> productStems()
{
    std::vector<juce::String> stems;
    for (const auto& layer : productLayers())
        stems.push_back (layer.stem);
    return stems;
}
} // namespace artfixtures
