#pragma once

#include "Skin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace dk
{
// A small display-only window showing a value, on the skin's "bezel" art or a
// rounded box, and speaking it to screen readers through its description.
class ValueWindow : public juce::Component
{
public:
    explicit ValueWindow (const juce::String& name);

    // Shows a text; the description becomes title + ": " + the spoken text (or
    // the text when nothing is to be spoken differently). Nothing happens, and
    // nothing is announced, when neither changes.
    void setText (const juce::String& text, const juce::String& spokenText);
    const juce::String& getText() const noexcept { return text; }

    void setDimmed (bool shouldBeDimmed);

    // How many value changes the window has announced to screen readers.
    int announcedChanges() const noexcept { return announcements; }

    void paint (juce::Graphics& g) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    Skin* skin = nullptr;

private:
    juce::String text;
    float textHeight = 0.62f;
    bool dimmed = false;
    int announcements = 0;
};

} // namespace dk
