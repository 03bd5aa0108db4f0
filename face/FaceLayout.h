#pragma once

#include "dk/Skin.h"

#include <map>

namespace tinrack
{
// The face's layout lookup by name, in design pixels: the loaded layout's
// rectangle when it has the name, else the compiled-in default, else empty.
// Each name is resolved once per editor.
class FaceLayout
{
public:
    explicit FaceLayout (const dk::Skin& skinToRead);

    juce::Rectangle<float> rect (const juce::String& name) const;

    // Whether the loaded layout has the name itself, not only its default.
    bool has (const juce::String& name) const { return skin.hasRect (name); }

private:
    const dk::Skin& skin;
    mutable std::map<juce::String, juce::Rectangle<float>> cache;
};

// The compiled-in default of a layout name; empty when there is none.
juce::Rectangle<float> faceLayoutDefault (const juce::String& name);

} // namespace tinrack
