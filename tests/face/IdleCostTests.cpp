// What an open face does between touches: it repaints only pixels that
// change, nothing where nothing changed; its frame clock wakes when the next
// feeler step or glance is due and not before; and a face whose host window
// is hidden, or covered by other windows, looks only rarely whether it is back,
// slows its window's repaint timer, and hears at once when it is back.

#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
// A loud block through the strip, so that the meter feed moves.
void playOneBlock (Tinrack5Processor& processor, int& phase)
{
    juce::AudioBuffer<float> buffer { 2, 512 };
    juce::MidiBuffer midi;

    for (int i = 0; i < buffer.getNumSamples(); ++i, ++phase)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, 0.5f * std::sin (0.05f * (float) phase) * (float) ((phase / 4000) % 2));

    processor.processBlock (buffer, midi);
}

// Waits, for five seconds at most, until the condition holds.
bool waitFor (const std::function<bool()>& condition)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (10);
    }

    return true;
}

constexpr int watchPeriodMs = 250;

// Whether the frame clock comes to a period that passes the check (within five seconds).
bool settles (FaceHarness& face, const std::function<bool (int)>& periodIsRight)
{
    return waitFor (
        [&]
        {
            face.editor->updateAnimatorRate();
            return periodIsRight (face.editor->getAnimator().getTimerInterval());
        });
}

bool settlesHidden (FaceHarness& face)
{
    // Under Xvfb the window system brings news of the window's return.
    return settles (face, [] (int period) { return period == Tinrack5Editor::hiddenFramePeriodWithNewsMs; });
}

// With the frame clock stopped, whether delivering messages (only news from
// the window system, then) brings it back at a rate for a face on the screen.
bool wakesByItself (FaceHarness& face)
{
    face.editor->getAnimator().stopTimer();
    return waitFor (
        [&]
        {
            face.deliverMessagesAndTimers();
            const auto period = face.editor->getAnimator().getTimerInterval();
            return period > 0 && period <= watchPeriodMs;
        });
}

// How often the window's repaint timer ticks over two seconds of delivered messages.
int windowRepaintTicks (FaceHarness& face)
{
    int ticks = 0;
    const juce::VBlankAttachment listener { face.editor.get(), [&ticks] { ++ticks; } };
    const auto end = juce::Time::getMillisecondCounter() + 2000;

    while (juce::Time::getMillisecondCounter() < end)
    {
        face.deliverMessagesAndTimers();
        juce::Thread::sleep (5);
    }

    return ticks;
}

bool settlesShown (FaceHarness& face)
{
    return settles (face, [] (int period) { return period > 0 && period <= watchPeriodMs; });
}

// The editor at a scale, its repaints heard by a recorder.
RepaintedAreas& recordRepaints (FaceHarness& face, float scale)
{
    face.editor->setSize (juce::roundToInt (634.0f * scale), juce::roundToInt (840.0f * scale));
    auto* recorder = new RepaintedAreas();
    face.editor->setCachedComponentImage (recorder);
    return *recorder;
}

// One frame after the given milliseconds: whether it asked for any repaint.
bool frameRepaints (FaceHarness& face, RepaintedAreas& recorder, double stepMs)
{
    recorder.areas.clear();
    recorder.everything = false;
    face.frame (stepMs);
    return recorder.everything || ! recorder.areas.isEmpty();
}
} // namespace

