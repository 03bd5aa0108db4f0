#pragma once

#include "FaceLayout.h"
#include "LcdGlitch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tinrack
{
// The LCD: which control the user touched last, what the display shows for
// it (lit while the control is held and for two seconds after, otherwise the
// fader's value, dim; scrambled while drive stage 3 burns) and its painting.
// Every control the user can touch has a row, the fader's last. A row whose
// parameter the processor lacks is inert: touching or changing its control
// leaves the display as it was, and such a fader's row shows no text.
class LcdReadout
{
public:
    struct Row
    {
        juce::Component* component;
        juce::String parameterId;
        juce::String label;
        juce::RangedAudioParameter* parameter; // null when the processor lacks it
    };

    // The face is the component the controls sit in: the control with the
    // keyboard focus is looked for among its descendants. The layout gives
    // the "lcd" and "lcdText" rectangles.
    LcdReadout (juce::Component& face, const FaceLayout& layout);

    void addRow (Row row);
    const std::vector<Row>& rows() const noexcept { return table; }

    // A press, drag, release or wheel movement on a component at now
    // seconds; false when the component belongs to no row with a parameter.
    bool touch (juce::Component* component, bool held, double now);

    // Brings what the display shows up to now seconds; true when it changed
    // and must be repainted.
    bool refresh (double now, bool stageThree);

    // Draws the frame and the text; the skin gives the frame's art.
    void paint (juce::Graphics& g, const dk::Skin& skin, const juce::AffineTransform& designToEditor) const;

    // The LCD's rectangle in design pixels.
    juce::Rectangle<float> area() const noexcept { return frameRect; }

    int touchedRow() const noexcept { return touchedIndex; }
    bool isTouchHeld() const noexcept { return touchHeld; }
    bool isLit() const noexcept { return shownLit; }
    bool isGlitching() const noexcept { return glitching; }

    // The characters on the display: the value's text, or the scramble.
    const juce::String& displayedText() const noexcept { return glitching ? glitch.text : shownText; }

private:
    int rowOf (juce::Component* component) const;
    juce::String textOf (int row) const;
    void paintText (juce::Graphics& g) const;

    juce::Component& face;
    const juce::Rectangle<float> frameRect, textRect;
    std::vector<Row> table;

    int touchedIndex = -1;
    bool touchHeld = false;
    double touchTime = -100.0;
    int focusIndex = -1;
    float focusValue = 0.0f;

    juce::String shownLabel, shownText;
    bool shownLit = false;
    bool glitching = false;
    LcdGlitch glitch;
    juce::Random random;
};

} // namespace tinrack
