/*
 * Paints the badge from the skin's logo art, and nothing at all without a skin or that art.
 */
#include "EditorBase.h"

#include "Palette.h"

namespace dk
{
EditorBase::LogoBadge::LogoBadge (const juce::String& maker)
    : juce::Button (maker)
{
}

void EditorBase::LogoBadge::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto* logo = skin != nullptr ? skin->find ("logo") : nullptr;

    if (logo == nullptr)
        return;

    auto area = getLocalBounds().toFloat();

    // Pressed, the badge sinks a little into the panel.
    if (down)
    {
        // Both axes take their inset from the width: 100 x 60 shrinks to 92 x 52 about the same
        // centre. The focus ring below follows the shrunken area.
        const auto inset = 0.04f * area.getWidth();
        area = { area.getX() + inset, area.getY() + inset, 0.92f * area.getWidth(), area.getHeight() - 2.0f * inset };
    }

    logo->draw (g, area, skin->scaleFor (g));

    if (highlighted && ! down)
    {
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillEllipse (area);
    }

    if (hasKeyboardFocus (false))
    {
        g.setColour (Palette::accent);
        g.drawEllipse (area.reduced (1.0f), 1.5f);
    }
}

} // namespace dk
