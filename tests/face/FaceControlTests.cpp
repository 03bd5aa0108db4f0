/*
 * Drives the editor through FaceHarness with simulated mouse and key input, and checks what that
 * does to the parameters and what parameters and meter readings do to knobs, lamps and switches.
 * Most of it leans on the touch table from getLcd().rows(): knobsOf filters it and several tests
 * use fixed row numbers, so its order matters. Timed behaviour is reached by stepping frames or
 * adding to nowMs, not by waiting.
 */
#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
// The knobs of the face: the touch table's rows whose component is a knob.
std::vector<std::pair<csface::CapKnob*, juce::String>> knobsOf (Tinrack5Editor& editor)
{
    // Keeps the table's order. The pointers belong to the editor, so the list must not outlive it.
    std::vector<std::pair<csface::CapKnob*, juce::String>> knobs;

    for (const auto& row : editor.getLcd().rows())
        if (auto* knob = dynamic_cast<csface::CapKnob*> (row.component))
            knobs.emplace_back (knob, row.parameterId);

    return knobs;
}

juce::Point<float> centreOnEditor (Tinrack5Editor& editor, juce::Component& component)
{
    // The harness's mouse calls take points in the editor's coordinates, while a control knows its
    // centre in its own.
    return editor.getLocalPoint (&component, component.getLocalBounds().getCentre().toFloat());
}
} // namespace

TEST (FaceControls, TheTouchTableListsEveryControlWithItsParameterAndLabel)
{
    FaceHarness face;
    const auto& table = face.editor->getLcd().rows();

    // Rows count from zero in the code, and tests below rely on these places: 2 to 4 are the stage
    // buttons, 10 is the gate range and 23 the low bell. The three stage rows share one parameter
    // but are separate buttons.
    const std::vector<std::pair<const char*, const char*>> expected {
        { "input", "gain" },
        { "drive", "drive" },
        { "drive_stage", "stage" },
        { "drive_stage", "stage" },
        { "drive_stage", "stage" },
        { "drive_in", "drive in" },
        { "hpf", "hpf" },
        { "lpf", "lpf" },
        { "filt_in", "filters in" },
        { "gate_thr", "gate thresh" },
        { "gate_range", "gate range" },
        { "gate_att", "gate attack" },
        { "gate_hold", "gate hold" },
        { "gate_rel", "gate release" },
        { "gate_in", "gate in" },
        { "eq_lf_gain", "low gain" },
        { "eq_lmf_gain", "lo mid gain" },
        { "eq_hmf_gain", "hi mid gain" },
        { "eq_hf_gain", "high gain" },
        { "eq_lf_freq", "low freq" },
        { "eq_lmf_freq", "lo mid freq" },
        { "eq_hmf_freq", "hi mid freq" },
        { "eq_hf_freq", "high freq" },
        { "eq_lf_bell", "low bell" },
        { "eq_hf_bell", "high bell" },
        { "eq_in", "eq in" },
        { "comp_thr", "comp thresh" },
        { "comp_ratio", "ratio" },
        { "comp_att", "comp attack" },
        { "comp_rel", "comp release" },
        { "comp_makeup", "makeup" },
        { "comp_auto", "auto makeup" },
        { "comp_in", "comp in" },
        { "fader", "fader" },
    };

    // Must stop the test on a mismatch, because the loop indexes both lists by the table's size.
    ASSERT_EQ (table.size(), expected.size());
    std::set<juce::Component*> components;

    for (size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ (table[i].parameterId, expected[i].first) << "row " << i + 1;
        EXPECT_EQ (table[i].label, expected[i].second) << "row " << i + 1;
        ASSERT_NE (table[i].component, nullptr);
        EXPECT_TRUE (table[i].component->isShowing()) << table[i].label;
        components.insert (table[i].component);
    }

    // The set drops repeats, so a component listed in two rows would make it smaller than the
    // table.
    EXPECT_EQ (components.size(), table.size()) << "every row its own control";
}

