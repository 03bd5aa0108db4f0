#pragma once

#include "processing/shell/Tinrack5Processor.h"

namespace tinrack
{
// Loads a factory preset into the processor, as a host loads one from its
// preset menu. The name is matched ignoring case, spaces and hyphens.
juce::Result applyFactoryPreset (Tinrack5Processor& processor, const juce::String& name);

// The factory presets, one line each: the name and what it is for.
juce::String factoryPresetListing();
} // namespace tinrack
