// What an open face does between touches: it repaints only pixels that
// change, nothing where nothing changed, and a face whose host window is
// hidden, or covered by other windows, runs its frames at the hidden rate.

#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
// Stands in for a cache of the editor's picture, only to hear every area the
// editor (or a child) asks to repaint, in editor pixels.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        everything = true;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::RectangleList<int> areas;
    bool everything = false;
};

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

// Whether the frame clock comes to the period (within five seconds).
bool settlesAt (FaceHarness& face, int periodMs)
{
    return waitFor (
        [&]
        {
            face.editor->updateAnimatorRate();
            return face.editor->getAnimator().getTimerInterval() == periodMs;
        });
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
        auto* recorder = new RepaintRecorder();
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

TEST (IdleCost, AFaceInAHostWindowRunsAtTheHiddenRateWhileTheHostHidesIt)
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

    EXPECT_TRUE (settlesAt (face, 66)) << "shown";
    hostWindow.setVisible (false);
    EXPECT_TRUE (settlesAt (face, 500)) << "the host hid its window";

    // A hidden face draws nothing: its frames do not advance the picture.
    face.editor->setCachedComponentImage (new RepaintRecorder());
    face.frames (10, 500.0);
    EXPECT_TRUE (dynamic_cast<RepaintRecorder*> (face.editor->getCachedComponentImage())->areas.isEmpty());

    hostWindow.setVisible (true);
    EXPECT_TRUE (settlesAt (face, 66)) << "shown again";
    face.editor->removeFromDesktop();
}

TEST (IdleCost, AFaceCoveredWholeByAnotherWindowRunsAtTheHiddenRate)
{
    FaceHarness face;
    face.frames (10);
    EXPECT_TRUE (settlesAt (face, 66)) << "shown";

    juce::Component cover;
    cover.setBounds (juce::Desktop::getInstance().getDisplays().getTotalBounds (true));
    cover.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    cover.setVisible (true);
    cover.toFront (false);
    EXPECT_TRUE (settlesAt (face, 500)) << "covered";

    cover.setVisible (false);
    EXPECT_TRUE (settlesAt (face, 66)) << "uncovered";
}
