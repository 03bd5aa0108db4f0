/*
 * Keeps one text and draws it centred in a frame, while the same call updates the description that
 * screen readers use. Both setters compare with the stored state first, so they can be called
 * repeatedly and cause a repaint only on a change. The skin is borrowed and may be null; paint
 * then draws plain shapes at scale 1.
 */
#include "ValueWindow.h"

#include "ArtText.h"
#include "Palette.h"

namespace dk
{
ValueWindow::ValueWindow (const juce::String& name)
{
    setTitle (name);
    setInterceptsMouseClicks (true, false);
}

void ValueWindow::setText (const juce::String& newText, const juce::String& spokenText)
{
    const auto description = getTitle() + ": " + (spokenText.isNotEmpty() ? spokenText : newText);

    // The description is compared too, because the spoken text can change while the shown text
    // stays the same.
    if (newText == text && description == getDescription())
        return;

    text = newText;
    setDescription (description);
    ++announcements;

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);

    repaint();
}

void ValueWindow::setDimmed (bool shouldBeDimmed)
{
    if (dimmed == shouldBeDimmed)
        return;

    dimmed = shouldBeDimmed;
    repaint();
}

void ValueWindow::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto displayScale = skin != nullptr ? skin->scaleFor (g) : 1.0f;

    if (skin != nullptr && skin->bezel != nullptr && ! bounds.isEmpty())
    {
        skin->bezel->draw (g, bounds, displayScale);
    }
    else if (skin == nullptr || skin->panel == nullptr)
    {
        // Over a face with a panel the window is painted on already.
        g.setColour (Palette::ink.darker (0.4f));
        g.fillRoundedRectangle (bounds, 4.0f);
        g.setColour (Palette::line);
        // Half a pixel in, so the one-pixel outline falls inside the bounds.
        g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f, juce::jmax (0.0f, bounds.getWidth() - 1.0f),
                                juce::jmax (0.0f, bounds.getHeight() - 1.0f), 4.0f, 1.0f);
    }

    if (text.isEmpty())
        return;

    // In a 100 by 50 window the band starts at x 6 and y 9.5 and measures 88 by 31.
    const juce::Rectangle<float> band { bounds.getX() + 0.06f * bounds.getWidth(),
                                        bounds.getY() + (1.0f - textHeight) / 2.0f * bounds.getHeight(),
                                        0.88f * bounds.getWidth(), textHeight * bounds.getHeight() };
    const Skin noSkin;
    drawArtText (g, skin != nullptr ? *skin : noSkin, text, band, juce::Justification::centred, displayScale,
                 dimmed ? Palette::dim : Palette::cream);
}

std::unique_ptr<juce::AccessibilityHandler> ValueWindow::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
}

} // namespace dk
