#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace tinrack
{
// The command line of tinrack5-render.
struct RenderOptions
{
    juce::String inputPath;  // empty with --demo, and for a plot alone
    juce::String outputPath; // empty for a plot alone
    bool demo = false;
    bool help = false;
    bool listPresets = false;
    juce::String presetName;                                     // --preset, applied before --state
    juce::String plotPath;                                       // --plot
    std::vector<std::pair<juce::String, juce::String>> settings; // --set ID=TEXT, in order
    juce::String statePath;
    juce::String saveStatePath;
    int blockSize = 512;
};

// The text of --help.
juce::String renderUsage();

// Fills the options from the arguments (without the program name); the
// result says what is wrong with a command line that does not parse.
juce::Result parseRenderOptions (const juce::StringArray& arguments, RenderOptions& options);
} // namespace tinrack