TEST (FaceControls, EveryKnobIsBoundAndDoubleClickOrAltClickReturnsItToItsDefault)
{
    FaceHarness face;
    const auto knobs = knobsOf (*face.editor);
    // The 34 rows less eleven switches and the fader. Without this check an empty list would pass
    // the loop below unnoticed.
    ASSERT_EQ (knobs.size(), 22u);

    for (const auto& [knob, id] : knobs)
    {
        auto& parameter = *face.processor.parameters.getParameter (id);
        const auto defaultValue = parameter.getDefaultValue();
        const auto centre = centreOnEditor (*face.editor, *knob);
        // Normalised, and at least 0.4 from the default whatever that is: a default of 0.3 gives
        // 0.9, one of 0.5 gives 0.1. A reset that did nothing would therefore show.
        const auto away = defaultValue < 0.5f ? 0.9f : 0.1f;

        // Bound both ways: the knob follows the parameter and moves it.
        parameter.setValueNotifyingHost (away);
        EXPECT_NEAR (knob->getSlider().valueToProportionOfLength (knob->getSlider().getValue()), away, 0.01) << id;
        face.doubleClick (centre);
        EXPECT_NEAR (parameter.getValue(), defaultValue, 1e-6) << id << ": double-click";

        // The double-click has already restored the default, so the value must be moved away again
        // for the alt-click to prove anything.
        parameter.setValueNotifyingHost (away);
        face.click (centre, juce::ModifierKeys::altModifier);
        EXPECT_NEAR (parameter.getValue(), defaultValue, 1e-6) << id << ": alt-click";
    }
}

TEST (FaceControls, AKnobTurnsFromItsCircleAndTwoPixelsAroundItNotFromItsCorners)
{
    FaceHarness face;
    const auto knob = face.editor->faceRect ("knobDrive"); // a 58 px circle
    const auto centre = knob.getCentre();
    const auto radius = knob.getWidth() / 2.0f;

    struct Case
    {
        float distance;
        bool turns;
    };

    // With a radius of 29 px these presses land 30 and 32 px from the centre, on either side of
    // the 31 px limit.
    for (const auto& c : { Case { radius + 1.0f, true }, Case { radius + 3.0f, false } })
    {
        face.setValue (Param::drive, 50.0f);
        // Straight above the centre, since y grows downwards; there the circle touches its square
        // bounds, so the distance outside is the same for both.
        const auto at = face.designPoint (centre.x, centre.y - c.distance);
        face.press (at);
        face.move (at.translated (0.0f, -40.0f));
        face.release (at.translated (0.0f, -40.0f));
        EXPECT_EQ (face.value (Param::drive) != 50.0f, c.turns) << c.distance - radius << " px outside";
    }

    // Inside the knob's square bounds but outside its circle: the corner.
    face.setValue (Param::drive, 50.0f);
    // One pixel in from both edges is 28 px across and 28 px up from the centre, about 39.6 px
    // away and so well past the 31 px limit.
    const auto corner = face.designPoint (knob.getX() + 1.0f, knob.getY() + 1.0f);
    face.press (corner);
    face.move (corner.translated (0.0f, -40.0f));
    face.release (corner.translated (0.0f, -40.0f));
    EXPECT_EQ (face.value (Param::drive), 50.0f);
}

TEST (FaceControls, TouchingAControlIsTrackedForTheLcd)
{
    FaceHarness face;
    const auto centre = face.centreOf ("knobGateRange");

    face.press (centre);
    EXPECT_EQ (face.editor->getLcd().touchedRow(), 10);
    EXPECT_TRUE (face.editor->getLcd().isTouchHeld());

    face.release (centre);
    // Releasing ends the hold but keeps the row, so the last control touched is still known.
    EXPECT_EQ (face.editor->getLcd().touchedRow(), 10);
    EXPECT_FALSE (face.editor->getLcd().isTouchHeld());

    // A grip is not in the table: nothing changes.
    face.click (face.centreOf ("gripEq"));
    EXPECT_EQ (face.editor->getLcd().touchedRow(), 10);
}

TEST (FaceControls, ABellSwitchShowsItsPressedArtWhileHeldOrBrieflyAfterAKeyPress)
{
    FaceHarness face;
    auto& eq = face.editor->plate (eqSection);
    const auto bell = face.centreOf ("loBellHit");

    face.press (bell);
    EXPECT_TRUE (eq.isPressedArtShown (0));
    // A second is far longer than the 140 ms flash, so here the art is kept up by the hold and not
    // by the timer.
    face.nowMs += 1000.0;
    EXPECT_TRUE (eq.isPressedArtShown (0)) << "as long as it is held";
    face.release (bell);
    EXPECT_FALSE (eq.isPressedArtShown (0));
    EXPECT_EQ (face.value (Param::eqLfBell), 1.0f);

    // From the keyboard: the switch toggles and flashes for 140 ms.
    auto& button = *dynamic_cast<juce::Button*> (face.editor->getLcd().rows()[23].component);
    // The key press goes to whichever component has the focus, so the button must own it first.
    button.grabKeyboardFocus();
    ASSERT_TRUE (button.hasKeyboardFocus (false));
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::spaceKey)));
    // A JUCE button answers a key press through a posted message, so the toggle is not there to
    // read until the queue has run.
    face.deliverMessages();
    EXPECT_EQ (face.value (Param::eqLfBell), 0.0f);
    EXPECT_TRUE (eq.isPressedArtShown (0));
    // 139 ms and then 141 ms after the press fall just inside and just outside the flash.
    face.nowMs += 139.0;
    EXPECT_TRUE (eq.isPressedArtShown (0));
    face.nowMs += 2.0;
    EXPECT_FALSE (eq.isPressedArtShown (0));
    EXPECT_FALSE (eq.isPressedArtShown (1)) << "the other bell stays up";
}

