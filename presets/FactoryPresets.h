#pragma once

#include "processing/engine/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tinrack
{
// One parameter as a preset sets it, in the parameter's own units.
struct PresetValue
{
    Param param;
    double value;
};

// A factory preset: a complete saved state of the strip, with the name a
// host lists it under and one line on what it is for. The presets are kept as
// readable files in presets/factory and embedded at build time.
struct FactoryPreset
{
    juce::String name;               // "Vocal Strip"
    juce::String summary;            // one line for lists and menus
    juce::String slug;               // "vocal-strip": the name as a file name; each preset file is named so
    std::vector<PresetValue> values; // every parameter, in the order the file gives them
    double autoMatchDb = 0.0;
    juce::MemoryBlock state; // the saved state, as setStateInformation takes it
};

struct FactoryPresetList
{
    std::vector<FactoryPreset> presets; // in menu order
    juce::StringArray problems;         // one line per file that is not a complete preset
};

// The embedded presets, read once.
const FactoryPresetList& factoryPresets();

// The preset with this name or slug ("Vocal Strip", "vocal strip", "vocal-strip"), or null.
const FactoryPreset* findFactoryPreset (const juce::String& nameOrSlug);

// Lower case, runs of anything but letters and digits as one hyphen: "Lo-Fi Crush" gives "lo-fi-crush".
juce::String presetSlug (const juce::String& name);

// Reads one preset file. A preset must set every parameter of the strip once,
// with a number, and nothing else, and carry the learned make-up level, so
// that loading it leaves nothing of the previous sound behind.
juce::Result parseFactoryPreset (const juce::String& fileName, const juce::String& xmlText, FactoryPreset& preset);
} // namespace tinrack
