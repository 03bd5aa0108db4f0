#pragma once

#include "presets/FactoryPresets.h"

#include <juce_core/juce_core.h>

namespace tinrack::lv2
{
// The bundle's description, written from the parameter table and the port
// layout (Lv2Ports.h) at build time, so that nothing is said twice.
struct BundleFile
{
    const char* name;
    juce::String text;
};

// manifest.ttl, dsp.ttl (the plug-in and its ports), ui.ttl and presets.ttl
// (the factory presets as port values, with the learned make-up level as
// state for hosts that restore it).
std::vector<BundleFile> describeBundle (const std::vector<FactoryPreset>& presets);
} // namespace tinrack::lv2