TEST (IdleCost, FramesRepaintWhatChangedAndNothingElseAtEveryScale)
{
    struct Case
    {
        float scale;
        bool playing;
    };

    for (const auto& c :
         { Case { 1.0f, false }, Case { 1.5f, false }, Case { 2.0f, false }, Case { 1.0f, true }, Case { 1.5f, true } })
    {
        SCOPED_TRACE (juce::String (c.scale) + (c.playing ? "x, playing" : "x, idle"));
        FaceHarness face;
        face.processor.prepareToPlay (48000.0, 512);
        face.setValue (Param::compThr, -30.0f); // the GR needle swings too
        face.editor->setSize (juce::roundToInt (634.0f * c.scale), juce::roundToInt (840.0f * c.scale));
        auto* recorder = new RepaintedAreas();
        face.editor->setCachedComponentImage (recorder);
        int phase = 0;
        int framesWithChanges = 0;

        for (int frame = 0; frame < 24; ++frame)
        {
            if (c.playing)
                playOneBlock (face.processor, phase);

            const auto before = face.snapshot();
            recorder->areas.clear();
            recorder->everything = false;
            face.frame (c.playing ? 33.0 : 66.0);
            const auto after = face.snapshot();
            ASSERT_FALSE (recorder->everything);

            const auto changed = differingPixels (before, after);

            for (const auto& pixel : changed)
                EXPECT_TRUE (recorder->areas.containsRectangle (pixel)) << "stale pixel at " << pixel.toString();

            // Every area asked for holds a pixel that changed.
            for (const auto& area : recorder->areas)
                EXPECT_TRUE (changed.intersects (area)) << "repainted in vain: " << area.toString();

            framesWithChanges += changed.isEmpty() ? 0 : 1;
        }

        EXPECT_GT (framesWithChanges, 0) << "nothing moved";
    }
}

TEST (IdleCost, AFaceInAHostWindowRestsWhileTheHostHidesItAndWakesWhenShown)
{
    FaceHarness face;
    face.frames (10);

    // Embedded in a host's window, as the plug-in wrappers place it.
    juce::Component hostWindow;
    hostWindow.setBounds (100, 100, 700, 900);
    hostWindow.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    hostWindow.setVisible (true);
    face.editor->removeFromDesktop();
    face.editor->addToDesktop (0, hostWindow.getWindowHandle());

    EXPECT_TRUE (settlesShown (face)) << "shown";
    hostWindow.setVisible (false);
    EXPECT_TRUE (settlesHidden (face)) << "the host hid its window";

    // A hidden face draws nothing: its frames do not advance the picture.
    auto* recorder = new RepaintedAreas();
    face.editor->setCachedComponentImage (recorder);
    recorder->areas.clear(); // the repaint that installing it asks for
    face.frames (10, 500.0);
    EXPECT_TRUE (recorder->areas.isEmpty());

    // The window's repaint timer waits too, at a tick a second.
    EXPECT_LE (windowRepaintTicks (face), 3) << "hidden";

    hostWindow.setVisible (true);
    EXPECT_TRUE (wakesByItself (face)) << "shown again";
    EXPECT_GE (windowRepaintTicks (face), 8) << "shown again: the window's timer at its rate";

    face.editor->removeFromDesktop();
}

TEST (IdleCost, AFaceCoveredWholeByAnotherWindowRestsAndWakesWhenUncovered)
{
    FaceHarness face;
    face.frames (10);
    EXPECT_TRUE (settlesShown (face)) << "shown";

    juce::Component cover;
    cover.setBounds (juce::Desktop::getInstance().getDisplays().getTotalBounds (true));
    cover.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    cover.setVisible (true);
    cover.toFront (false);
    EXPECT_TRUE (settlesHidden (face)) << "covered";

    cover.setVisible (false);
    EXPECT_TRUE (wakesByItself (face)) << "uncovered";
}

TEST (IdleCost, AnIdleFrameComesWhenTheNextStepIsDueAndNotBefore)
{
    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (juce::String (scale) + "x");
        FaceHarness face;
        auto& recorder = recordRepaints (face, scale);
        face.frames (40, 16.0); // past the fast frames after it came on the screen
        int steps = 0;

        // For a stretch of the sway: a frame three milliseconds before the
        // one the clock asks for finds nothing to draw; the one it asks for
        // does (a feeler's step, or the alien's blink or glance), unless the
        // idle watch came first.
        for (int frame = 0; frame < 40; ++frame)
        {
            if (face.editor->getAlien().isPlaying())
                break; // a blink or glance runs at the fast rate

            const auto period = face.editor->getAnimator().getTimerInterval();
            ASSERT_FALSE (face.editor->isBusy());
            ASSERT_GT (period, 0);
            ASSERT_LE (period, watchPeriodMs);

            if (period > 3)
            {
                EXPECT_FALSE (frameRepaints (face, recorder, period - 3.0)) << "late: a step was due before " << period;
            }

            const auto drew = frameRepaints (face, recorder, juce::jmin (period, 3));
            EXPECT_TRUE (drew || period == watchPeriodMs) << "woke in vain after " << period << " ms";
            steps += drew ? 1 : 0;
        }

        EXPECT_GT (steps, 5) << "the feelers swayed";
    }
}

