#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace dk
{
// Rounds to the nearest integer, halves to the even neighbour, as every layout
// mapping of the editor does.
int roundHalfEven (double value);

// The design canvas fitted into an area, keeping its aspect ratio, centred.
// The area itself when the design size is not positive.
juce::Rectangle<int> fitDesign (juce::Rectangle<int> area, int designWidth, int designHeight);

// The scale of an editor's first size, from the usable areas of the screens it
// may open on: as large as fits comfortably, never above 1.5 and, on a small
// screen, not below 0.6.
double firstSizeScale (int designWidth, int designHeight, const std::vector<juce::Rectangle<int>>& usableAreas);

} // namespace dk
