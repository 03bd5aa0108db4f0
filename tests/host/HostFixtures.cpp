/*
 * Loads the built plug-ins for the host tests and finds their parameters by name. Both formats end
 * in one helper, which looks up a description and creates an instance from it; VST3 goes there
 * with a path, LV2 with a URI after a folder scan. Failures are recorded in the running test and
 * come back as null, so callers must check before use.
 */
#include "HostFixtures.h"

#include "ProductInfo.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, fileOrIdentifier);

    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found at " << fileOrIdentifier;
        return {};
    }

    juce::String error;
    // The first description found is taken. EXPECT_NE lets the function go on, so a failed
    // creation still returns null.
    auto instance = format.createInstanceFromDescription (*types.getFirst(), 48000.0, 512, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

juce::String builtOrNamedByEnvironment (const char* variable, const char* built)
{
    // The path fixed at build time is the fallback when the variable is not set.
    return juce::SystemStats::getEnvironmentVariable (variable, built);
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> loadVst3()
{
    // Static, so the format outlives the call and serves later loads too.
    static juce::VST3PluginFormat format;
    return load (format, builtOrNamedByEnvironment ("TINRACK5_TEST_VST3_BUNDLE", TINRACK5_VST3_BUNDLE));
}

juce::File vst3PresetRoot()
{
    return juce::File (builtOrNamedByEnvironment ("TINRACK5_TEST_VST3_PRESETS", TINRACK5_VST3_PRESETS));
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2()
{
    static juce::LV2PluginFormat format;

    // JUCE's LV2 host scans the given folder and the system folders; take only
    // our own plug-in from what it finds.
    const auto folder = juce::File (TINRACK5_LV2_BUNDLE).getParentDirectory();
    // The scan must come before load, which is given a URI and can find the plug-in by it only
    // once the format knows the bundle.
    const auto found = format.searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false);

    if (! found.contains (ProductInfo::lv2Uri))
    {
        ADD_FAILURE() << "LV2 scan of " << folder.getFullPathName() << " did not find " << ProductInfo::lv2Uri;
        return {};
    }

    return load (format, ProductInfo::lv2Uri);
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& instance, const juce::String& name)
{
    // The first exact match wins. The pointer belongs to the instance and must not outlive it.
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (64) == name)
            return parameter;

    ADD_FAILURE() << "no parameter named " << name;
    return nullptr;
}
} // namespace tinrack
