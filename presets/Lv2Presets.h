#pragma once

#include "FactoryPresets.h"

namespace tinrack
{
// Adds the factory presets to a built LV2 bundle: their states in presets.ttl
// and an entry for each in manifest.ttl, where hosts discover them. Running it
// again on the same bundle replaces what an earlier run added.
juce::Result addLv2Presets (const juce::File& bundle, const std::vector<FactoryPreset>& presets,
                            const juce::String& pluginUri);
} // namespace tinrack
