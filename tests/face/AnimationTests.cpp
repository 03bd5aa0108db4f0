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
} // namespace

TEST (Alien, ABlinkCloses50MsStaysShut50MsAndOpens75Ms)
{
    juce::Random random { 7 };
    AlienIdle alien;
    alien.start (4, random);

    const auto runs = watchAlien (alien, random, 12000);
    const auto firstBlink = std::find_if (runs.begin(), runs.end(), [] (const FrameRun& r) { return r.frame == 1; });
    ASSERT_NE (firstBlink, runs.end());

    const std::vector<FrameRun> expected {
        { 1, 17 }, { 2, 17 }, { 3, 17 }, { 4, 50 }, { 3, 25 }, { 2, 25 }, { 1, 25 }
    };
    ASSERT_GE (runs.end() - firstBlink, (long) expected.size() + 1);

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (firstBlink[(long) i].frame, expected[i].frame) << i;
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

    while (alien.shownFrame() == 0 && ++guard < 1000)
        alien.advance (frameSeconds, random);

    ASSERT_GE (alien.shownFrame(), 1) << "a blink starts within the first seconds";
    ASSERT_LE (alien.shownFrame(), blinkFrames) << "and it is a blink, not a glance";

    std::vector<int> shown;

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
    auto sinceGlance = -1;

    for (const auto& run : runs)
    {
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

    for (size_t i = 0; i + 1 < glances.size(); i += 2)
        EXPECT_NE (glances[i], glances[i + 1]) << "pair " << i / 2;
}

TEST (Alien, WithoutBlinkArtItStillGlances)
{
    juce::Random random { 3 };
    AlienIdle alien;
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
    EXPECT_EQ (face.editor->getAnimator().getTimerInterval(), 16);

    // A second click while it runs does not start it again.
    face.frames (15);
    face.click (lid);
    face.frames (18); // 1.1 s after the first click, it has finished
    EXPECT_FALSE (drive.isLogoRunning());

    face.click (lid);
    EXPECT_TRUE (drive.isLogoRunning()) << "a click after it ends plays it again";

    // A click on the plate away from the logo does nothing.
    face.frames (40);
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
        sparked = sparked || face.editor->getSparkAlpha() > 0.0f;
    }

    EXPECT_EQ (drive.lampLevel (0), 1.0f) << "scorch";
    EXPECT_GT (drive.lampLevel (5), 0.2f) << "jewel";
    EXPECT_TRUE (sparked);
    EXPECT_TRUE (face.editor->isBusy());

    face.setValue (Param::driveIn, 0.0f);
    face.frame();
    EXPECT_EQ (drive.lampLevel (0), 0.0f);
    EXPECT_EQ (drive.lampLevel (5), 0.0f);
    EXPECT_EQ (face.editor->getSparkAlpha(), 0.0f);

    face.frames (24); // the VU needle falls back to rest
    EXPECT_FALSE (face.editor->isBusy());
    face.editor->updateAnimatorRate();
    EXPECT_LE (face.editor->getAnimator().getTimerInterval(), 250) << "back at idle";
}
