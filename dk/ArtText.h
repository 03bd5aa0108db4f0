#pragma once

#include "Skin.h"

namespace dk
{
// The default typeface at a height, bold or plain.
juce::Font boldFont (float height);
juce::Font plainFont (float height);

// Draws a text with the skin's glyph art, one cell per character scaled to the
// area's height, or with the plain font when there is no glyph art; returns
// the width used. A character the glyph order lacks, even in upper case,
// leaves a blank cell.
float drawArtText (juce::Graphics& g, const Skin& skin, const juce::String& text, juce::Rectangle<float> area,
                   int justificationFlags, float displayScale, juce::Colour fallbackColour);

} // namespace dk
