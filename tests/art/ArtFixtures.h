#pragma once

#include <juce_graphics/juce_graphics.h>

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

// A generated layer at a density, decoded; an invalid image when it is missing.
juce::Image layerImage (const juce::String& stem, int density);

// How the face shows a layer.
enum class Role
{
    backdrop,   // the editor base draws it over the whole canvas
    picture,    // drawn as it is, into its rectangle
    lamp,       // lit: drawn over its plate at an opacity that is the lamp's level
    alienFrame, // drawn over the panel (which shows the resting alien) in the resting alien's rectangle
};

struct ProductLayer
{
    const char* stem;
    const char* rectangle; // the layout entry the face draws it into
    const char* plate;     // the section plate that carries it, or nullptr
    Role role;
};

// The 79 layers of the product (the badge "logo" is the library's), in painting order.
const std::vector<ProductLayer>& productLayers();
std::vector<ProductLayer> layersWithRole (Role role);
std::vector<juce::String> productStems();
} // namespace artfixtures
