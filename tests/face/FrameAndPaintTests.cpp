#include "FaceFixtures.h"

#include "dk/Palette.h"

using namespace tinrack;

namespace
{
juce::Colour pixelAt (const juce::Image& image, juce::Point<float> at)
{
    return image.getPixelAt (juce::roundToInt (at.x), juce::roundToInt (at.y));
}

// One block through the strip: silence, as a stopped host runs it, or a tone.
void processOneBlock (Tinrack5Processor& processor, float level = 0.0f)
{
    juce::AudioBuffer<float> buffer { 2, 64 };
    juce::MidiBuffer midi;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, level * std::sin (0.3f * (float) i));

    processor.processBlock (buffer, midi);
}
} // namespace

TEST (FrameClock, AnIdleFaceWaitsForWhatIsDueAPlayingOneRunsAtThirtyFramesASecond)
{
    FaceHarness face;
    face.processor.prepareToPlay (48000.0, 64);

    face.frames (40); // past the fast frames after it came on the screen
    EXPECT_FALSE (face.editor->isBusy());
    face.editor->updateAnimatorRate();
    EXPECT_GT (face.editor->getAnimator().getTimerInterval(), 0);
    EXPECT_LE (face.editor->getAnimator().getTimerInterval(), 250) << "at most the idle watch";

    // A host that runs silence while its transport is stopped moves nothing.
    for (int i = 0; i < 10; ++i)
    {
        processOneBlock (face.processor);
        face.frame();
    }

    EXPECT_FALSE (face.editor->isBusy()) << "silence";

    // Audio flowing keeps the meters live.
    for (int i = 0; i < 3; ++i)
    {
        processOneBlock (face.processor, 0.5f);
        face.frame();
    }

    EXPECT_TRUE (face.editor->isBusy());
    face.editor->updateAnimatorRate();
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 33);

    // The host stops: once the VU needle is back at rest the face is idle again.
    face.frames (30);
    EXPECT_FALSE (face.editor->isBusy());

    face.editor->setVisible (false);
    face.editor->updateAnimatorRate();
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), Tinrack5Editor::hiddenFramePeriodWithNewsMs) << "hidden";
}

TEST (FacePaint, AMissingPlatePictureIsDrawnAsAPlainPlateWithItsName)
{
    FaceHarness face { faceArtWithout ({ "plateDrive1x_png", "plateDrive2x_png", "plateDrive3x_png" }) };
    const auto image = face.snapshot();

    EXPECT_TRUE (pixelAt (image, face.designPoint (600.0f, 290.0f)) == dk::Palette::slate);

    // The title, in cream, from 90 px in at the top of the plate.
    auto creamPixels = 0;

    // Only exact cream counts, so the blended edges of the letters are left out; 20 of the 1056
    // pixels searched are enough.
    for (int y = 204; y < 220; ++y)
        for (int x = 104; x < 170; ++x)
            creamPixels += image.getPixelAt (x, y) == dk::Palette::cream ? 1 : 0;

    EXPECT_GT (creamPixels, 20);

    // With its picture, the plate is not plain there.
    FaceHarness pictured;
    EXPECT_FALSE (pixelAt (pictured.snapshot(), pictured.designPoint (600.0f, 290.0f)) == dk::Palette::slate);
}

TEST (FacePaint, ALitLampShowsOverThePlateAndGoesOutAgain)
{
    FaceHarness face;
    const auto lamp = face.centreOf ("compInLit");
    // Kept from before the lamp is lit, since the end of the test wants exactly this colour back.
    const auto off = pixelAt (face.snapshot(), lamp);

    face.setValue (Param::compIn, 1.0f);
    face.frame();
    const auto lit = pixelAt (face.snapshot(), lamp);
    EXPECT_GT (lit.getBrightness(), off.getBrightness() + 0.1f);

    face.setValue (Param::compIn, 0.0f);
    face.frame();
    EXPECT_TRUE (pixelAt (face.snapshot(), lamp) == off);
}

TEST (FacePaint, TheFaderCapFollowsTheFader)
{
    FaceHarness face;
    EXPECT_EQ (face.editor->faderCapRect(), face.editor->faceRect ("faderCap")) << "at 0 dB the cap rests where drawn";

    face.setValue (Param::fader, 1.0f);
    face.frame();
    // The cap rests at 0.75 and travels 99 px, with y growing downwards: full up is 726.75 - 24.75
    // = 702, full down 726.75 + 74.25 = 801.
    EXPECT_FLOAT_EQ (face.editor->faderCapRect().getY(), 726.75f - 0.25f * 99.0f);

    face.setValue (Param::fader, 0.0f);
    face.frame();
    EXPECT_FLOAT_EQ (face.editor->faderCapRect().getY(), 726.75f + 0.75f * 99.0f);
}
