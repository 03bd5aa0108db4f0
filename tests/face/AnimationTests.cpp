#include "FaceFixtures.h"

#include "face/AlienIdle.h"
#include "face/LogoMotion.h"

using namespace tinrack;

namespace
{
// The alien's shown frame, millisecond by millisecond, as runs of equal frames.
struct FrameRun
{
    int frame;
    int milliseconds;
};

std::vector<FrameRun> watchAlien (AlienIdle& alien, juce::Random& random, int milliseconds)
{
    std::vector<FrameRun> runs;

    for (int ms = 0; ms < milliseconds; ++ms)
    {
        alien.advance (0.001f, random);

        if (runs.empty() || runs.back().frame != alien.shownFrame())
            runs.push_back ({ alien.shownFrame(), 0 });

        ++runs.back().milliseconds;
    }

    return runs;
}

// The face's art without the alien's blink and glance frames, so that the
// alien keeps still, and without the feelers when asked.
dk::ArtSource stillAlienArt (bool withFeelers)
{
    std::set<std::string> leftOut;
    juce::StringArray stems { "alienBlink1", "alienBlink2",     "alienBlink3",
                              "alienBlink4", "alienGlanceLeft", "alienGlanceRight" };

    if (! withFeelers)
        stems.addArray ({ "feelerL", "feelerR" });

    for (const auto& stem : stems)
        for (const auto* density : { "1x", "2x", "3x" })
            leftOut.insert ((stem + density + "_png").toStdString());

    return faceArtWithout (leftOut);
}

// Where a feeler is seen: the angle, in degrees clockwise from straight up
// about its pivot, of the centre of the pixels in which the face with the
// feelers differs from the face without them.
float seenFeelerAngle (const juce::Image& withFeelers, const juce::Image& without, juce::Point<float> pivot)
{
    double weight = 0.0, sumX = 0.0, sumY = 0.0;

    for (int y = 0; y < withFeelers.getHeight(); ++y)
        for (int x = 0; x < withFeelers.getWidth(); ++x)
        {
            const auto a = withFeelers.getPixelAt (x, y);
            const auto b = without.getPixelAt (x, y);
            const auto difference = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                                    + std::abs (a.getBlue() - b.getBlue());
            weight += difference;
            sumX += difference * (x + 0.5);
            sumY += difference * (y + 0.5);
        }

    if (weight <= 0.0)
        return std::numeric_limits<float>::quiet_NaN();

    return (float) juce::radiansToDegrees (std::atan2 (sumX / weight - pivot.x, pivot.y - sumY / weight));
}
} // namespace

TEST (Alien, ABlinkCloses50MsStaysShut50MsAndOpens75Ms)
{
    juce::Random random { 7 };
    AlienIdle alien;
    alien.start (4, random);

    const auto runs = watchAlien (alien, random, 12000);
    const auto firstBlink = std::find_if (runs.begin(), runs.end(), [] (const FrameRun& r) { return r.frame == 1; });
    ASSERT_NE (firstBlink, runs.end());

    // Closing takes 50 ms over three frames, about 16.7 ms each, the shut lid holds for 50 ms, and
    // opening takes 75 ms at 25 ms a frame, 175 ms in all.
    const std::vector<FrameRun> expected {
        { 1, 17 }, { 2, 17 }, { 3, 17 }, { 4, 50 }, { 3, 25 }, { 2, 25 }, { 1, 25 }
    };
    // One run more than the seven expected must exist, because the frame after the blink is read
    // too.
    ASSERT_GE (runs.end() - firstBlink, (long) expected.size() + 1);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (firstBlink[(long) i].frame, expected[i].frame) << i;
        // One millisecond of slack covers thirds of 50 ms that do not fall on whole steps.
        EXPECT_NEAR (firstBlink[(long) i].milliseconds, expected[i].milliseconds, 1) << "frame " << expected[i].frame;
    }

    EXPECT_EQ (firstBlink[(long) expected.size()].frame, 0) << "and rests again";
    EXPECT_EQ (alien.crossfade(), 1.0f) << "blinks cut, they do not fade";
}

