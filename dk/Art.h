#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace dk
{
// One picture layer in up to three pixel densities. The bytes stay in the
// embedded table; a variant is decoded the first time a display needs it and
// kept from then on.
class Art
{
public:
    struct Variant
    {
        const void* bytes = nullptr;
        int size = 0;
        juce::Image image;
    };

    // Registers the bytes of one density (1 to 3); other scales are ignored.
    void setVariant (int scale, const void* bytes, int size);

    const Variant& variant (int scale) const;
    int maxScale() const noexcept { return highestScale; }

    // The decoded image of the density that suits the display scale (the
    // physical pixel scale times the editor's zoom); empty when there is none.
    juce::Image image (float displayScale);

    bool draw (juce::Graphics& g, juce::Rectangle<float> area, float displayScale,
               juce::RectanglePlacement placement = juce::RectanglePlacement::stretchToFit);

    // Draws cell `index` of a horizontal filmstrip of `frames` equal cells.
    bool drawFrame (juce::Graphics& g, juce::Rectangle<float> area, float displayScale, int index, int frames);

private:
    int chooseScale (float displayScale) const;

    std::array<Variant, 3> variants;
    int highestScale = 0;
};

} // namespace dk
