#pragma once

#include "Skin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace dk
{
// The library's look: the Palette's colours, knobs and buttons drawn from the
// skin's arts when they exist and as flat vectors when they do not, and pop-up
// menus that open inside the plug-in editor.
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                           float endAngle, juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Font getLabelFont (juce::Label& label) override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;

    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options& options) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

    // The editor's skin; null draws everything as vectors.
    Skin* skin = nullptr;

private:
    bool drawArtKnob (juce::Graphics& g, Art& art, const juce::String& artName, juce::Rectangle<float> area,
                      float angle, float position, const juce::Slider& slider);
    void drawVectorKnob (juce::Graphics& g, juce::Rectangle<float> area, float angle, float startAngle, float endAngle,
                         float position, const juce::Slider& slider);
    void drawVectorButton (juce::Graphics& g, juce::Button& button, bool highlighted, bool down);
};

// The slider properties that choose a knob's art and inset its drawing.
const juce::Identifier& knobArtProperty();
const juce::Identifier& knobMarginProperty();

} // namespace dk