TEST (Alien, FramesShorterThanAFrameAreSkippedOver)
{
    juce::Random random { 7 };
    AlienIdle alien;
    alien.start (4, random);
    constexpr auto blinkFrames = 4;
    constexpr auto frameSeconds = 1.0f / 30.0f;

    // One blink at 30 frames a second: the frames the face shows from the
    // first closing frame until the alien rests again.
    auto guard = 0;

    // The guard ends the wait after 1000 frames, about 33 seconds, so a missing blink fails the
    // next check instead of hanging the test.
    while (alien.shownFrame() == 0 && ++guard < 1000)
        alien.advance (frameSeconds, random);

    ASSERT_GE (alien.shownFrame(), 1) << "a blink starts within the first seconds";
    ASSERT_LE (alien.shownFrame(), blinkFrames) << "and it is a blink, not a glance";

    std::vector<int> shown;

    // The limit of 20 frames likewise ends the loop if the alien never rests.
    while (alien.shownFrame() != 0 && shown.size() < 20)
    {
        shown.push_back (alien.shownFrame());
        alien.advance (frameSeconds, random);
    }

    // The blink lasts 175 ms: at 30 frames a second it rests again after at
    // most six frames, so of its seven steps (1 2 3 4 3 2 1) some are passed
    // over, but never the 50 ms of the shut lid.
    EXPECT_EQ (alien.shownFrame(), 0) << "the alien rests again";
    EXPECT_LE (shown.size(), 6u) << "at least one of the seven steps is skipped";
    // The lid stays shut for 50 ms and frames are 33.3 ms apart, so at least one of them must land
    // on it.
    EXPECT_NE (std::find (shown.begin(), shown.end(), blinkFrames), shown.end()) << "the shut lid is shown";
    EXPECT_TRUE (std::all_of (shown.begin(), shown.end(), [] (int f) { return f >= 1 && f <= blinkFrames; }));
}

TEST (Alien, GlancesComeInLeftRightPairsAndNoBlinkFollowsWithinASecond)
{
    juce::Random random { 99 };
    AlienIdle alien;
    alien.start (4, random);
    const auto left = alien.firstGlanceFrame();
    const auto runs = watchAlien (alien, random, 240000);

    std::vector<int> glances;
    // Works as a flag: -1 when no glance is waiting for its rest, 0 from a glance until the next
    // resting run. Only that first rest is held to the one-second minimum; later gaps between
    // blinks are not measured.
    auto sinceGlance = -1;

    for (const auto& run : runs)
    {
        // Glance frames are numbered after the blink frames, so anything from the first glance
        // frame upwards is a look to one side.
        if (run.frame >= left)
        {
            glances.push_back (run.frame);
            EXPECT_TRUE (run.milliseconds >= 850 && run.milliseconds <= 1250) << run.milliseconds;
            sinceGlance = 0;
        }
        else if (run.frame == 0 && sinceGlance >= 0)
        {
            EXPECT_GE (run.milliseconds, 1000) << "rest after a glance";
            sinceGlance = -1;
        }
    }

    ASSERT_GE (glances.size(), 10u);

    // Takes the glances two by two and asks only that the two differ, whichever side comes first.
    // With an odd count the last one has no partner and is left out: eleven glances give five
    // pairs.
    for (size_t i = 0; i + 1 < glances.size(); i += 2)
        EXPECT_NE (glances[i], glances[i + 1]) << "pair " << i / 2;
}

TEST (Alien, WithoutBlinkArtItStillGlances)
{
    juce::Random random { 3 };
    AlienIdle alien;
    // With no blink frames the glances move down to the numbers right after the resting frame 0.
    alien.start (0, random);
    const auto runs = watchAlien (alien, random, 30000);

    // Frames 1 and 2 are now the glances: every look away lasts a glance's time.
    auto glances = 0;

    for (const auto& run : runs)
    {
        if (run.frame == 0)
            continue;

        EXPECT_TRUE (run.frame == 1 || run.frame == 2);
        EXPECT_GE (run.milliseconds, 850);
        ++glances;
    }

    EXPECT_GE (glances, 2);
}

