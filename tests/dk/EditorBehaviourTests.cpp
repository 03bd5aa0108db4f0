/*
 * Tests what an editor does once it is running: which parameter it reports for a control, how the
 * badge opens and closes the about panel, and what it paints with and without art. Each test fills
 * a FixtureTable, builds a TestEditor on a processor and gives it a size before reading bounds or
 * pixels. Clicks are made by calling onClick directly, and painting is checked through snapshotOf,
 * so no window or real mouse is needed.
 */
#include "TestEditor.h"

#include "dk/ControlParameter.h"
#include "dk/Knob.h"
#include "dk/Palette.h"

#include <gtest/gtest.h>

namespace
{
// A processor made while the plug-in runs under the given wrapper.
std::unique_ptr<FixtureProcessor> processorUnder (juce::AudioProcessor::WrapperType wrapper)
{
    // JUCE copies this setting into a processor as it is constructed, so it has to be set before
    // make_unique. Resetting it afterwards keeps later processors from inheriting the wrapper
    // type.
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    auto processor = std::make_unique<FixtureProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}
} // namespace

TEST (ControlParameter, AnAaxHostLearnsTheParameterOfTheControlUnderTheMouse)
{
    FixtureTable table;
    const auto aax = processorUnder (juce::AudioProcessor::wrapperType_AAX);
    const auto vst3 = processorUnder (juce::AudioProcessor::wrapperType_VST3);
    const auto mixIndex = aax->parameters.getParameter ("mix")->getParameterIndex();

    for (auto* processor : { aax.get(), vst3.get() })
    {
        TestEditor editor { *processor, table.source() };
        dk::Knob knob { processor->parameters, "mix", "Mix" };
        juce::Component plain;
        editor.addAndMakeVisible (knob);
        editor.addAndMakeVisible (plain);
        // Plants an index on the editor as a decoy. If the search upward from a control reached
        // the editor, the plain component below would report 0 instead of -1.
        editor.getProperties().set (dk::controlParameterIndexProperty(), 0);

        // Both processors go through identical steps, so the wrapper type alone decides between
        // the real index and -1.
        const auto expected = processor == aax.get() ? mixIndex : -1;
        EXPECT_EQ (editor.getControlParameterIndex (knob.getSlider()), expected) << "through the knob around it";
        EXPECT_EQ (editor.getControlParameterIndex (knob), expected);
        EXPECT_EQ (editor.getControlParameterIndex (plain), -1) << "the editor itself is not asked";
    }
}

TEST (AboutPanel, TheBadgeOpensOnePanelThatCloseHidesAndTheNextClickShowsAgain)
{
    FixtureTable table;
    table.png ("logo1x_png", solidImage (4, 4, juce::Colours::orange));
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };
    editor.setSize (634, 840);

    auto& badge = editor.logoBadge();
    EXPECT_EQ (badge.getName(), fixtureIdentity.maker);
    EXPECT_EQ (badge.getTitle(), fixtureIdentity.maker);
    // The panel is created by the first click, not with the editor.
    EXPECT_EQ (editor.childOfType<dk::EditorBase::AboutPanel>(), nullptr);

    badge.onClick();
    auto* panel = editor.childOfType<dk::EditorBase::AboutPanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), editor.getLocalBounds());

    std::vector<juce::Label*> labels;
    std::vector<juce::TextButton*> buttons;

    // Children come back in the order they were added, so the positions checked below also fix the
    // order of the texts and buttons.
    for (auto* child : panel->getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*> (child))
            labels.push_back (label);

        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);
    }

    ASSERT_EQ (labels.size(), 3u);
    EXPECT_EQ (labels[0]->getText(), "Fixture Strip");
    EXPECT_EQ (labels[1]->getText(), "Version 2.4.6");
    EXPECT_EQ (labels[2]->getText(), "Free, from Fixture Works.");

    ASSERT_EQ (buttons.size(), 2u);
    EXPECT_EQ (buttons[0]->getButtonText(), "https://fixture.example/works");
    EXPECT_EQ (buttons[0]->getTitle(), "Open https://fixture.example/works");
    EXPECT_EQ (buttons[1]->getButtonText(), "Close");

    // Closing hides the panel and does not delete it, which is why the pointer taken earlier can
    // still be used below.
    buttons[1]->onClick();
    EXPECT_FALSE (panel->isVisible());

    // Resizing while the panel is hidden checks that it covers the new editor area when it is
    // shown again.
    editor.setSize (700, 900);
    badge.onClick();
    EXPECT_EQ (editor.childOfType<dk::EditorBase::AboutPanel>(), panel);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->getBounds(), editor.getLocalBounds());

    // childOfType hands back a single panel, so counting the children is what rules out a second
    // one.
    int panels = 0;

    for (auto* child : editor.getChildren())
        panels += dynamic_cast<dk::EditorBase::AboutPanel*> (child) != nullptr ? 1 : 0;

    EXPECT_EQ (panels, 1);
}

