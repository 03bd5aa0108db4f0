/*
 * Checks what the LCD shows and when it lights, and how the meter needles follow their feed. The
 * first tests work the whole face through a harness: they press, set parameters or send keys, then
 * run frames and read the result. The later ones build the readout alone over three sliders and
 * pass it the time by hand, so that a control can lack its parameter. For those the mouse state is
 * global to the process, and the window has to win the real keyboard focus.
 */
#include "FaceFixtures.h"

#include "dk/StandInProcessor.h"

using namespace tinrack;

namespace
{
// Sets the value between press and release, so the change falls while the control is held. The
// parameter is written directly and no drag is simulated, so the text does not depend on how far a
// drag would turn the knob. With releaseIt false the mouse stays down and the caller has to
// release it.
void turnKnob (FaceHarness& face, const juce::String& layer, Param parameter, float value, bool releaseIt = true)
{
    const auto centre = face.centreOf (layer);
    face.press (centre);
    face.setValue (parameter, value);

    if (releaseIt)
        face.release (centre);

    face.frame();
}
} // namespace

TEST (Lcd, ATurnedKnobLightsTheLcdWithItsValueForTwoSecondsThenTheFaderShowsDim)
{
    FaceHarness face;
    EXPECT_FALSE (face.editor->getLcd().isLit());
    EXPECT_EQ (face.editor->getLcd().displayedText(), "0.0 dB") << "the fader's value at rest";

    struct Case
    {
        const char* layer;
        Param parameter;
        float value;
        const char* text;
    };

    // The cases follow one another on the same face while it is still lit, so each touch also has
    // to replace the text of the one before.
    for (const auto& c : { Case { "knobInput", Param::input, -12.0f, "-12.0 dB" },
                           Case { "knobEqHiMidFreq", Param::eqHmfFreq, 2500.0f, "2.50 kHz" },
                           Case { "knobHpf", Param::hpf, 20.0f, "Off" } })
    {
        turnKnob (face, c.layer, c.parameter, c.value);
        EXPECT_TRUE (face.editor->getLcd().isLit()) << c.text;
        EXPECT_EQ (face.editor->getLcd().displayedText(), c.text);
    }

    // The first jump stays inside the two seconds; the second brings the total to at least 2100 ms
    // and so past them.
    face.frames (1, 1900.0);
    EXPECT_TRUE (face.editor->getLcd().isLit());
    face.frames (1, 200.0);
    EXPECT_FALSE (face.editor->getLcd().isLit()) << "two seconds after the last touch";
    EXPECT_EQ (face.editor->getLcd().displayedText(), "0.0 dB");

    face.setValue (Param::fader, 0.0f);
    face.frame();
    EXPECT_EQ (face.editor->getLcd().displayedText(), "-inf dB");
}

TEST (Lcd, AHeldMouseKeepsItLit)
{
    FaceHarness face;
    turnKnob (face, "knobCompRatio", Param::compRatio, 2.5f, false);

    face.frames (100, 100.0); // ten seconds, still held
    EXPECT_TRUE (face.editor->getLcd().isLit());
    EXPECT_EQ (face.editor->getLcd().displayedText(), "2.5:1");

    face.release (face.centreOf ("knobCompRatio"));
    face.frames (1, 2100.0);
    EXPECT_FALSE (face.editor->getLcd().isLit());
}

TEST (Lcd, AKeyboardChangeOfTheFocusedControlLightsItFocusAloneDoesNot)
{
    FaceHarness face;
    // Row 1 has to stay the drive's, because the checks below read the drive parameter.
    auto& slider = dynamic_cast<dk::Knob*> (face.editor->getLcd().rows()[1].component)->getSlider(); // drive
    slider.grabKeyboardFocus();
    ASSERT_TRUE (slider.hasKeyboardFocus (false));
    face.frames (3);
    EXPECT_FALSE (face.editor->getLcd().isLit()) << "merely focused";

    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::upKey)));
    face.frame();
    EXPECT_TRUE (face.editor->getLcd().isLit());
    EXPECT_EQ (face.editor->getLcd().displayedText(), face.parameter (Param::drive).getCurrentValueAsText());
    // Guards the text check above, which would also pass if the key had changed nothing.
    EXPECT_NE (face.value (Param::drive), 0.0f);

    face.frames (1, 2100.0);
    EXPECT_FALSE (face.editor->getLcd().isLit());
}

