#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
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

    for (const auto& c : { Case { "knobInput", Param::input, -12.0f, "-12.0 dB" },
                           Case { "knobEqHiMidFreq", Param::eqHmfFreq, 2500.0f, "2.50 kHz" },
                           Case { "knobHpf", Param::hpf, 20.0f, "Off" } })
    {
        turnKnob (face, c.layer, c.parameter, c.value);
        EXPECT_TRUE (face.editor->getLcd().isLit()) << c.text;
        EXPECT_EQ (face.editor->getLcd().displayedText(), c.text);
    }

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
    auto& slider = dynamic_cast<dk::Knob*> (face.editor->getLcd().rows()[1].component)->getSlider(); // drive
    slider.grabKeyboardFocus();
    ASSERT_TRUE (slider.hasKeyboardFocus (false));
    face.frames (3);
    EXPECT_FALSE (face.editor->getLcd().isLit()) << "merely focused";

    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::upKey)));
    face.frame();
    EXPECT_TRUE (face.editor->getLcd().isLit());
    EXPECT_EQ (face.editor->getLcd().displayedText(), face.parameter (Param::drive).getCurrentValueAsText());
    EXPECT_NE (face.value (Param::drive), 0.0f);

    face.frames (1, 2100.0);
    EXPECT_FALSE (face.editor->getLcd().isLit());
}

TEST (Lcd, StageThreeScramblesItAndLeavingRestoresTheText)
{
    FaceHarness face;
    face.setValue (Param::driveStage, 2.0f);
    face.setValue (Param::driveIn, 1.0f);
    face.frame();
    EXPECT_TRUE (face.editor->getLcd().isGlitching());
    const auto dimLength = face.editor->getLcd().displayedText().length();
    EXPECT_TRUE (dimLength >= 3 && dimLength <= 8) << "3 to 8 random characters with nothing touched";

    // The glitches change on their own clock.
    auto changes = 0;
    auto last = face.editor->getLcd().displayedText();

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
    auto& feed = const_cast<MeterFeed&> (face.processor.meterFeed());
    face.setValue (Param::compIn, 1.0f);

    for (int i = 0; i < 30; ++i)
    {
        feed.compGainDb = -20.0f;
        feed.outputMeanSquare = std::pow (10.0f, -1.8f);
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
    EXPECT_EQ (face.editor->getNeedles().grAngle(), -71.8f);
    EXPECT_NEAR (face.editor->getNeedles().vuAngle(), -72.7f, 0.05f);
}
