/*
 * Draws knobs, buttons and toggles straight into small off-screen images and identifies the result
 * by single pixels, so no window has to open. A FixtureTable supplies flat-coloured pictures and
 * JSON, and SkinnedLook links it through a store and a skin to the look-and-feel under test. Each
 * colour stands for one frame or state, which turns a pixel into an answer about which frame was
 * picked. The popup menu tests draw nothing and query the menu options that a look without a skin
 * returns.
 */
#include "DkFixtures.h"

#include "dk/LookAndFeel.h"
#include "dk/Palette.h"

#include <gtest/gtest.h>

namespace
{
// A skin over a fixture table, with the look-and-feel pointing at it.
struct SkinnedLook
{
    explicit SkinnedLook (FixtureTable& table)
        : store (table.source())
        , skin (&store)
    {
        look.skin = &skin;
    }

    // The order of these members matters: skin takes the address of store and look points at skin.
    // They are built in this order and destroyed in reverse, so each pointer's target outlives its
    // holder.
    dk::ArtStore store;
    dk::Skin skin;
    dk::LookAndFeel look;
};

juce::Image knobPicture (dk::LookAndFeel& look, juce::Slider& slider, float position)
{
    // The last argument clears the image to transparent, so a pixel that nothing was drawn on
    // reads as alpha 0.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    // The angles are 210 and 510 degrees in radians, clockwise from twelve o'clock. The sweep is
    // 300 degrees, so position 0.5 gives 210 + 150 = 360, which is upright.
    look.drawRotarySlider (g, 0, 0, 40, 40, position, 3.6651917f, 8.9011793f, slider);
    return image;
}

constexpr auto pi = juce::MathConstants<float>::pi;
} // namespace

TEST (KnobDrawing, AFilmstripKnobOf64FramesShowsFrame32AtHalfTravel)
{
    std::vector<juce::Colour> cells;

    for (auto index = 0; index < 64; ++index)
        cells.push_back (cellColour (index));

    FixtureTable table;
    table.png ("dial1x_png", stripImage (2, 2, cells)).json ("art_json", R"({ "frames": { "dial": 64 } })");
    SkinnedLook looks { table };
    juce::Slider slider;
    // The property selects the art by its stem: "dial" matches both dial1x_png and the key under
    // "frames".
    slider.getProperties().set (dk::knobArtProperty(), "dial");

    // Full travel must give the last index, 63 and not 64. Half travel falls between frames 31 and
    // 32 (0.5 x 63 = 31.5) and must give the upper one.
    for (const auto& [position, frame] : std::vector<std::pair<float, int>> { { 0.0f, 0 }, { 0.5f, 32 }, { 1.0f, 63 } })
        EXPECT_EQ (knobPicture (looks.look, slider, position).getPixelAt (20, 20), cellColour (frame)) << position;
}

TEST (KnobDrawing, ARotatingKnobTurnsItsUprightPictureAndIsVeiledWhenDisabled)
{
    // A white dot at twelve o'clock on a transparent picture.
    juce::Image picture (juce::Image::ARGB, 28, 28, true);
    // The dot's middle is at (14, 2), 12 pixels above the picture's centre at (14, 14). The
    // drawing area is 40 - 2 x 6 = 28 pixels wide, so the picture is not scaled and dotAt can use
    // the same radius of 12.
    picture.clear ({ 12, 0, 4, 4 }, juce::Colours::white);
    FixtureTable table;
    table.png ("knob1x_png", picture);
    SkinnedLook looks { table };
    juce::Slider slider;

    // The drawing area is the 40 pixel square inset by the default margin of 6.
    const auto centre = juce::Point<float> (20.0f, 20.0f);
    const auto dotAt = [&] (float degrees)
    { return centre.getPointOnCircumference (12.0f, degrees * pi / 180.0f).toInt(); };

    for (const auto& [position, degrees] :
         std::vector<std::pair<float, float>> { { 0.0f, 210.0f }, { 0.5f, 0.0f }, { 1.0f, 150.0f } })
    {
        const auto image = knobPicture (looks.look, slider, position);
        const auto dot = dotAt (degrees);
        EXPECT_GT (image.getPixelAt (dot.x, dot.y).getAlpha(), 200) << position;
        // A clear centre shows that the picture alone was drawn, with no vector knob beneath it.
        EXPECT_EQ (image.getPixelAt (20, 20).getAlpha(), 0) << position;
    }

    slider.setEnabled (false);
    const auto veiled = knobPicture (looks.look, slider, 0.5f);
    // The picture is transparent at its centre, so this pixel holds the veil's own colour. The
    // tolerance of 3 leaves room for rounding in a half-transparent pixel.
    EXPECT_TRUE (closeColours (veiled.getPixelAt (20, 20), dk::Palette::ink.withAlpha (0.55f), 3));
    EXPECT_EQ (veiled.getPixelAt (3, 3).getAlpha(), 0) << "only the knob's square is veiled";
}

TEST (KnobDrawing, WithoutArtAVectorKnobInThePalette)
{
    dk::LookAndFeel look;
    juce::Slider slider;

    const auto atStart = knobPicture (look, slider, 0.0f);
    const auto atEnd = knobPicture (look, slider, 1.0f);

    // The track's top, where the value arc passes only when turned up.
    EXPECT_TRUE (closeColours (atStart.getPixelAt (20, 8), dk::Palette::rust, 8));
    EXPECT_TRUE (closeColours (atEnd.getPixelAt (20, 8), dk::Palette::accent, 8));
    EXPECT_EQ (atStart.getPixelAt (24, 22), dk::Palette::slate) << "the body";
}