TEST (FaceControls, TheFaderSweepsItsRangeOverThePaintedTravelAndAFifthWithShift)
{
    FaceHarness face;
    const auto travel = face.editor->faceRect ("faderTravel"); // x, top y, x, bottom y
    // The rectangle holds two points, so its height field is really the bottom y: a top of 100 and
    // a "height" of 400 mean 300 px of travel.
    const auto length = travel.getHeight() - travel.getY();
    const auto start = face.centreOf ("faderHit");

    struct Case
    {
        juce::ModifierKeys modifiers;
        float expected;
    };

    // The same full-length drag is made twice: plain it covers the whole range, with shift a fifth
    // of it.
    for (const auto& c : { Case { {}, 1.0f }, Case { juce::ModifierKeys::shiftModifier, 0.2f } })
    {
        face.setValue (Param::fader, 0.0f);
        face.press (start, c.modifiers);
        EXPECT_EQ (face.value (Param::fader), 0.0f) << "a press alone never moves it";

        for (int step = 1; step <= 10; ++step)
            face.move (start.translated (0.0f, -length * (float) step / 10.0f), c.modifiers);

        face.release (start.translated (0.0f, -length), c.modifiers);
        EXPECT_NEAR (face.value (Param::fader), c.expected, 0.011f);
    }

    face.doubleClick (start);
    EXPECT_EQ (face.value (Param::fader), 0.75f) << "0 dB";
}

TEST (FaceControls, StageLampsFollowTheStageEvenWithTheDriveOut)
{
    FaceHarness face;
    auto& drive = face.editor->plate (driveSection);
    ASSERT_EQ (face.value (Param::driveIn), 0.0f);

    // Lamps 2, 3 and 4 of the drive plate are the stage lamps.
    for (int stage : { 2, 0, 1 })
    {
        // The order 2, 0, 1 ends on the middle stage, so the click on stage 3 below has a real
        // change to make.
        face.setValue (Param::driveStage, (float) stage);
        face.frame();

        for (int n = 0; n < 3; ++n)
            EXPECT_EQ (drive.lampLevel (2 + n), n == stage ? 1.0f : 0.0f) << "stage " << stage + 1;
    }

    // A click on stage 3 selects it and turns the other two buttons off.
    face.click (face.centreOf ("stage3Lit"));
    EXPECT_EQ (face.value (Param::driveStage), 2.0f);
    const auto& table = face.editor->getLcd().rows();

    // Of table rows 2, 3 and 4, the last alone may be on.
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ (dynamic_cast<juce::Button*> (table[(size_t) (2 + n)].component)->getToggleState(), n == 2);
}

TEST (FaceControls, TheGateLedLightsAtOnceAndFadesWhenTheFeedGoesStale)
{
    FaceHarness face;
    auto& gate = face.editor->plate (gateSection);
    // The processor hands out its feed as const; the test writes to it in place of the audio
    // processing, which does not run here.
    auto& feed = const_cast<MeterFeed&> (face.processor.meterFeed());

    feed.gateGainDb = -3.0f;
    // The raised count marks the reading as new. Without it the frame would see no fresh block,
    // which is the stale case tested at the end.
    feed.blockCount += 1;
    face.frame();
    // 3 dB of reduction out of 6 gives 0.5.
    EXPECT_FLOAT_EQ (gate.lampLevel (1), 0.5f) << "6 dB of reduction lights it fully";

    feed.gateGainDb = -12.0f;
    feed.blockCount += 1;
    face.frame();
    // 12 dB would come to 2 on the same scale, so the level is capped at 1.
    EXPECT_FLOAT_EQ (gate.lampLevel (1), 1.0f);

    // No new block: still fresh for six frames, then silence, and the LED fades.
    face.frames (6);
    EXPECT_FLOAT_EQ (gate.lampLevel (1), 1.0f);
    // Thirty more frames without a block must take the level all the way to exactly zero, not
    // merely close to it.
    face.frames (30);
    EXPECT_EQ (gate.lampLevel (1), 0.0f);
}
