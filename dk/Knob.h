#pragma once

#include "ValueWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace dk
{
// A rotary control bound to one parameter, with its name above it. Drawn from
// the skin's art when it has the knob's picture (then without a text box, and
// with a value window while the pointer is over it), otherwise as a vector
// knob with an editable value box below.
class Knob : public juce::Component
{
public:
    Knob (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, const juce::String& name);

    // Attaches the art of the given name (a stem of the skin's store).
    void setSkin (Skin* newSkin, const juce::String& artName);
    void setValueWindowEnabled (bool enabled);
    bool hasArt() const;

    juce::Slider& getSlider() noexcept { return slider; }
    juce::Label& getLabel() noexcept { return label; }
    ValueWindow& getValueWindow() noexcept { return valueWindow; }

    void resized() override;
    void parentHierarchyChanged() override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

private:
    void refreshValueText();
    void applyArtAngles();

    juce::Slider slider;
    juce::Label label;
    ValueWindow valueWindow;
    Skin* skin = nullptr;
    bool showValue = false;
    bool valueWindowEnabled = true;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

} // namespace dk
