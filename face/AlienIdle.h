#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace tinrack
{
// The alien on top of the rack: it blinks every 3 to 6 seconds and glances
// left or right every 5 to 10 seconds, at random. Frames are numbered as the
// face lists them: 0 resting, 1..N the blink frames, then the left and the
// right glance. Blinks cut from frame to frame; glances fade in and out over
// 25 ms.
class AlienIdle
{
public:
    // The countdowns to the first blink and the first glance.
    void start (int blinkFrames, juce::Random& random);

    // One frame of dt seconds; true when the alien must be repainted.
    bool advance (float dt, juce::Random& random);

    bool isPlaying() const noexcept { return ! sequence.empty(); }

    // While it rests: how long until it next blinks or glances (0 while it moves).
    float secondsToNextMove() const noexcept
    {
        return isPlaying() ? 0.0f : juce::jmax (0.0f, juce::jmin (blinkCountdown, glanceCountdown));
    }
    int shownFrame() const noexcept { return shown; }
    int previousFrame() const noexcept { return previous; }
    float crossfade() const noexcept { return fade; }
    int firstGlanceFrame() const noexcept { return blinkFrameCount + 1; }

private:
    struct Step
    {
        int frame;
        float duration; // seconds
    };

    void startGlance (juce::Random& random);
    void startBlink (juce::Random& random);

    int blinkFrameCount = 0;
    std::vector<Step> sequence;
    size_t position = 0;
    float timeLeft = 0.0f;
    float blinkCountdown = 0.0f;
    float glanceCountdown = 0.0f;
    std::vector<int> glanceBag;
    int shown = 0;
    int previous = 0;
    float fade = 1.0f;
};

// The feelers' sway in degrees (positive clockwise) at a running time in
// seconds: two slow sines of unrelated periods each, which never visibly repeat.
float leftFeelerAngle (double seconds);
float rightFeelerAngle (double seconds);

// The first time after `from` at which a feeler's sway (0 left, 1 right)
// leaves the band of angles from `low` to `high`, never early and at most
// half a millisecond late; `until` if it stays inside until then.
double feelerLeavesBand (size_t feeler, double from, double until, float low, float high);

} // namespace tinrack