TEST (Lcd, StageThreeScramblesItAndLeavingRestoresTheText)
{
    FaceHarness face;
    // Stages count from zero, so 2 is stage three. It scrambles only with the drive switched in:
    // further down, switching the drive out ends it although the stage stays at 2.
    face.setValue (Param::driveStage, 2.0f);
    face.setValue (Param::driveIn, 1.0f);
    face.frame();
    EXPECT_TRUE (face.editor->getLcd().isGlitching());
    const auto dimLength = face.editor->getLcd().displayedText().length();
    EXPECT_TRUE (dimLength >= 3 && dimLength <= 8) << "3 to 8 random characters with nothing touched";

    // The glitches change on their own clock.
    auto changes = 0;
    auto last = face.editor->getLcd().displayedText();

    // At 30 frames a second this is two seconds, so five changes mean one about every 0.4 s.
    for (int i = 0; i < 60; ++i)
    {
        face.frame();

        if (face.editor->getLcd().displayedText() != last)
            ++changes;

        last = face.editor->getLcd().displayedText();
    }

    EXPECT_GT (changes, 4);
    EXPECT_TRUE (face.editor->isBusy()) << "stage 3 keeps the face at 30 frames a second";

    face.setValue (Param::driveIn, 0.0f);
    face.frame();
    EXPECT_FALSE (face.editor->getLcd().isGlitching());
    EXPECT_EQ (face.editor->getLcd().displayedText(), "0.0 dB");
}

TEST (Meters, NeedlesFollowTheFeedAndRestSevenFramesAfterBlocksStop)
{
    FaceHarness face;
    // The processor hands its feed out as const; the test writes to it in place of the audio
    // blocks.
    auto& feed = const_cast<MeterFeed&> (face.processor.meterFeed());
    face.setValue (Param::compIn, 1.0f);

    for (int i = 0; i < 30; ++i)
    {
        feed.compGainDb = -20.0f;
        // The mean square of -18 dB RMS, 10^(-18 / 10) or about 0.016, which puts the VU needle on
        // its 0 mark at 36.6 degrees.
        feed.outputMeanSquare = std::pow (10.0f, -1.8f);
        // The count is what keeps the feed fresh. Repeated values alone would not: once it stops
        // rising below, the same values go stale.
        feed.blockCount += 1;
        face.frame();
    }

    EXPECT_NEAR (face.editor->getNeedles().grAngle(), 71.6f, 0.05f);
    EXPECT_NEAR (face.editor->getNeedles().vuAngle(), 36.6f, 0.5f);

    // The host stops: the feed keeps its last values but goes stale, and from
    // the seventh frame on the needles head for rest.
    face.frames (6);
    EXPECT_NEAR (face.editor->getNeedles().grAngle(), 71.6f, 0.05f) << "fresh for six frames";
    face.frame();
    EXPECT_LT (face.editor->getNeedles().grAngle(), 70.0f);
    face.frames (100);
    // An exact comparison works for this needle because it lands on its target once it is within
    // 0.05 degrees; the VU needle gets a tolerance.
    EXPECT_EQ (face.editor->getNeedles().grAngle(), -71.8f);
    EXPECT_NEAR (face.editor->getNeedles().vuAngle(), -72.7f, 0.05f);
}

namespace
{
// The readout alone over three sliders, input, drive and fader, in a window
// of their own, bound to a processor that has the drive but no input
// parameter, and the fader's only when asked.
juce::AudioProcessorValueTreeState::ParameterLayout driveAndFader (bool withFader)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { idOf (Param::drive), 1 }, "Drive",
                                                             0.0f, 100.0f, 0.0f));

    if (withFader)
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { idOf (Param::fader), 1 }, "Fader",
                                                                 0.0f, 1.0f, 0.75f));

    return layout;
}

// Sliders, rows and bound parameters share one index: 0 is the input, 1 the drive, 2 the fader.
// The tests rely on it when they read touchedRow().
struct ReadoutBench
{
    explicit ReadoutBench (bool withFader)
        : processor ("bench", driveAndFader (withFader))
    {
        const std::array<Param, 3> bound { Param::input, Param::drive, Param::fader };

        for (size_t i = 0; i < sliders.size(); ++i)
        {
            sliders[i].setWantsKeyboardFocus (true);
            sliders[i].setBounds (10 + 60 * (int) i, 10, 50, 50);
            face.addAndMakeVisible (sliders[i]);
            // getParameter gives null for an ID the layout lacks, so the input's row, and without
            // withFader the fader's too, is added with no parameter.
            lcd.addRow ({ &sliders[i], idOf (bound[i]), infoOf (bound[i]).name,
                          processor.parameters.getParameter (idOf (bound[i])) });
        }

        // The modifiers are global and one test sets a held button, so each bench starts from
        // none.
        juce::ModifierKeys::currentModifiers = {};
        face.setBounds (0, 0, 200, 70);
        // Puts the component in a window of its own; without that there is no peer for focus() to
        // use.
        face.addToDesktop (0);
        face.setVisible (true);
    }

    juce::Slider& input() { return sliders[0]; }
    juce::Slider& drive() { return sliders[1]; }
    juce::String faderText()
    {
        // Needs a bench built with the fader, since the parameter is dereferenced unchecked.
        return processor.parameters.getParameter (idOf (Param::fader))->getCurrentValueAsText();
    }