TEST (LogoMotion, EachMachineMovesAndComesBackToRest)
{
    struct Case
    {
        LogoKind kind;
        float moving; // a moment in the middle of the motion
    };

    for (const auto& c : { Case { LogoKind::lid, 0.4f }, Case { LogoKind::arm, 0.6f }, Case { LogoKind::sieve, 0.1f },
                           Case { LogoKind::vice, 0.3f } })
    {
        const auto end = (float) logoDuration (c.kind);
        const juce::Point<float> centre { 100.0f, 100.0f };

        switch (c.kind)
        {
            case LogoKind::lid:
                EXPECT_FALSE (lidMotion (c.moving, centre).isIdentity());
                // Back at rest is measured by how far the motion still shifts the centre point, so
                // a tiny rounding remainder is allowed.
                EXPECT_TRUE (centre.transformedBy (lidMotion (end, centre)).getDistanceFrom (centre) < 0.01f);
                break;
            case LogoKind::arm:
                EXPECT_FLOAT_EQ (armAngle (c.moving), 16.5f);
                EXPECT_NEAR (armAngle (end), 0.0f, 0.01f);
                break;
            case LogoKind::sieve:
                EXPECT_FALSE (sieveMotion (c.moving, centre).isIdentity());
                EXPECT_LT (centre.transformedBy (sieveMotion (end, centre)).getDistanceFrom (centre), 0.2f);
                break;
            // The vice is the one kind left for this branch. It is upright again by 0.95 s and
            // then disappears: still fully opaque at 0.9 s, half gone at 1.1 s and invisible at
            // the end.
            default:
                EXPECT_GT (viceAngle (c.moving), 30.0f);
                EXPECT_NEAR (viceAngle (0.95f), 0.0f, 1e-4f);
                EXPECT_EQ (viceOpacity (0.9f), 1.0f);
                EXPECT_NEAR (viceOpacity (1.1f), 0.5f, 1e-6f);
                EXPECT_EQ (viceOpacity (end), 0.0f);
                break;
        }
    }

    // The figure leaves home, lands on its spot, and is home again at the end.
    const juce::Point<float> home { 95.8f, 574.4f };
    EXPECT_EQ (figureFrame (0.9f, home).current.point, figureLandingSpot);
    EXPECT_EQ (figureFrame (2.3f, home).current.pose, 4);
    EXPECT_EQ (figureFrame (2.3f, home).current.point, home);
    // 45 ms after 0.35 s the figure is midway between two poses: pose 0 is still given as the
    // previous one while the current one has reached half its opacity.
    const auto crossing = figureFrame (0.35f + 0.045f, home);
    EXPECT_EQ (crossing.previous.pose, 0);
    EXPECT_NEAR (crossing.currentAlpha, 0.5f, 1e-4f);
}

TEST (Logos, AClickPlaysTheLogoOnceAtSixtyFramesASecond)
{
    FaceHarness face;
    auto& drive = face.editor->plate (driveSection);
    const auto lid = face.centreOf ("logoHotpotHit");

    face.click (lid);
    EXPECT_TRUE (drive.isLogoRunning());
    face.frame();
    // 16 is 1000 / 60 in whole milliseconds.
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 16);

    // A second click while it runs does not start it again.
    face.frames (15);
    // This click comes 16 frames after the first one and the end is checck after 18 more, so a
    // motion begun again here would have had only those 18 frames to finish.
    face.click (lid);
    face.frames (18); // 1.1 s after the first click, it has finished
    EXPECT_FALSE (drive.isLogoRunning());

    face.click (lid);
    EXPECT_TRUE (drive.isLogoRunning()) << "a click after it ends plays it again";

    // A click on the plate away from the logo does nothing.
    face.frames (40);
    // The 40 frames before this let the replay run out; otherwise the logo would still be running
    // for that reason and the check below would say nothing about this click.
    face.click (face.designPoint (170.0f, 212.0f));
    EXPECT_FALSE (drive.isLogoRunning());
}

TEST (StageThree, BurnsWithTheDriveInAndLeavesNothingBehind)
{
    FaceHarness face;
    auto& drive = face.editor->plate (driveSection);
    face.setValue (Param::driveStage, 2.0f);
    face.frame();
    EXPECT_EQ (drive.lampLevel (0), 0.0f) << "stage 3 with the drive out shows nothing";

    face.setValue (Param::driveIn, 1.0f);
    auto sparked = false;

    for (int i = 0; i < 60; ++i)
    {
        face.frame();
        sparked = sparked || face.editor->getStageThree().sparkAlpha() > 0.0f;
    }

    EXPECT_EQ (drive.lampLevel (0), 1.0f) << "scorch";
    EXPECT_GT (drive.lampLevel (5), 0.2f) << "jewel";
    EXPECT_TRUE (sparked);
    EXPECT_TRUE (face.editor->isBusy());

    face.setValue (Param::driveIn, 0.0f);
    face.frame();
    EXPECT_EQ (drive.lampLevel (0), 0.0f);
    EXPECT_EQ (drive.lampLevel (5), 0.0f);
    EXPECT_EQ (face.editor->getStageThree().sparkAlpha(), 0.0f);

    face.frames (24); // the VU needle falls back to rest
    EXPECT_FALSE (face.editor->isBusy());
    face.editor->updateAnimatorRate();
    EXPECT_LE (face.editor->getAnimator().getTimerInterval(), 250) << "back at idle";
}

