/*
 * Holds a dot-matrix font as rows of text and paints strings with it. Drawing goes over the
 * upper-cased text twice: the first pass adds up the columns of the characters the font has, which
 * fixes the dot size and the left edge, and the second collects the lit dots into two paths. These
 * are filled at the end, halo first, so that the ink lies on top. Both passes must skip the same
 * characters, or the text would no longer end at the right edge.
 */
#include "LcdFont.h"

namespace tinrack
{
namespace
{
// Drawn for this LCD, not copied from a common 5 x 7 font: the "3" has a flat
// top, the "Y" is shaped like a "9" and the "1" has a full base.
const std::array<LcdGlyph, 42> glyphs { {
    { '0', { ".###.", "#...#", "#...#", "#.#.#", "#...#", "#...#", ".###." } },
    { '1', { "..#..", "###..", "..#..", "..#..", "..#..", "..#..", "#####" } },
    { '2', { "####.", "....#", "....#", ".###.", "#....", "#....", "#####" } },
    { '3', { "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###." } },
    { '4', { "#..#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#." } },
    { '5', { "#####", "#....", "####.", "....#", "....#", "....#", "####." } },
    { '6', { ".###.", "#....", "#....", "####.", "#...#", "#...#", ".###." } },
    { '7', { "#####", "....#", "...#.", "..#..", "..#..", "..#..", "..#.." } },
    { '8', { ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###." } },
    { '9', { ".###.", "#...#", "#...#", ".####", "....#", "....#", ".###." } },
    { '.', { "..", "..", "..", "..", "..", "##", "##" } },
    { ':', { "..", "##", "##", "..", "##", "##", ".." } },
    { '-', { "....", "....", "....", "####", "....", "....", "...." } },
    { '+', { ".....", "..#..", "..#..", "#####", "..#..", "..#..", "....." } },
    { '%', { "##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##" } },
    { ' ', { "..", "..", "..", "..", "..", "..", ".." } },
    { 'A', { "..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#" } },
    { 'B', { "####.", "#...#", "#...#", "####.", "#...#", "#...#", "####." } },
    { 'C', { ".####", "#....", "#....", "#....", "#....", "#....", ".####" } },
    { 'D', { "####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####." } },
    { 'E', { "#####", "#....", "#....", "####.", "#....", "#....", "#####" } },
    { 'F', { "#####", "#....", "#....", "####.", "#....", "#....", "#...." } },
    { 'G', { ".####", "#....", "#....", "#..##", "#...#", "#...#", ".###." } },
    { 'H', { "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#" } },
    { 'I', { "###", ".#.", ".#.", ".#.", ".#.", ".#.", "###" } },
    { 'J', { "..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.." } },
    { 'K', { "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#" } },
    { 'L', { "#....", "#....", "#....", "#....", "#....", "#....", "#####" } },
    { 'M', { "#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#" } },
    { 'N', { "#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#" } },
    { 'O', { ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###." } },
    { 'P', { "####.", "#...#", "#...#", "####.", "#....", "#....", "#...." } },
    { 'Q', { ".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#" } },
    { 'R', { "####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#" } },
    { 'S', { ".####", "#....", "#....", ".###.", "....#", "....#", "####." } },
    { 'T', { "#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.." } },
    { 'U', { "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".####" } },
    { 'V', { "#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.." } },
    { 'W', { "#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", "#####" } },
    { 'X', { "#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#" } },
    { 'Y', { "#...#", "#...#", "#...#", ".####", "....#", "....#", "####." } },
    { 'Z', { "#####", "....#", "...#.", "#####", ".#...", "#....", "#####" } },
} };
} // namespace

// The result points into the constant table, so it stays valid and must not be freed.
const LcdGlyph* findLcdGlyph (juce::juce_wchar character)
{
    // The table has capitals only, so "a" finds the glyph of "A".
    const auto upper = juce::CharacterFunctions::toUpperCase (character);

    for (const auto& glyph : glyphs)
        if ((juce::juce_wchar) glyph.character == upper)
            return &glyph;

    return nullptr;
}

void drawLcdGlyphs (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour ink,
                    juce::Colour glow, int mirror)
{
    const auto upper = text.toUpperCase();
    auto columns = 0;
    auto drawn = 0;

    for (auto c : upper)
    {
        if (const auto* glyph = findLcdGlyph (c))
        {
            columns += glyph->width();
            ++drawn;
        }
    }

    // Without a glyph, the next step would make the column count -1 and the pitch negative.
    if (drawn == 0)
        return;

    columns += drawn - 1; // a blank column between neighbours

    // Dividing by 7.4 leaves 0.2 of a pitch free above and below the seven rows. The text "12"
    // needs 5 + 1 + 5 = 11 columns, so in an area of 110 x 74 both limits give a pitch of 10.
    const auto pitch = juce::jmin (area.getWidth() / (float) columns, area.getHeight() / 7.4f);
    const auto top = area.getY() + area.getHeight() / 2.0f - 3.5f * pitch;
    // Any spare width stays on the left, which is what aligns the text to the right.
    auto x = area.getX() + area.getWidth() - (float) columns * pitch;

    juce::Path dots, halo;
    auto position = 0;

    for (auto c : upper)
    {
        const auto* glyph = findLcdGlyph (c);

        if (glyph != nullptr)
        {
            // The first row sets the width, so the other six rows of a glyph must be as long, or
            // the loop would read past their end.
            const auto width = glyph->width();

            for (int row = 0; row < 7; ++row)
            {
                for (int column = 0; column < width; ++column)
                {
                    // In a mirrored glyph of width 5, column 0 reads source column 4; the glyph's
                    // place and width stay the same.
                    const auto source = position == mirror ? width - 1 - column : column;

                    if (glyph->rows[(size_t) row][source] != '#')
                        continue;

                    const auto left = x + (float) column * pitch;
                    const auto rowTop = top + (float) row * pitch;
                    // Dots wider than the pitch merge into bars along a row;
                    // rows keep a thin gap.
                    dots.addRectangle (left, rowTop + 0.04f * pitch, 1.3f * pitch, 0.92f * pitch);
                    // The halo reaches 0.35 of a pitch past the dot's left and right edges, and as
                    // far above and below the row.
                    halo.addRectangle (left - 0.35f * pitch, rowTop - 0.35f * pitch, 2.0f * pitch, 1.7f * pitch);
                }
            }

            x += (float) (width + 1) * pitch;
        }

        // Characters without a glyph count too, because the mirror position is an index into the
        // text, not into the drawn glyphs.
        ++position;
    }

    if (! glow.isTransparent())
    {
        g.setColour (glow);
        // Overlapping boxes are filled as one path, so a translucent glow does not build up where
        // they meet.
        g.fillPath (halo);
    }

    g.setColour (ink);
    g.fillPath (dots);
}

} // namespace tinrack
