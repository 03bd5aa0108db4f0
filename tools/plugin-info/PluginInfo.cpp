// tinrack5-info: loads the installed VST3 through JUCE's plug-in hosting, as a
// host would, and prints the plug-in's identity and its parameters with their
// default value texts.

#include "ProductInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
// The user's own VST3 folder on Linux, with the bundle named after the product.
juce::File defaultBundle()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".vst3")
        .getChildFile (juce::String (tinrack::ProductInfo::name) + ".vst3");
}

// Scans the bundle for plug-in descriptions, then creates an instance from the first, since the
// channels, latency and parameters come from a loaded plug-in. Returns the program's exit code, 1
// if either step fails.
int printPlugin (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        std::cerr << "tinrack5-info: no VST3 plug-in found at " << bundle.getFullPathName() << "\n";
        return 1;
    }

    // A reference into types, which owns the description, so types must stay in scope while it is
    // used. Further plug-ins in the same bundle are not printed.
    const auto& type = *types.getFirst();
    juce::String error;
    // Created for 48 kHz and blocks of 512 samples; on failure the result is null and error holds
    // the reason.
    const auto instance = format.createInstanceFromDescription (type, 48000.0, 512, error);

    if (instance == nullptr)
    {
        std::cerr << "tinrack5-info: could not load " << bundle.getFullPathName() << ": " << error << "\n";
        return 1;
    }

    std::cout << "Plug-in:      " << type.name << "\n"
              << "Maker:        " << type.manufacturerName << "\n"
              << "Version:      " << type.version << "\n"
              << "Category:     " << type.category << "\n"
              << "File:         " << type.fileOrIdentifier << "\n"
              << "Channels:     " << instance->getTotalNumInputChannels() << " in, "
              << instance->getTotalNumOutputChannels() << " out\n"
              << "Latency:      " << instance->getLatencySamples() << " samples\n"
              << "MIDI:         " << (instance->acceptsMidi() ? "in " : "") << (instance->producesMidi() ? "out" : "")
              << (instance->acceptsMidi() || instance->producesMidi() ? "" : "none") << "\n"
              << "Editor:       " << (instance->hasEditor() ? "yes" : "no") << "\n\n";

    const auto& parameters = instance->getParameters();
    std::cout << parameters.size() << " parameters, with their default values:\n";

    for (auto* parameter : parameters)
    {
        const auto label = parameter->getLabel();
        // Numbers start at 1 while parameter indices start at 0. getDefaultValue gives a
        // normalised value, which getText turns into the plug-in's own wording. The padding lines
        // up the columns, and trimEnd drops it where no label follows.
        const auto line = juce::String (parameter->getParameterIndex() + 1).paddedLeft (' ', 4) + "  "
                          + parameter->getName (64).paddedRight (' ', 24) + " "
                          + parameter->getText (parameter->getDefaultValue(), 64).paddedRight (' ', 36)
                          + (label.isEmpty() ? juce::String() : "[" + label + "]");
        std::cout << line.trimEnd() << "\n";
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // An argument with a leading dash, such as "--help", prints the usage; a bundle with such a
    // name can be given as "./-name".
    if (argc > 2 || (argc == 2 && juce::String (argv[1]).startsWith ("-")))
    {
        std::cerr << "usage: tinrack5-info [PATH-TO-VST3-BUNDLE]\n";
        return 2;
    }

    // Must exist before the plug-in is loaded and outlive it; the instance is destroyed inside
    // printPlugin.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return printPlugin (argc == 2 ? juce::File (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]))
                                  : defaultBundle());
}