namespace
{
struct ButtonCase
{
    bool on, highlighted, down;
    int frame;
};

// Which cell of the button art is drawn for each state.
int drawnButtonFrame (FixtureTable& table, const ButtonCase& state)
{
    SkinnedLook looks { table };
    juce::TextButton button;
    button.setBounds (0, 0, 12, 12);
    button.setToggleState (state.on, juce::dontSendNotification);

    juce::Image image (juce::Image::ARGB, 12, 12, true);
    juce::Graphics g (image);
    // Hover and press are passed as arguments, so no mouse input is needed. Only the toggle state
    // is read from the button itself.
    looks.look.drawButtonBackground (g, button, {}, state.highlighted, state.down);

    for (auto frame = 0; frame < 3; ++frame)
        if (image.getPixelAt (6, 6) == cellColour (frame))
            return frame;

    // No cell colour matched. As -1 is never an expected frame, the calling test fails.
    return -1;
}
} // namespace

TEST (ButtonDrawing, AThirdFrameIsTheHoverLookOfAButtonThatIsOff)
{
    FixtureTable table;
    table.png ("button1x_png", stripImage (2, 2, { cellColour (0), cellColour (1), cellColour (2) }))
        .json ("art_json", R"({ "frames": { "button": 3 } })");

    // On or down gives frame 1 and wins over hover. Frame 2 needs hover alone, and frame 0 is left
    // for a button with none of the three.
    for (const auto& state : { ButtonCase { false, false, false, 0 }, ButtonCase { false, true, false, 2 },
                               ButtonCase { true, false, false, 1 }, ButtonCase { true, true, false, 1 },
                               ButtonCase { false, true, true, 1 }, ButtonCase { false, false, true, 1 } })
        EXPECT_EQ (drawnButtonFrame (table, state), state.frame)
            << "on " << state.on << ", hovered " << state.highlighted << ", down " << state.down;
}

TEST (ButtonDrawing, TwoFramesHaveNoHoverLook)
{
    FixtureTable table;
    table.png ("button1x_png", stripImage (2, 2, { cellColour (0), cellColour (1) }))
        .json ("art_json", R"({ "frames": { "button": 2 } })");

    // The last number in the braces only completes the struct: drawnButtonFrame doesn't read it,
    // and the expected frame is the second argument.
    EXPECT_EQ (drawnButtonFrame (table, { false, true, false, 0 }), 0);
    EXPECT_EQ (drawnButtonFrame (table, { true, true, false, 1 }), 1);
}

TEST (ToggleDrawing, TheToggleArtShowsItsStateAndAHoverVeil)
{
    FixtureTable table;
    table.png ("toggle1x_png", stripImage (2, 2, { juce::Colours::black, juce::Colours::blue }))
        .png ("panel1x_png", solidImage (2, 2, juce::Colours::green));
    SkinnedLook looks { table };
    juce::ToggleButton toggle { "On" };
    toggle.setBounds (0, 0, 12, 12);

    // The one toggle is reused, but each call draws on a fresh image, so no veil carries over to
    // the next check.
    const auto centreOf = [&] (bool on, bool highlighted)
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 12, 12, true);
        juce::Graphics g (image);
        looks.look.drawToggleButton (g, toggle, highlighted, false);
        return image.getPixelAt (6, 6);
    };

    EXPECT_EQ (centreOf (false, false), juce::Colours::black);
    EXPECT_EQ (centreOf (true, false), juce::Colours::blue);
    EXPECT_TRUE (
        closeColours (centreOf (true, true), juce::Colours::blue.overlaidWith (dk::Palette::cream.withAlpha (0.08f))));
}

TEST (PopupMenus, OpenInsideThePluginEditor)
{
    // The processor comes first so that it outlives the editor, whose destructor still calls it.
    FixtureProcessor processor;
    juce::GenericAudioProcessorEditor editor { processor };
    juce::Component holder;
    juce::ComboBox box;
    editor.addAndMakeVisible (holder);
    holder.addAndMakeVisible (box);
    juce::Component elsewhere;
    dk::LookAndFeel look;

    // The box sits two levels down, so the search has to climb past holder to reach the editor.
    // The checks below cover the editor as its own target, an explicit parent that wins over the
    // search, and a target outside any editor, which gives null.
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&box)), &editor);
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&editor)),
               &editor);
    EXPECT_EQ (look.getParentComponentForMenuOptions (
                   juce::PopupMenu::Options().withTargetComponent (&box).withParentComponent (&elsewhere)),
               &elsewhere);
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withTargetComponent (&elsewhere)),
               nullptr);
}

TEST (PopupMenus, AComboListThatFitsOpensWithoutScrollingToTheSelection)
{
    FixtureProcessor processor;
    juce::GenericAudioProcessorEditor editor { processor };
    juce::ComboBox box;
    box.addItemList ({ "one", "two", "three" }, 1);
    box.setSelectedId (3, juce::dontSendNotification);
    editor.addAndMakeVisible (box);
    juce::Label label;
    // The label's height of 20 sets the height of a menu item.
    label.setSize (80, 20);
    dk::LookAndFeel look;

    // Three items of 20 pixels, the menu's border and 8 pixels of room, below
    // the editor's height less 32.
    const auto fits = 3 * 20 + 2 * look.getPopupMenuBorderSize() + 8 + 32;

    // With a border of 2, for example, fits would be 60 + 4 + 8 + 32 = 104. That height still
    // counts as fitting and gives item 0, meaning none; one pixel less gives the selected ID, 3.
    editor.setSize (200, fits);
    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (box, label).getItemThatMustBeVisible(), 0);

    editor.setSize (200, fits - 1);
    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (box, label).getItemThatMustBeVisible(), 3);
}
