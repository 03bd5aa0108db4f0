#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tinrack
{
// The LCD's own dot-matrix font: 7 rows per glyph, "#" a lit dot, "." an
// unlit one; a glyph is as wide as its rows.
struct LcdGlyph
{
    char character;
    std::array<const char*, 7> rows;

    int width() const noexcept { return (int) std::char_traits<char>::length (rows[0]); }
};

// The glyph of a character (after upper-casing it), or null when the font
// lacks it: such characters are skipped and take no space.
const LcdGlyph* findLcdGlyph (juce::juce_wchar character);

// Draws a text right-aligned in the font, its seven rows centred in the area,
// the dot pitch as large as the area's height allows and small enough for the
// width. The glow is drawn under the dots; the character at the mirror
// position (-1 for none) is drawn mirrored left to right.
void drawLcdGlyphs (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour ink,
                    juce::Colour glow, int mirror);

} // namespace tinrack
