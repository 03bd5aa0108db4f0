/*
 * Draws text either from a strip of glyph pictures or with the plain font. drawArtText takes the
 * strip and its character order from the skin, cuts the strip into equal cells and places one cell
 * per character at a fixed advance. Whenever the strip, the order or the cell size is unusable, it
 * hands the whole text to drawWithFont instead.
 */
#include "ArtText.h"

namespace dk
{
namespace
{
// The glyph strip's order when the layout does not give one.
constexpr const char* defaultGlyphOrder = "0123456789.-+ ";

// An exact match wins, so an order holding both cases keeps them apart. With only "E" in the
// order, "e" finds that cell; -1 means neither form is there.
int cellIndexOf (const juce::String& order, juce::juce_wchar character)
{
    const auto index = order.indexOfChar (character);
    return index >= 0 ? index : order.indexOfChar (juce::CharacterFunctions::toUpperCase (character));
}

float drawWithFont (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, int justificationFlags,
                    juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (plainFont (area.getHeight()));
    g.drawText (text, area, juce::Justification (justificationFlags), false);
    // The font path reports the whole width of the area, not the measured width of the text.
    return area.getWidth();
}
} // namespace

juce::Font boldFont (float height) { return { height, juce::Font::bold }; }

juce::Font plainFont (float height) { return { height, juce::Font::plain }; }

float drawArtText (juce::Graphics& g, const Skin& skin, const juce::String& text, juce::Rectangle<float> area,
                   int justificationFlags, float displayScale, juce::Colour fallbackColour)
{
    if (skin.glyphs == nullptr || text.isEmpty())
        return drawWithFont (g, text, area, justificationFlags, fallbackColour);

    // Only a missing entry selects the default order. An entry that is present but empty leads to
    // the font below, which also keeps the division by the order's length from meeting zero.
    const auto orderValue = skin.lookup ("glyphs.order");
    const auto order = orderValue.isVoid() ? juce::String (defaultGlyphOrder) : orderValue.toString();
    const auto strip = skin.glyphs->image (displayScale);

    if (! strip.isValid() || order.isEmpty())
        return drawWithFont (g, text, area, justificationFlags, fallbackColour);

    const auto cellWidth = strip.getWidth() / order.length();
    const auto cellHeight = strip.getHeight();

    if (cellWidth <= 0 || cellHeight <= 0)
        return drawWithFont (g, text, area, justificationFlags, fallbackColour);

    // Scales the cell to the area's height with its proportions kept: a cell 10 wide and 40 high
    // in an area 20 high advances by 5, so "12.5" takes 20.
    const auto advance = area.getHeight() / (float) cellHeight * (float) cellWidth;
    const auto total = (float) text.length() * advance;
    const juce::Justification justification (justificationFlags);
    auto x = area.getX();

    // Text wider than the area makes the offset negative, so it starts left of the area; nothing
    // here shrinks it.
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x += (area.getWidth() - total) / 2.0f;
    else if (justification.testFlags (juce::Justification::right))
        x += area.getWidth() - total;

    // Puts the caller's resampling quality back on return.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    for (const auto character : text)
    {
        const auto cell = cellIndexOf (order, character);

        if (cell >= 0)
            g.drawImage (strip.getClippedImage ({ cellWidth * cell, 0, cellWidth, cellHeight }),
                         { x, area.getY(), advance, area.getHeight() }, juce::RectanglePlacement::stretchToFit);

        // Advances for a character without a cell too, so the drawn width agrees with the total
        // used for alignment.
        x += advance;
    }

    return total;
}

} // namespace dk
