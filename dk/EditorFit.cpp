/*
 * Sizes a design canvas against real space, both for placing it in an area and for choosing a
 * first window scale. Each function takes the smaller of the width and height ratios, so the
 * tighter side decides, and returns early on a design size below 1, which keeps the divisions
 * valid.
 */
#include "EditorFit.h"

#include <algorithm>
#include <cmath>

namespace dk
{
int roundHalfEven (double value) { return (int) std::nearbyint (value); }

juce::Rectangle<int> fitDesign (juce::Rectangle<int> area, int designWidth, int designHeight)
{
    if (designWidth <= 0 || designHeight <= 0)
        return area;

    // 800 x 400 in 1000 x 600 gives min (1.25, 1.5) = 1.25, so 1000 x 500 placed 50 down.
    const auto fit =
        std::min ((float) area.getWidth() / (float) designWidth, (float) area.getHeight() / (float) designHeight);
    const auto width = roundHalfEven (fit * (float) designWidth);
    const auto height = roundHalfEven (fit * (float) designHeight);

    return { area.getWidth() / 2 + area.getX() - width / 2, area.getHeight() / 2 + area.getY() - height / 2, width,
             height };
}

double firstSizeScale (int designWidth, int designHeight, const std::vector<juce::Rectangle<int>>& usableAreas)
{
    if (designWidth < 1 || designHeight < 1)
        return 1.0;

    auto width = 0;
    auto height = 0;

    for (const auto& area : usableAreas)
    {
        if (area.getWidth() <= 0 || area.getHeight() <= 0)
            continue;

        // The smallest width and the smallest height may come from different areas; 0 means none
        // counted yet.
        width = width == 0 ? area.getWidth() : std::min (width, area.getWidth());
        height = height == 0 ? area.getHeight() : std::min (height, area.getHeight());
    }

    if (width == 0)
        return 1.5;

    const auto heightShare = (double) height / designHeight;
    const auto widthShare = (double) width / designWidth;
    const auto roomy = std::min (0.7 * heightShare, 0.9 * widthShare);

    if (roomy >= 1.0)
        return std::min (roomy, 1.5);

    // 1000 x 500 on 1280 x 600 has a roomy value of 0.84, so this gives min (1.08, 1.152, 1.0) =
    // 1.0.
    return std::max (std::min ({ 0.9 * heightShare, 0.9 * widthShare, 1.0 }), 0.6);
}

} // namespace dk
