#pragma once

#include "FactoryPresets.h"

namespace tinrack
{
// What a VST3 preset file says about the plug-in it belongs to.
struct Vst3PluginIdentity
{
    juce::String name;             // "Tinrack 5"
    juce::String category;         // the VST3 categories joined by "|", "Fx|Dynamics"
    juce::String componentClassId; // 32 hexadecimal digits, as vst3ComponentClassId gives them
};

// The class identifier of the plug-in's audio processor component, which a
// host compares with the one in a preset file before it loads the preset.
// JUCE's VST3 wrapper (built without VST2 compatibility) makes it from four
// 32-bit words: 0xABCDEF01, 0x9182FAEB and the manufacturer and plug-in codes
// read as big-endian words; a preset file spells it as 32 hexadecimal digits,
// most significant first.
juce::String vst3ComponentClassId (const juce::String& manufacturerCode, const juce::String& pluginCode);

// A .vstpreset file: the plug-in's state as its component chunk, and the
// preset's name with the plug-in's name and category as meta information.
juce::MemoryBlock vst3PresetFile (const FactoryPreset& preset, const Vst3PluginIdentity& plugin);

// "Vocal Strip.vstpreset"; characters that file names may not hold become "_".
juce::String vst3PresetFileName (const FactoryPreset& preset);

// The folder below a preset root where hosts look for a maker's presets of one
// plug-in: "<maker>/<plug-in>", each cleaned of the same characters.
juce::String vst3PresetFolder (const juce::String& maker, const juce::String& pluginName);
} // namespace tinrack
