// Pictures of the face in motion, written under the build folder for people
// to look at (face-review/), each checked to differ from the resting face
// where the motion is drawn.

#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
juce::File reviewFolder()
{
    const auto folder = juce::File (TINRACK5_FACE_REVIEW_DIR);
    folder.createDirectory();
    return folder;
}

// The editor-pixel area of a design rectangle, grown by a margin.
juce::Rectangle<int> areaOf (FaceHarness& face, juce::Rectangle<float> design, float margin = 4.0f)
{
    return face.editor->designToEditor (design.expanded (margin)).getSmallestIntegerContainer();
}

// Saves the area, painted at twice the scale, and says whether it differs
// visibly from the same area of the other picture: by more than the odd level
// of antialiasing that a needle settled a hair's breadth off its stop leaves.
bool saveAndCompare (FaceHarness& face, const juce::String& name, juce::Rectangle<int> area, const juce::Image& resting)
{
    juce::PNGImageFormat png;
    auto file = reviewFolder().getChildFile (name + ".png");
    file.deleteFile();

    if (juce::FileOutputStream out { file }; out.openedOk())
        png.writeImageToStream (face.editor->createComponentSnapshot (area, true, 2.0f), out);

    const auto now = face.editor->createComponentSnapshot (area, true, 1.0f);
    const auto before = resting.getClippedImage (area);

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto a = before.getPixelAt (x, y);
            const auto b = now.getPixelAt (x, y);
            const auto apart = [] (juce::uint8 p, juce::uint8 q) { return std::abs ((int) p - (int) q) > 2; };

            if (apart (a.getRed(), b.getRed()) || apart (a.getGreen(), b.getGreen()) || apart (a.getBlue(), b.getBlue())
                || apart (a.getAlpha(), b.getAlpha()))
                return true;
        }

    return false;
}

void runFramesUntil (FaceHarness& face, const std::function<bool()>& done, int limit, double stepMs = 1.0)
{
    for (int i = 0; i < limit && ! done(); ++i)
        face.frame (stepMs);
}
} // namespace

TEST (ReviewPictures, TheAlienBlinksAndGlances)
{
    FaceHarness face;
    const auto resting = face.snapshot();
    const auto area = areaOf (face, face.editor->faceRect ("alienRest"));
    const auto& alien = face.editor->getAlien();

    runFramesUntil (
        face, [&] { return alien.shownFrame() == alien.firstGlanceFrame() - 1; }, 20000);
    EXPECT_TRUE (saveAndCompare (face, "alien-blink", area, resting));

    runFramesUntil (
        face, [&] { return alien.shownFrame() >= alien.firstGlanceFrame() && alien.crossfade() >= 1.0f; }, 40000);
    EXPECT_TRUE (saveAndCompare (face, "alien-glance", area, resting));
}

TEST (ReviewPictures, StageThreeSmokesAndSparks)
{
    FaceHarness face;
    const auto resting = face.snapshot();
    face.setValue (Param::driveStage, 2.0f);
    face.setValue (Param::driveIn, 1.0f);
    runFramesUntil (
        face, [&] { return face.editor->getStageThree().sparkAlpha() > 0.0f; }, 200, 33.0);
    face.frames (30, 40.0); // the smoke rises
    runFramesUntil (
        face, [&] { return face.editor->getStageThree().sparkAlpha() > 0.0f; }, 200, 33.0);

    const auto& drive = face.editor->plate (driveSection).getPlateRect();
    EXPECT_TRUE (saveAndCompare (face, "stage-three", areaOf (face, drive.withTop (drive.getY() - 60.0f)), resting));
    EXPECT_TRUE (saveAndCompare (face, "stage-three-lcd", areaOf (face, face.editor->faceRect ("lcd")), resting));
}

TEST (ReviewPictures, EachLogoMidAnimation)
{
    struct Case
    {
        int section;
        const char* hit;
        double atMs;
    };

    for (const auto& c : { Case { driveSection, "logoHotpotHit", 300.0 },
                           Case { filtersSection, "logoSieveHit", 100.0 }, Case { gateSection, "logoTollHit", 600.0 },
                           Case { eqSection, "logoTiltHit", 600.0 }, Case { compSection, "logoViceHit", 300.0 } })
    {
        FaceHarness face;
        const auto resting = face.snapshot();
        face.click (face.centreOf (c.hit));
        face.frames (1, c.atMs);
        EXPECT_TRUE (saveAndCompare (face, juce::String ("logo-") + c.hit,
                                     areaOf (face, face.editor->faceRect (c.hit), 16.0f), resting))
            << c.hit;
    }
}

TEST (ReviewPictures, TheLcdAndTheMetersLightDeflectAndComeBackToRest)
{
    // The face at rest as the user first sees it: its first frame lays the VU
    // needle on its stop.
    FaceHarness face;
    face.frame();
    const auto resting = face.snapshot();
    const auto lcd = areaOf (face, face.editor->faceRect ("lcd"));
    const auto meters = areaOf (face, face.editor->faceRect ("grWindow").getUnion (face.editor->faceRect ("vuWindow")));

    face.press (face.centreOf ("knobEqHighFreq"));
    face.setValue (Param::eqHfFreq, 12000.0f);
    face.frame();
    EXPECT_TRUE (saveAndCompare (face, "lcd-lit", lcd, resting));
    face.release (face.centreOf ("knobEqHighFreq"));

    auto& feed = const_cast<MeterFeed&> (face.processor.meterFeed());
    face.setValue (Param::compIn, 1.0f);

    for (int i = 0; i < 40; ++i)
    {
        feed.compGainDb = -8.0f;
        feed.outputMeanSquare = std::pow (10.0f, -1.6f);
        feed.blockCount += 1;
        face.frame();
    }

    EXPECT_TRUE (saveAndCompare (face, "meters-deflected", meters, resting));

    // Untouched for three seconds, with the audio stopped and the compressor
    // switched out again, the LCD goes dim on the fader and both needles fall
    // back to their stops: what the user sees is the resting face.
    face.setValue (Param::compIn, 0.0f);
    face.frames (100, 30.0);
    EXPECT_FALSE (saveAndCompare (face, "lcd-dim", lcd, resting));
    EXPECT_FALSE (saveAndCompare (face, "meters-at-rest", meters, resting));
}

TEST (ReviewPictures, ADraggedPlateWithItsShadow)
{
    FaceHarness face;
    const auto resting = face.snapshot();
    auto& handle = face.editor->plate (driveSection).getHandle();
    const auto grip = face.editor->getLocalPoint (&handle, handle.getLocalBounds().getCentre().toFloat());

    // Held 60 px down, below the filters plate, which has begun to make room.
    face.press (grip);

    for (int step = 1; step <= 6; ++step)
        face.move (grip.translated (0.0f, 10.0f * (float) step));

    face.frames (2);
    EXPECT_TRUE (
        saveAndCompare (face, "plate-dragged", areaOf (face, { 0.0f, 190.0f, 634.0f, 200.0f }, 0.0f), resting));
    face.release (grip.translated (0.0f, 60.0f));
}
