/*
 * Looks up the library's own arts once, at construction, and keeps the pointers, so painting code
 * tests a member for null instead of searching by name; without a store they stay null.
 */
#include "Skin.h"

namespace dk
{
Skin::Skin (ArtStore* artStore)
    : store (artStore)
{
    if (store == nullptr)
        return;

    knob = store->find ("knob");
    toggle = store->find ("toggle");
    button = store->find ("button");
    bezel = store->find ("bezel");
    glyphs = store->find ("glyphs");
    panel = store->find ("panel");
    lettering = store->find ("lettering");
    documents = store->documents;
}

Art* Skin::find (const juce::String& stem) const { return store != nullptr ? store->find (stem) : nullptr; }

float Skin::scaleFor (juce::Graphics& g) const { return g.getInternalContext().getPhysicalPixelScaleFactor() * zoom; }

} // namespace dk
