/*
 * Keeps up to three encoded densities of one picture and draws the one that suits the display.
 * setVariant fills the slots. draw and drawFrame both get their picture from image, which picks a
 * slot through chooseScale and decodes it there on the first request, so drawing can change the
 * object. Both report false when nothing was drawn, so that a caller can paint something else.
 */
#include "Art.h"

#include <cmath>

namespace dk
{
void Art::setVariant (int scale, const void* bytes, int size)
{
    if (scale < 1 || scale > 3)
        return;

    // The slot index is the scale less one. The empty image drops an earlier decoding, so replaced
    // bytes are decoded afresh.
    variants[(size_t) scale - 1] = { bytes, size, {} };
    highestScale = juce::jmax (highestScale, scale);
}

const Art::Variant& Art::variant (int scale) const { return variants[(size_t) juce::jlimit (1, 3, scale) - 1]; }

int Art::chooseScale (float displayScale) const
{
    // The allowance absorbs rounding noise: 2.0005 still asks for density 2, while 2.1 asks for 3.
    const auto wanted = juce::jlimit (1, 3, (int) std::ceil (displayScale - 0.001f));

    // Denser variants come first, since shrinking keeps detail that enlarging cannot add. With
    // densities 1 and 3 registered, a wish for 2 gives 3.
    for (auto scale = wanted; scale <= 3; ++scale)
        if (variant (scale).bytes != nullptr)
            return scale;

    for (auto scale = wanted - 1; scale >= 1; --scale)
        if (variant (scale).bytes != nullptr)
            return scale;

    return 0;
}

juce::Image Art::image (float displayScale)
{
    const auto scale = highestScale > 0 ? chooseScale (displayScale) : 0;

    if (scale == 0)
        return {};

    auto& chosen = variants[(size_t) scale - 1];

    // A failed decoding leaves the image invalid, so the next call tries again.
    if (! chosen.image.isValid())
        chosen.image = juce::ImageFileFormat::loadFrom (chosen.bytes, (size_t) chosen.size);

    return chosen.image;
}

bool Art::draw (juce::Graphics& g, juce::Rectangle<float> area, float displayScale, juce::RectanglePlacement placement)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return false;

    const auto picture = image (displayScale);

    if (! picture.isValid())
        return false;

    g.drawImage (picture, area, placement, false);
    return true;
}

bool Art::drawFrame (juce::Graphics& g, juce::Rectangle<float> area, float displayScale, int index, int frames)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f || frames < 1)
        return false;

    const auto picture = image (displayScale);

    if (! picture.isValid())
        return false;

    // Whole pixels per cell: a strip 100 wide with 3 frames has cells of 33, and its last column
    // is not drawn. More frames than pixels give 0 and draw nothing.
    const auto cellWidth = picture.getWidth() / frames;

    if (cellWidth <= 0)
        return false;

    const auto cell = juce::jlimit (0, frames - 1, index);
    const auto strip = picture.getClippedImage ({ cellWidth * cell, 0, cellWidth, picture.getHeight() });
    g.drawImage (strip, area, juce::RectanglePlacement::stretchToFit, false);
    return true;
}

} // namespace dk
