/*
 * Tests the knob in its two forms, the drawn one with a name and value box and the one that uses a
 * picture, together with its binding to a parameter. The fixture builds a chain from table to
 * store to skin, and setSkin then hands the skin to the knob along with an art name. Pointer
 * movement is imitated by passing hand-made mouse events to the knob's handlers. The last two
 * tests use a plain knob, to check the look it takes from an editor and what an unknown parameter
 * id leads to.
 */
#include "TestEditor.h"

#include "dk/ControlParameter.h"
#include "dk/Knob.h"
#include "dk/LookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// A face with a panel and a knob picture, laid out by the library's own
// common.json.
class KnobOnAFace : public ::testing::Test
{
protected:
    KnobOnAFace()
    {
        table.common ("common_json")
            .png ("panel1x_png", solidImage (4, 4, juce::Colours::green))
            .png ("knob1x_png", solidImage (8, 8, juce::Colours::white));
        // The store is made only after the table is filled, because source() captures the entries
        // present at that moment.
        store = std::make_unique<dk::ArtStore> (table.source());
        skin = dk::Skin (store.get());
        // 118 is 18 for the name plus a square of 100 for the slider, as the first test checks.
        knob.setBounds (0, 0, 100, 118);
    }

    // The same component serves as event and original component, and the press time equals the
    // event time with no clicks and no drag, which describes a pointer that merely hovers.
    juce::MouseEvent pointerEvent (juce::Component& over)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 {},
                 {},
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 &over,
                 &over,
                 now,
                 {},
                 now,
                 0,
                 false };
    }

    // The order of these members matters: each is built from earlier ones, and destruction runs in
    // reverse, so the knob goes before the processor and skin, and the store before its table.
    FixtureTable table;
    std::unique_ptr<dk::ArtStore> store;
    dk::Skin skin;
    FixtureProcessor processor;
    dk::Knob knob { processor.parameters, "gain", "Gain" };
};
} // namespace

TEST_F (KnobOnAFace, StartsAsAVectorKnobWithNameAndValueBox)
{
    auto& slider = knob.getSlider();

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (slider.getTextBoxWidth(), 72);
    EXPECT_EQ (slider.getTextBoxHeight(), 18);
    EXPECT_TRUE (slider.isTextBoxEditable());
    EXPECT_EQ (slider.getTitle(), "Gain");
    EXPECT_TRUE (knob.getLabel().isVisible());
    EXPECT_EQ (knob.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 100, 18));
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 18, 100, 100));
    EXPECT_FALSE (knob.hasArt());
    EXPECT_EQ ((int) knob.getProperties()[dk::controlParameterIndexProperty()],
               processor.parameters.getParameter ("gain")->getParameterIndex());

    // An art name that the store lacks leaves the drawn form in place, label and box included.
    knob.setSkin (&skin, "missingArt");
    EXPECT_FALSE (knob.hasArt());
    EXPECT_TRUE (knob.getLabel().isVisible());
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
}

TEST_F (KnobOnAFace, WithArtTurnsFrom210To510DegreesWithoutLabelOrBox)
{
    knob.setSkin (&skin, "knob");
    auto& slider = knob.getSlider();

    EXPECT_TRUE (knob.hasArt());
    EXPECT_FALSE (knob.getLabel().isVisible()) << "the panel has the names painted on";
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (slider.getBounds(), knob.getLocalBounds());
    // The window is 62 wide and centred in 100, hence x = (100 - 62) / 2 = 19.
    EXPECT_EQ (knob.getValueWindow().getBounds(), juce::Rectangle<int> (19, 71, 62, 28));

    const auto angles = slider.getRotaryParameters();
    // common.json gives -150 and 150 degrees. A full turn is added to both, making 210 and 510,
    // because JUCE expects rotary angles that are not negative; 210 x pi / 180 is 3.66519.
    EXPECT_FLOAT_EQ (angles.startAngleRadians, 3.6651917f);
    EXPECT_FLOAT_EQ (angles.endAngleRadians, 8.9011793f);
    EXPECT_TRUE (angles.stopAtEnd);
}

TEST_F (KnobOnAFace, TheValueWindowShowsTheParameterTextWhileThePointerIsOver)
{
    knob.setSkin (&skin, "knob");
    auto& slider = knob.getSlider();
    auto& window = knob.getValueWindow();

    knob.mouseEnter (pointerEvent (slider));
    EXPECT_TRUE (window.isVisible());
    EXPECT_EQ (window.getText(), "0.0 dB");
    EXPECT_EQ (window.getDescription(), "Gain: 0.0 dB");

    // The synchronous notification updates the window before setValue returns. An asynchronous one
    // would need a running message loop.
    slider.setValue (3.0, juce::sendNotificationSync);
    EXPECT_EQ (window.getDescription(), "Gain: 3.0 dB");

    knob.mouseExit (pointerEvent (slider));
    EXPECT_FALSE (window.isVisible());

    knob.setValueWindowEnabled (false);
    // The same event that showed the window above must now leave it hidden, so the switch is the
    // only difference.
    knob.mouseEnter (pointerEvent (slider));
    EXPECT_FALSE (window.isVisible()) << "switched off by the product";
}

TEST (KnobLook, TheValueBoxTakesTheEditorsLookWhenTheKnobJoinsIt)
{
    FixtureTable table;
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };
    dk::Knob knob { processor.parameters, "gain", "Gain" };
    // The knob already exists when it joins the editor, so the value box must pick up the editor's
    // look at this point.
    editor.addAndMakeVisible (knob);

    juce::Label* valueBox = nullptr;

    // A slider's text box is a private child, so it is found by its type.
    for (auto* child : knob.getSlider().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            valueBox = label;

    ASSERT_NE (valueBox, nullptr);
    EXPECT_FLOAT_EQ (valueBox->getFont().getHeight(), 14.0f);
    EXPECT_EQ (valueBox->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (valueBox->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
}

TEST (KnobBinding, AnUnknownParameterLeavesTheKnobUnboundAndWithoutIndex)
{
    FixtureProcessor processor;
    dk::Knob knob { processor.parameters, "nothing", "Nothing" };

    EXPECT_FALSE (knob.getProperties().contains (dk::controlParameterIndexProperty()));
    knob.getSlider().setValue (7.0);
    // Both parameters must still be at their defaults: gain at 0 dB is (0 + 24) / 48 = 0.5, and
    // mix at 100 is 1.0.
    EXPECT_FLOAT_EQ (processor.parameters.getParameter ("gain")->getValue(), 0.5f);
    EXPECT_FLOAT_EQ (processor.parameters.getParameter ("mix")->getValue(), 1.0f);
}
