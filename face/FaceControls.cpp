/*
 * Sets up and draws the face's interactive controls: switch behaviour, the tag that ties a control
 * to its parameter, the focus ring, a button without a picture and a knob with a round hit area.
 * The button paints nothing until it holds keyboard focus, and then uses the shared ring drawing.
 */
#include "FaceControls.h"

#include "dk/ControlParameter.h"

namespace csface
{
void setUpSwitch (juce::Button& button, const juce::String& title, const juce::String& help)
{
    button.setClickingTogglesState (true);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.setTitle (title);
    button.setDescription (title);
    button.setHelpText (help);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void setControlParameter (juce::Component& control, const juce::RangedAudioParameter* parameter)
{
    // A parameter that has not been added to a processor has index -1, which would tag the control
    // with no real parameter.
    if (parameter != nullptr && parameter->getParameterIndex() >= 0)
        control.getProperties().set (dk::controlParameterIndexProperty(), parameter->getParameterIndex());
}

void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius)
{
    // Strokes grow with the control's height: k is 1 up to 40 px and 2 at 80 px.
    const auto k = juce::jmax (bounds.getHeight() / 40.0f, 1.0f);
    const juce::Rectangle<float> ring { bounds.getX() + 1.5f, bounds.getY() + 1.5f,
                                        juce::jmax (bounds.getWidth() - 3.0f, 0.0f),
                                        juce::jmax (bounds.getHeight() - 3.0f, 0.0f) };

    // The three translucent strokes share one centre line, so the glow is strongest where they
    // overlap and fades outwards.
    for (const auto width : { 3.0f, 2.0f, 1.0f })
    {
        g.setColour (juce::Colour (0xFFFFC46B).withAlpha (0.1f));
        g.drawRoundedRectangle (ring, cornerRadius, width * 1.4f * k);
    }

    g.setColour (juce::Colour (0xFF1A140E).withAlpha (0.75f));
    g.drawRoundedRectangle (ring, cornerRadius, 0.9f * k);
}

HitButton::HitButton()
    : juce::Button ({})
{
}

void HitButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (hasKeyboardFocus (false))
        drawFocusRing (g, getLocalBounds().toFloat(), 4.0f);
}

bool HitButton::keyPressed (const juce::KeyPress& key)
{
    // Only Space without modifiers matches; other keys, and a disabled button, are left to the
    // base class.
    if (key == juce::KeyPress (juce::KeyPress::spaceKey) && isEnabled())
    {
        triggerClick();
        return true;
    }

    return juce::Button::keyPressed (key);
}

bool CapKnob::hitTest (int x, int y)
{
    constexpr float margin = 6.0f;
    const auto w = juce::jmax ((float) getWidth() - 2.0f * margin, 0.0f);
    const auto h = juce::jmax ((float) getHeight() - 2.0f * margin, 0.0f);
    const juce::Point<float> centre { margin + w / 2.0f, margin + h / 2.0f };
    // With bounds of 72 x 72 px the cap is 60 px across, so points up to 32 px from (36, 36) hit.
    return centre.getDistanceFrom ({ (float) x, (float) y }) <= juce::jmin (w, h) / 2.0f + 2.0f;
}

} // namespace csface
