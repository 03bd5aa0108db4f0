#pragma once

#include "dk/ArtSource.h"
#include "dk/StandInProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// A resource table made in the test, shaped like the one JUCE's binary-data
// tool generates. Its lookup function answers from the newest living table
// that has the name.
class FixtureTable
{
public:
    FixtureTable();
    ~FixtureTable();

    FixtureTable& add (const std::string& name, const juce::MemoryBlock& bytes);
    FixtureTable& json (const std::string& name, const juce::String& text);
    FixtureTable& png (const std::string& name, const juce::Image& image);
    // A resource copied from the library's common table.
    FixtureTable& common (const std::string& name);

    dk::ArtSource source();

private:
    static const char* lookup (const char* name, int& size);

    std::vector<std::string> names;
    std::vector<const char*> pointers;
    std::vector<juce::MemoryBlock> blocks;

    JUCE_DECLARE_NON_COPYABLE (FixtureTable)
};

// The glyph order of the library's common layout.
inline const juce::String glyphOrder = "0123456789.-+% ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A picture of one colour.
juce::Image solidImage (int width, int height, juce::Colour colour);

// A horizontal strip of cells, each of its own colour.
juce::Image stripImage (int cellWidth, int height, const std::vector<juce::Colour>& cells);

// A distinct opaque colour for cell `index` of a strip.
juce::Colour cellColour (int index);

// A processor with two parameters, "gain" (dB) and "mix" (%), for editors and
// knobs to bind to.
class FixtureProcessor : public dk::StandInProcessor
{
public:
    FixtureProcessor();
};

// Paints a component and its children into an image of its size.
juce::Image snapshotOf (juce::Component& component);

// Whether two colours agree channel by channel within a tolerance.
bool closeColours (juce::Colour actual, juce::Colour expected, int tolerance = 2);