TEST (Feelers, EachSwaysUpToAboutSixDegreesEitherWayAndComesBack)
{
    for (const auto& sway : { leftFeelerAngle, rightFeelerAngle })
    {
        auto lowest = 0.0f, highest = 0.0f, largestStep = 0.0f;
        auto crossings = 0;
        auto previous = sway (0.0);

        // Ten minutes at 30 frames a second.
        for (int frame = 1; frame <= 18000; ++frame)
        {
            const auto angle = sway (frame / 30.0);
            lowest = std::min (lowest, angle);
            highest = std::max (highest, angle);
            largestStep = std::max (largestStep, std::abs (angle - previous));
            crossings += (angle < 0.0f) != (previous < 0.0f) ? 1 : 0;
            previous = angle;
        }

        EXPECT_LE (highest, 5.8f);
        EXPECT_GE (lowest, -5.8f);
        EXPECT_GT (highest, 5.0f);
        EXPECT_LT (lowest, -5.0f);
        EXPECT_GT (crossings, 150) << "back and forth through the middle";
        EXPECT_LT (largestStep, 0.3f) << "degrees in one frame: a smooth sway, never a jump";
    }

    EXPECT_NE (leftFeelerAngle (10.0), rightFeelerAngle (10.0)) << "the two sway apart";
}

TEST (Feelers, TheFaceShowsThemSwayingBackAndForth)
{
    // At twice the design size, the top of the face where the feelers are.
    const auto region = [] (FaceHarness& face, const char* feeler)
    {
        return face.editor->designToEditor (face.editor->faceRect (feeler).expanded (3.0f, 1.0f))
            .getSmallestIntegerContainer();
    };
    const auto picture = [] (FaceHarness& face, juce::Rectangle<int> area)
    { return face.editor->createComponentSnapshot (area, true, 1.0f); };

    std::array<juce::Image, 2> bare;
    {
        FaceHarness face { stillAlienArt (false) };
        ASSERT_EQ (face.editor->getSkin().find ("feelerL"), nullptr);
        face.editor->setSize (2 * 634, 2 * 840);
        face.frames (3);
        bare = { picture (face, region (face, "feelerL")), picture (face, region (face, "feelerR")) };
    }

    FaceHarness face { stillAlienArt (true) };
    ASSERT_EQ (face.editor->getSkin().find ("alienBlink1"), nullptr) << "the alien keeps still";
    ASSERT_NE (face.editor->getSkin().find ("feelerL"), nullptr);
    face.editor->setSize (2 * 634, 2 * 840);
    const std::array<const char*, 2> names { "feelerL", "feelerR" };

    for (size_t feeler = 0; feeler < names.size(); ++feeler)
    {
        SCOPED_TRACE (names[feeler]);
        const auto area = region (face, names[feeler]);
        const auto pivot =
            face.editor->designToEditor (face.editor->faceRect (juce::String (names[feeler]) + "Pivot")).getPosition()
            - area.getPosition().toFloat();
        std::vector<float> seen;
        auto changedPictures = 0;
        auto last = picture (face, area);

        // Thirty seconds, looked at every half second.
        for (int look = 0; look < 60; ++look)
        {
            face.frames (5, 100.0);
            const auto now = picture (face, area);
            seen.push_back (seenFeelerAngle (now, bare[feeler], pivot));
            changedPictures += differingPixels (now, last).isEmpty() ? 0 : 1;
            last = now;
        }

        // Left and right of their leaning rest the feelers sway over about
        // eleven degrees in thirty seconds, at most twelve.
        const auto [lowest, highest] = std::minmax_element (seen.begin(), seen.end());
        EXPECT_GT (*highest - *lowest, 8.0f);
        EXPECT_LT (*highest - *lowest, 13.0f);
        EXPECT_GT (changedPictures, 40) << "half a second apart the picture mostly differs";

        // The direction of the sway reverses, again and again; looks between
        // which the feeler stayed put do not count.
        auto turns = 0;
        auto direction = 0.0f;

        for (size_t i = 1; i < seen.size(); ++i)
        {
            const auto step = seen[i] - seen[i - 1];

            if (step == 0.0f)
                continue;

            turns += step * direction < 0.0f ? 1 : 0;
            direction = step;
        }

        EXPECT_GE (turns, 6) << "it comes back";
    }
}

