#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// The product's art as the build made it: art.json from the source tree and
// the generated layers from the build tree.
namespace artfixtures
{
struct Box
{
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

const juce::var& artJson();
const juce::var& layout();
juce::StringArray layoutNames();
bool hasBox (const juce::String& name);
Box box (const juce::String& name);
juce::File artFolder();

// Width and height from a PNG file's header; {0, 0} when it is not a PNG.
std::array<int, 2> pngSize (const juce::File& file);

// The 79 layers of the product (the badge "logo" is the library's).
const std::vector<juce::String>& productStems();
} // namespace artfixtures
