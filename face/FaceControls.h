#pragma once

#include "dk/Knob.h"

namespace csface
{
// Makes a button a switch of the face: a click toggles it without taking
// keyboard focus (the keyboard still reaches it), with its accessible texts.
void setUpSwitch (juce::Button& button, const juce::String& title, const juce::String& help);

// Tells hosts that ask (control surfaces) which parameter the control drives;
// nothing when the parameter is missing.
void setControlParameter (juce::Component& control, const juce::RangedAudioParameter* parameter);

// The warm glow with a dark edge that marks the control with keyboard focus.
void drawFocusRing (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius);

// A button with no picture of its own: the plate shows its lamp and pressed
// art. It draws only the focus ring while it has keyboard focus.
class HitButton : public juce::Button
{
public:
    HitButton();

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    // Space presses a focused switch, as Return does.
    bool keyPressed (const juce::KeyPress& key) override;
};

// A knob whose hit area is the drawn cap's circle plus 2 px, not its square.
// Its bounds are the knob layer grown by 6 px on every side.
class CapKnob : public dk::Knob
{
public:
    using dk::Knob::Knob;

    bool hitTest (int x, int y) override;
};

} // namespace csface
