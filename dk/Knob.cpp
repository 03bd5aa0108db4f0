#include "Knob.h"

#include "ArtText.h"
#include "ControlParameter.h"
#include "LookAndFeel.h"

namespace dk
{
namespace
{
constexpr int textBoxWidth = 72;
constexpr int textBoxHeight = 18;
constexpr int labelHeight = 18;
} // namespace

Knob::Knob (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId, const juce::String& name)
    : valueWindow ("Value")
{
    // An identifier that names no parameter leaves the knob unbound (JUCE's
    // attachment would assert on it).
    if (parameters.getParameter (parameterId) != nullptr)
        attachment =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterId, slider);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
    slider.setTitle (name);
    slider.setDescription (name);
    addAndMakeVisible (slider);

    if (auto* parameter = parameters.getParameter (parameterId);
        parameter != nullptr && parameter->getParameterIndex() >= 0)
        getProperties().set (controlParameterIndexProperty(), parameter->getParameterIndex());

    label.setText (name, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (plainFont (14.0f));
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);

    valueWindow.setTitle (name);
    valueWindow.setInterceptsMouseClicks (false, false);
    addChildComponent (valueWindow);

    slider.addMouseListener (this, true);
    slider.onValueChange = [this] { refreshValueText(); };
}

bool Knob::hasArt() const
{
    const auto artName = slider.getProperties().getWithDefault (knobArtProperty(), "knob").toString();
    return skin != nullptr && skin->store != nullptr && skin->store->find (artName) != nullptr;
}

void Knob::setSkin (Skin* newSkin, const juce::String& artName)
{
    skin = newSkin;
    slider.getProperties().set (knobArtProperty(), artName);
    valueWindow.skin = skin;
    valueWindow.repaint();

    if (hasArt())
    {
        // A face with a panel has the names painted on.
        label.setVisible (skin->panel == nullptr);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        showValue = valueWindowEnabled;
        applyArtAngles();
    }
    else
    {
        label.setVisible (true);
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, textBoxWidth, textBoxHeight);
        showValue = false;
        valueWindow.setVisible (false);
    }

    resized();
    repaint();
}

void Knob::applyArtAngles()
{
    const auto current = slider.getRotaryParameters();
    auto start = current.startAngleRadians;
    auto end = juce::jmax (current.endAngleRadians, start);
    const auto startDegrees = skin->lookup ("knob.startDegrees");
    const auto endDegrees = skin->lookup ("knob.endDegrees");

    if (! startDegrees.isVoid() && ! endDegrees.isVoid())
    {
        start = (float) startDegrees * 0.017453292f;
        end = juce::jmax ((float) endDegrees * 0.017453292f, start);
    }

    // JUCE wants the travel in positive angles; the picture is upright at
    // twelve o'clock, whole turns added.
    while (start < 0.0f)
    {
        start += 6.2831855f;
        end += 6.2831855f;
    }

    if (start < end)
        slider.setRotaryParameters (start, end, true);
}

void Knob::setValueWindowEnabled (bool enabled)
{
    valueWindowEnabled = enabled;
    showValue = enabled && hasArt();

    if (! showValue)
        valueWindow.setVisible (false);
}

void Knob::resized()
{
    auto area = getLocalBounds();

    if (label.isVisible())
        label.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), labelHeight)));

    slider.setBounds (area);

    const auto x = (float) area.getX();
    const auto y = (float) area.getY();
    const auto w = (float) area.getWidth();
    const auto h = (float) area.getHeight();
    valueWindow.setBounds (juce::roundToInt (x + 0.19f * w), juce::roundToInt (y + 0.6f * h),
                           juce::roundToInt (0.62f * w), juce::roundToInt (0.24f * h));
}

void Knob::parentHierarchyChanged()
{
    // JUCE tells a component of a new look-and-feel only when one is set, not
    // when it moves under an editor that has one; the slider's value box would
    // keep the look it was made with.
    sendLookAndFeelChange();
}

void Knob::mouseEnter (const juce::MouseEvent& event)
{
    // The knob hears its slider's pointer; its own area (the name) does not count.
    if (! showValue || event.eventComponent == this)
        return;

    refreshValueText();
    valueWindow.setVisible (true);
}

void Knob::mouseExit (const juce::MouseEvent&)
{
    if (! isMouseOverOrDragging (true))
        valueWindow.setVisible (false);
}

void Knob::refreshValueText()
{
    if (showValue)
        valueWindow.setText (slider.getTextFromValue (slider.getValue()), {});
}

} // namespace dk
