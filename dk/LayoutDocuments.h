#pragma once

#include <juce_graphics/juce_graphics.h>

namespace dk
{
// The parsed layout files, searched from the last to the first so that the
// product's art.json overrides the library's common.json key by key.
class LayoutDocuments
{
public:
    // The value at a dotted key path ("layout.logo"), or void; JSON null counts
    // as absent.
    juce::var lookup (const juce::String& path) const;

    // The "layout." rectangle [x, y, width, height] of a name, or the fallback.
    juce::Rectangle<float> rect (const juce::String& name, juce::Rectangle<float> fallback) const;
    bool hasRect (const juce::String& name) const;

    // The "frames." count of an art (at least 1), or the fallback.
    int frames (const juce::String& kind, int fallback) const;

    // Each the root object of one JSON file, in load order. Copies share the
    // parsed objects.
    juce::Array<juce::var> documents;
};

} // namespace dk
