#pragma once

#include "ArtStore.h"

namespace dk
{
// An editor's handle on the shared art: the library's own arts, the layout
// documents and the editor's zoom, which with the display's pixel scale picks
// the density every art is drawn in.
class Skin : public LayoutDocuments
{
public:
    Skin() = default;
    explicit Skin (ArtStore* artStore);

    Art* find (const juce::String& stem) const;

    // The display scale to draw arts with: the context's physical pixel scale
    // times the zoom.
    float scaleFor (juce::Graphics& g) const;

    Art* knob = nullptr;
    Art* toggle = nullptr;
    Art* button = nullptr;
    Art* bezel = nullptr;
    Art* glyphs = nullptr;
    Art* panel = nullptr;
    Art* lettering = nullptr;

    ArtStore* store = nullptr;
    float zoom = 1.0f;
};

} // namespace dk
