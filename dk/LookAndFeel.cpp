/*
 * Sets the palette colours and draws buttons, toggles and slider value boxes, and decides where
 * pop-up menus open. Button drawing tries the skin's art first and falls through to
 * drawVectorButton when the art is absent or its drawFrame reports failure, so a control still
 * gets a face. For a combo box, the options built here carry the box as target component, from
 * which the parent lookup then finds the editor.
 */
#include "LookAndFeel.h"

#include "ArtText.h"
#include "Palette.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace dk
{
namespace
{
juce::AudioProcessorEditor* editorAbove (juce::Component* component)
{
    // The component may itself be the editor, and findParentComponentOfClass starts at the parent,
    // so this test has to come first.
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (component))
        return editor;

    return component != nullptr ? component->findParentComponentOfClass<juce::AudioProcessorEditor>() : nullptr;
}
} // namespace

const juce::Identifier& knobArtProperty()
{
    // Made on the first call and shared afterwards. The knob stores its art name under this key
    // and drawRotarySlider reads it back, so both must go through this function.
    static const juce::Identifier property { "dkKnobArt" };
    return property;
}

const juce::Identifier& knobMarginProperty()
{
    static const juce::Identifier property { "dkKnobMargin" };
    return property;
}

LookAndFeel::LookAndFeel()
{
    setColour (juce::ResizableWindow::backgroundColourId, Palette::ink);
    setColour (juce::Slider::rotarySliderFillColourId, Palette::accent);
    setColour (juce::Slider::rotarySliderOutlineColourId, Palette::rust);
    setColour (juce::Slider::thumbColourId, Palette::cream);
    setColour (juce::Slider::textBoxTextColourId, Palette::cream);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, Palette::cream);
    setColour (juce::TextButton::buttonColourId, Palette::slate);
    setColour (juce::TextButton::buttonOnColourId, Palette::accent);
    setColour (juce::TextButton::textColourOffId, Palette::cream);
    setColour (juce::TextButton::textColourOnId, Palette::ink);
    setColour (juce::ToggleButton::textColourId, Palette::cream);
    setColour (juce::ToggleButton::tickColourId, Palette::accent);
    setColour (juce::ComboBox::backgroundColourId, Palette::slate);
    setColour (juce::ComboBox::textColourId, Palette::cream);
    setColour (juce::ComboBox::outlineColourId, Palette::line);
    setColour (juce::PopupMenu::backgroundColourId, Palette::slate);
    setColour (juce::PopupMenu::textColourId, Palette::cream);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::accent);
    setColour (juce::PopupMenu::highlightedTextColourId, Palette::ink);
}

juce::Label* LookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (slider);
    // The font is set on the label itself; it shows because getLabelFont returns the label's own
    // font.
    box->setFont (plainFont (14.0f));
    box->setJustificationType (juce::Justification::centred);
    return box;
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label) { return label.getFont(); }

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                        bool down)
{
    if (skin != nullptr && skin->button != nullptr)
    {
        // The art is taken to hold two frames, off and on, unless the layout gives another count.
        const auto frames = skin->frames ("button", 2);
        const auto on = button.getToggleState();
        // Pressed and on share frame 1, so a button that is on looks the same while it is held
        // down.
        auto frame = down || on ? 1 : 0;

        // A third frame is the hover look of a button that is off.
        if (frames > 2 && highlighted)
            frame = on || down ? 1 : 2;

        const auto area = button.getLocalBounds().toFloat().reduced (1.0f);

        // The clamp keeps a one-frame art on frame 0 in every state. With three frames, hovering
        // over an off button picks frame 2, and pressing it goes back to frame 1.
        if (skin->button->drawFrame (g, area, skin->scaleFor (g), juce::jmin (frames - 1, frame), frames))
            return;
    }

    drawVectorButton (g, button, highlighted, down);
}

void LookAndFeel::drawVectorButton (juce::Graphics& g, juce::Button& button, bool highlighted, bool down)
{
    // The one-pixel margin leaves room for the outline, which is stroked half outside its path and
    // would otherwise be clipped at the component's edge.
    const auto area = button.getLocalBounds().toFloat().reduced (1.0f);
    auto colour = button.getToggleState() ? Palette::accent : Palette::slate;

    // Pressed is tested before highlighted because a button held under the pointer is usually
    // both, and the darker shade should win.
    if (down)
        colour = colour.darker (0.2f);
    else if (highlighted)
        colour = colour.brighter (0.08f);

    g.setColour (colour);
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (Palette::line);
    g.drawRoundedRectangle (area, 6.0f, 1.0f);
}

void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto bounds = button.getLocalBounds().toFloat();

    if (skin != nullptr && skin->toggle != nullptr)
    {
        const auto frames = skin->frames ("toggle", 2);
        // Only the toggle state picks the frame. Hover is shown by the pale overlay below, and
        // frames beyond the second are not used here.
        const auto frame = juce::jmin (frames - 1, button.getToggleState() ? 1 : 0);

        if (skin->toggle->drawFrame (g, bounds, skin->scaleFor (g), frame, frames))
        {
            if (highlighted && ! down)
            {
                g.setColour (Palette::cream.withAlpha (0.08f));
                g.fillRoundedRectangle (bounds, 4.0f);
            }

            // A face with a panel has its names painted on.
            if (skin->panel == nullptr)
                drawArtText (g, *skin, button.getButtonText(),
                             { bounds.getX() + 2.0f, bounds.getY() + 0.3f * bounds.getHeight(),
                               juce::jmax (0.0f, bounds.getWidth() - 4.0f), 0.4f * bounds.getHeight() },
                             juce::Justification::centred, skin->scaleFor (g), Palette::cream);
            return;
        }
    }

    // Reached without toggle art or when its frame could not be drawn. The name is then always
    // written, even if the skin has a panel, in dark ink on the accent fill and cream on slate.
    drawVectorButton (g, button, highlighted, down);
    g.setColour (button.getToggleState() ? Palette::ink : Palette::cream);
    g.setFont (plainFont (14.0f));
    g.drawText (button.getButtonText(), bounds, juce::Justification::centred, true);
}

juce::Component* LookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // An explicit parent wins, then the editor around the target component, then JUCE's default.
    // With a parent component JUCE shows the menu as a child inside it rather than as a separate
    // desktop window.
    if (auto* parent = options.getParentComponent())
        return parent;

    if (auto* editor = editorAbove (options.getTargetComponent()))
        return editor;

    return juce::LookAndFeel_V4::getParentComponentForMenuOptions (options);
}

juce::PopupMenu::Options LookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    auto options = juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label);

    // The base options ask for the selected item to be visible, which can open a list scrolled.
    // Item 0 stands for no item and drops that request; a list too tall for the editor, less 32
    // pixels, keeps it.
    if (auto* editor = box.findParentComponentOfClass<juce::AudioProcessorEditor>())
    {
        // The height the open list needs: ten items of 20 pixels with a border of 2 make 200 + 4 +
        // 8 = 212. The jmax keeps a label not yet laid out from counting as zero height.
        const auto listHeight =
            box.getNumItems() * juce::jmax (1, label.getHeight()) + 2 * getPopupMenuBorderSize() + 8;

        // A list that fits opens without scrolling to the selected item.
        if (editor->getHeight() - 32 >= listHeight)
            options = options.withItemThatMustBeVisible (0);
    }

    return options;
}

} // namespace dk
