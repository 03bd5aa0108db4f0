/*
 * Looks factory presets up by name to load their stored state into a processor, and lists them as
 * aligned text. An unknown name leaves the processor untouched.
 */
#include "RenderPresets.h"

#include "FactoryPresets.h"

namespace tinrack
{
juce::Result applyFactoryPreset (Tinrack5Processor& processor, const juce::String& name)
{
    const auto* preset = findFactoryPreset (name);

    if (preset == nullptr)
        return juce::Result::fail ("no factory preset named '" + name + "' (see --list-presets)");

    processor.setStateInformation (preset->state.getData(), (int) preset->state.getSize());
    return juce::Result::ok();
}

juce::String factoryPresetListing()
{
    const auto& presets = factoryPresets().presets;
    int width = 0;

    // The longest name sets the column: if it has 12 characters, summaries start after 14.
    for (const auto& preset : presets)
        width = std::max (width, preset.name.length());

    juce::String listing;

    for (const auto& preset : presets)
        listing << preset.name.paddedRight (' ', width + 2) << preset.summary << "\n";

    return listing;
}
} // namespace tinrack