TEST (IdleCost, WithNothingMovingOnlyTheIdleWatchWakesTheFace)
{
    // No feelers in the picture; the alien's first blink is seconds away.
    FaceHarness face { faceArtWithout (
        { "feelerL1x_png", "feelerL2x_png", "feelerL3x_png", "feelerR1x_png", "feelerR2x_png", "feelerR3x_png" }) };
    auto& recorder = recordRepaints (face, 1.5f);
    face.frames (40, 16.0); // past the fast frames after it came on the screen

    for (int frame = 0; frame < 8; ++frame)
    {
        ASSERT_GT (face.editor->getAlien().secondsToNextMove(), 0.25f);
        EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), watchPeriodMs);
        EXPECT_FALSE (frameRepaints (face, recorder, watchPeriodMs));
    }
}

TEST (IdleCost, AKnobOrTheFaderMovedFromOutsideBringsTheNextFrameForward)
{
    // What the host's automation, a screen reader or the keyboard moves is
    // painted by the next busy frame, not at the window's slow repaint tick or
    // the idle watch.
    for (const auto p : { Param::input, Param::fader })
    {
        SCOPED_TRACE (p == Param::input ? "input" : "fader");
        FaceHarness face { faceArtWithout (
            { "feelerL1x_png", "feelerL2x_png", "feelerL3x_png", "feelerR1x_png", "feelerR2x_png", "feelerR3x_png" }) };
        face.frames (40, 16.0);
        ASSERT_EQ (face.editor->getAnimator().getTimerInterval(), watchPeriodMs);

        face.setValue (p, p == Param::input ? 6.0f : 0.5f);
        EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 33);

        face.frame (33.0);
        EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), watchPeriodMs) << "and back to the watch";
    }
}

TEST (IdleCost, TheAliensNextBlinkOrGlanceSetsTheIdleFrame)
{
    FaceHarness face { faceArtWithout (
        { "feelerL1x_png", "feelerL2x_png", "feelerL3x_png", "feelerR1x_png", "feelerR2x_png", "feelerR3x_png" }) };
    recordRepaints (face, 1.0f);
    face.frames (40, 16.0); // past the fast frames after it came on the screen

    // Idle frames until the alien moves; the last comes just after its countdown.
    for (int frame = 0; frame < 100 && ! face.editor->getAlien().isPlaying(); ++frame)
    {
        const auto due = face.editor->getAlien().secondsToNextMove();
        const auto period = face.editor->getAnimator().getTimerInterval();
        EXPECT_EQ (period, juce::jmin (watchPeriodMs, (int) std::ceil (due * 1000.0f) + 1));
        face.frame (period);
    }

    EXPECT_TRUE (face.editor->getAlien().isPlaying());
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 16) << "a blink or glance runs at 60 frames a second";
}

TEST (IdleCost, TheFaceSlowsTheRepaintTimerOfTheWindowsItOpens)
{
    FaceHarness face;

    // JUCE sets every window's repaint timer from this rate when it makes the window.
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
    {
        ASSERT_TRUE (display.verticalFrequencyHz.has_value());
        EXPECT_LE (*display.verticalFrequencyHz, Tinrack5Editor::windowRepaintsPerSecond);
    }
}

TEST (IdleCost, OnTheScreenAgainOrResizedTheFaceRunsFastFramesForAWhile)
{
    // What the window system asks to be painted then waits for a frame, not
    // for the window's slow repaint timer.
    FaceHarness face;
    const auto settles = [&face]
    {
        face.frames (40, 16.0);
        auto slower = false;

        for (int frame = 0; frame < 10; ++frame)
        {
            const auto period = face.editor->getAnimator().getTimerInterval();
            slower = slower || period > 16;
            face.frame (period);
        }

        return slower;
    };

    face.frame();
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 16) << "just shown";
    EXPECT_TRUE (settles());

    face.editor->setSize (700, 927);
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 16) << "resized";
    EXPECT_TRUE (settles());
}