TEST (EditorPainting, ThePanelFillsTheDesignAndTheTiledBackdropDarkensTowardTheCorners)
{
    FixtureTable table;
    table.png ("panel1x_png", solidImage (4, 4, juce::Colours::green))
        .png ("backdrop1x_png", solidImage (4, 4, juce::Colours::white));
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };
    // At 900 x 840 the 634 x 840 design keeps its size and is centred, leaving (900 - 634) / 2 =
    // 133 pixels on either side. The design therefore spans x from 133 to 766.
    editor.setSize (900, 840);

    const auto picture = snapshotOf (editor);

    EXPECT_EQ (picture.getPixelAt (450, 420), juce::Colours::green);
    // One pixel inside the design's left edge and near the top, where darkening that spilled over
    // from the margin would show.
    EXPECT_EQ (picture.getPixelAt (134, 2), juce::Colours::green) << "the design area is not darkened";
    EXPECT_EQ (picture.getPixelAt (120, 420), juce::Colours::white) << "the margin next to the design stays light";
    // White at the far corner drops to 178 of 255, about 70 per cent. The tolerance of 4 allows
    // for rounding in the gradient.
    EXPECT_TRUE (closeColours (picture.getPixelAt (0, 0), juce::Colour (178, 178, 178), 4))
        << picture.getPixelAt (0, 0).toDisplayString (true);
}

TEST (EditorPainting, WithoutABackdropTheMarginsAreInk)
{
    FixtureTable table;
    table.png ("panel1x_png", solidImage (4, 4, juce::Colours::green));
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };
    editor.setSize (900, 840);

    const auto picture = snapshotOf (editor);

    // x = 10 lies in the 133-pixel margin, and x = 450 lies inside the design.
    EXPECT_EQ (picture.getPixelAt (10, 420), dk::Palette::ink);
    EXPECT_EQ (picture.getPixelAt (450, 420), juce::Colours::green);
}

TEST (EditorPainting, WithoutAPanelATitleBarNamesTheProduct)
{
    FixtureTable table;
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };
    editor.setSize (634, 840);

    const auto picture = snapshotOf (editor);
    auto creamInTitle = 0;

    // Counts cream pixels in the title area instead of comparing a picture, so the test does not
    // depend on how a font draws its letters. A tolerance of 30 also accepts slightly blended edge
    // pixels.
    for (auto x = 12; x < 200; ++x)
        for (auto y = 0; y < 30; ++y)
            creamInTitle += closeColours (picture.getPixelAt (x, y), dk::Palette::cream, 30) ? 1 : 0;

    EXPECT_GT (creamInTitle, 20) << "the product's name in cream";
    // The title bar fills rows 0 to 29 at this size, so its rule is on row 30.
    EXPECT_EQ (picture.getPixelAt (300, 30), dk::Palette::line) << "the rule under the title";
    EXPECT_EQ (picture.getPixelAt (300, 400), dk::Palette::ink);
}
