#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tinrack
{
// The built bundles, loaded by path through JUCE's VST3 and LV2 hosting as a
// DAW loads them; a failure to load is reported to the running test. The
// environment's TINRACK5_TEST_VST3_BUNDLE names another copy of the VST3
// bundle to load (an unpacked package's), TINRACK5_TEST_VST3_PRESETS the root
// of its factory presets.
std::unique_ptr<juce::AudioPluginInstance> loadVst3();
juce::File vst3PresetRoot();
std::unique_ptr<juce::AudioPluginInstance> loadLv2();

// The instance's parameter with the name a host shows; a missing one is reported.
juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name);
} // namespace tinrack
