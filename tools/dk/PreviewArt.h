#pragma once

#include "dk/ArtSource.h"

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <utility>
#include <vector>

// Stand-in art for looking at the library's art drawing: a panel, a knob, a
// backdrop tile and a value bezel, drawn here in the library's palette at
// 1x, 2x and 3x, with a small layout file. The library adds its own common art.
namespace preview
{
// The design canvas of the preview editors.
inline constexpr int designWidth = 480;
inline constexpr int designHeight = 300;

// The knobs' places on the canvas, in the order the preview creates them.
inline const char* const knobRects[] = { "knobA", "knobB", "knobC", "knobD" };

// A resource table in memory, shaped like the generated one. Only one table
// is served at a time: the one most recently made.
class MemoryTable
{
public:
    MemoryTable();
    ~MemoryTable();

    void add (const std::string& name, juce::MemoryBlock bytes);
    void addPng (const std::string& stem, int scale, const juce::Image& image);

    dk::ArtSource source();

private:
    static const char* lookup (const char* name, int& size);

    std::vector<std::pair<std::string, juce::MemoryBlock>> resources;
    std::vector<const char*> names;
};

// The stand-in panel, knob, backdrop, bezel and layout.
void addStandInArt (MemoryTable& table);
} // namespace preview