    // A second of frames at 30 a second from the time given; the time after them.
    double frames (double from)
    {
        // Counting from 1 puts the first refresh one frame after the start and the last exactly on
        // the returned time: from 0.0 they run from 0.033 to 1.0.
        for (int i = 1; i <= 30; ++i)
            lcd.refresh (from + i / 30.0, false);

        return from + 1.0;
    }

    // The window manager hands the window the keyboard focus in its own time.
    bool focus (juce::Slider& slider)
    {
        // Gives up after five seconds and returns false, so that the caller's assertion fails
        // instead of the test hanging.
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (! slider.hasKeyboardFocus (false) && juce::Time::getMillisecondCounter() < deadline)
        {
            face.getPeer()->grabFocus();
            slider.grabKeyboardFocus();
            juce::Thread::sleep (10);
        }

        return slider.hasKeyboardFocus (false);
    }

    // The LCD painted as the editor paints it, at twice the design size.
    void paint()
    {
        // The picture is not examined. Calling this shows that painting gets through with a
        // missing parameter or an empty text.
        juce::Image image { juce::Image::ARGB, 1268, 1680, true };
        juce::Graphics g { image };
        lcd.paint (g, skin, juce::AffineTransform::scale (2.0f));
    }

    // The order of the members matters: the layout is built from the skin, and the readout from
    // the face and the layout, so it comes last and is destroyed first.
    dk::StandInProcessor processor;
    dk::Skin skin;
    FaceLayout layout { skin };
    juce::Component face;
    std::array<juce::Slider, 3> sliders;
    LcdReadout lcd { face, layout };
};
} // namespace

TEST (LcdReadout, AControlWhoseParameterIsMissingIsInertAndTheOthersStillShow)
{
    ReadoutBench bench { true };
    EXPECT_TRUE (bench.lcd.refresh (0.0, false)) << "the first refresh shows the fader";
    EXPECT_FALSE (bench.lcd.isLit());
    EXPECT_EQ (bench.lcd.displayedText(), bench.faderText());

    // Pressed and held, then released: the input has no parameter to show.
    EXPECT_FALSE (bench.lcd.touch (&bench.input(), true, 0.0));
    // Matches the global button state to the held touch, and is cleared again before the release
    // is reported.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
    auto now = bench.frames (0.0);
    juce::ModifierKeys::currentModifiers = {};
    EXPECT_FALSE (bench.lcd.touch (&bench.input(), false, now));
    now = bench.frames (now);
    EXPECT_EQ (bench.lcd.touchedRow(), -1);
    EXPECT_FALSE (bench.lcd.isLit());
    EXPECT_EQ (bench.lcd.displayedText(), bench.faderText());

    // Focused: nothing to watch either.
    ASSERT_TRUE (bench.focus (bench.input()));
    now = bench.frames (now);
    EXPECT_FALSE (bench.lcd.isLit()) << "a focused control without a parameter";
    bench.paint();

    // The drive beside it works as ever, from the keyboard and the mouse.
    ASSERT_TRUE (bench.focus (bench.drive()));
    // A second of frames with the focus but no change comes first, so that the new value arrives
    // on a control that is already focused.
    now = bench.frames (now);
    auto& drive = *bench.processor.parameters.getParameter (idOf (Param::drive));
    drive.setValueNotifyingHost (0.4f);
    now = bench.frames (now);
    EXPECT_TRUE (bench.lcd.isLit()) << "changed while focused";
    EXPECT_EQ (bench.lcd.displayedText(), drive.getCurrentValueAsText());

    // The drive changed at 4.0 on the bench's clock and now is 5.0. These frames run from 7.0 to
    // 8.0, well over two seconds after the change.
    now = bench.frames (now + 2.0);
    EXPECT_FALSE (bench.lcd.isLit());
    EXPECT_TRUE (bench.lcd.touch (&bench.drive(), false, now));
    bench.lcd.refresh (now, false);
    EXPECT_TRUE (bench.lcd.isLit());
    EXPECT_EQ (bench.lcd.touchedRow(), 1);
}

TEST (LcdReadout, WithoutTheFadersParameterTheDimLcdShowsNothingAndStageThreeStillScrambles)
{
    ReadoutBench bench { false };
    bench.lcd.refresh (0.0, false);
    EXPECT_FALSE (bench.lcd.isLit());
    EXPECT_EQ (bench.lcd.displayedText(), "");
    EXPECT_FALSE (bench.lcd.touch (&bench.sliders[2], true, 0.0)) << "the fader is inert too";
    bench.paint();

    // The last argument stands for stage three. Turning it on and off again has to bring back the
    // empty text, not leave the last scramble standing.
    EXPECT_TRUE (bench.lcd.refresh (0.1, true));
    EXPECT_TRUE (bench.lcd.isGlitching());
    const auto length = bench.lcd.displayedText().length();
    EXPECT_TRUE (length >= 3 && length <= 8) << "dim scrambles need no text";
    bench.paint();

    EXPECT_TRUE (bench.lcd.refresh (0.2, false));
    EXPECT_EQ (bench.lcd.displayedText(), "");
}