TEST (Logos, EachLeavesItsPlateExactlyAtRestWhenItEnds)
{
    struct Case
    {
        int section;
        const char* hit;
    };

    // At the logos' own 60 frames a second, and at the slowest frames the
    // clock takes, whose last frame of the motion comes well before its end.
    for (const auto frameMs : { 1000.0 / 60.0, 100.0 })
        for (const auto& c : { Case { driveSection, "logoHotpotHit" }, Case { filtersSection, "logoSieveHit" },
                               Case { gateSection, "logoTollHit" }, Case { eqSection, "logoTiltHit" },
                               Case { compSection, "logoViceHit" } })
        {
            SCOPED_TRACE (juce::String (c.hit) + " at " + juce::String (frameMs) + " ms a frame");
            FaceHarness face;
            auto& plate = face.editor->plate (c.section);
            const auto resting = face.shownPicture();
            const auto area = plate.getBounds();

            face.click (face.centreOf (c.hit));
            ASSERT_TRUE (plate.isLogoRunning());
            auto moved = false;

            for (int frame = 0; frame < 200 && plate.isLogoRunning(); ++frame)
            {
                face.frame (frameMs);
                const auto shown = face.shownPicture(); // every frame, as the window shows them
                moved = moved || ! differingPixelsIn (shown, resting, area).isEmpty();
            }

            ASSERT_FALSE (plate.isLogoRunning());
            EXPECT_TRUE (moved);
            EXPECT_TRUE (differingPixelsIn (face.shownPicture(), resting, area).isEmpty()) << "on the screen";
            EXPECT_TRUE (differingPixelsIn (face.snapshot(), resting, area).isEmpty()) << "painted afresh";
        }
}

namespace
{
// What stage 3 draws over the face now: the pixels in which the face with it
// differs from the face without it (the lamps stay as the last frame set them).
juce::RectangleList<int> stageThreePixels (FaceHarness& face)
{
    const auto with = face.snapshot();
    face.setValue (Param::driveIn, 0.0f);
    const auto without = face.snapshot();
    face.setValue (Param::driveIn, 1.0f);
    return differingPixelsIn (with, without, with.getBounds());
}

void runFramesUntilSparks (FaceHarness& face)
{
    for (int i = 0; i < 200 && face.editor->getStageThree().sparkAlpha() <= 0.0f; ++i)
        face.frame();
}
} // namespace

TEST (StageThree, TheSmokeAndSparksFollowTheDrivePlateWhileItIsDragged)
{
    FaceHarness face;
    face.shownPicture();
    const auto& effects = face.editor->getStageThree();
    auto& drive = face.editor->plate (driveSection);
    face.setValue (Param::driveStage, 2.0f);
    face.setValue (Param::driveIn, 1.0f);
    runFramesUntilSparks (face);
    ASSERT_GT (effects.sparkAlpha(), 0.0f);

    const auto inEditor = [&] (juce::Rectangle<float> design)
    { return face.editor->designToEditor (design).getSmallestIntegerContainer(); };
    const auto smoke = inEditor (effects.smokeArea());
    const auto sparks = inEditor (effects.sparksArea());
    const auto restingTop = drive.getY();

    const auto atRest = stageThreePixels (face);
    EXPECT_TRUE (atRest.intersects (smoke));
    EXPECT_TRUE (atRest.intersects (sparks));

    // Held 160 px lower, below the gate, clear of where it was.
    const auto grip =
        face.editor->getLocalPoint (&drive.getHandle(), drive.getHandle().getLocalBounds().getCentre().toFloat());
    face.press (grip);

    for (int step = 1; step <= 8; ++step)
        face.move (grip.translated (0.0f, 20.0f * (float) step));

    const auto shift = drive.getY() - restingTop;
    ASSERT_EQ (shift, 160);
    const auto dragged = stageThreePixels (face);
    EXPECT_TRUE (dragged.intersects (smoke.translated (0, shift))) << "the smoke";
    EXPECT_TRUE (dragged.intersects (sparks.translated (0, shift))) << "the sparks";

    for (const auto& pixel : dragged)
        EXPECT_TRUE (smoke.translated (0, shift).contains (pixel) || sparks.translated (0, shift).contains (pixel))
            << "left behind at " << pixel.toString();

    // They go on burning while it is held, and once the other plates have made
    // room (which repaints much of the bay), leave nothing on the screen where
    // they were.
    face.frames (30);
    face.shownPicture();
    face.frame();
    runFramesUntilSparks (face);
    ASSERT_GT (effects.sparkAlpha(), 0.0f);
    const auto shown = face.shownPicture();
    EXPECT_TRUE (differingPixelsIn (shown, face.snapshot(), shown.getBounds()).isEmpty());
    EXPECT_TRUE (stageThreePixels (face).intersects (sparks.translated (0, shift)));

    face.release (grip.translated (0.0f, 160.0f));
}
