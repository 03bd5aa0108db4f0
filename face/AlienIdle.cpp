#include "AlienIdle.h"

namespace tinrack
{
namespace
{
constexpr float glanceFadeSeconds = 0.025f;

float sine (double seconds, double period, double phase)
{
    return std::sin (2.0f * juce::MathConstants<float>::pi * (float) seconds / (float) period + (float) phase);
}
} // namespace

void AlienIdle::start (int blinkFrames, juce::Random& random)
{
    blinkFrameCount = blinkFrames;
    blinkCountdown = 3.0f + 3.0f * random.nextFloat();
    glanceCountdown = 5.0f + 5.0f * random.nextFloat();
}

void AlienIdle::startGlance (juce::Random& random)
{
    // Two glances in a row come from one shuffled pair: one left, one right.
    if (glanceBag.empty())
    {
        glanceBag = { firstGlanceFrame(), firstGlanceFrame() + 1 };

        for (auto i = (int) glanceBag.size() - 1; i >= 1; --i)
            std::swap (glanceBag[(size_t) i], glanceBag[(size_t) random.nextInt (i + 1)]);
    }

    const auto frame = glanceBag.back();
    glanceBag.pop_back();
    sequence = { { frame, 0.85f + 0.39999998f * random.nextFloat() } };
    glanceCountdown = 5.0f + 5.0f * random.nextFloat();
    blinkCountdown = juce::jmax (blinkCountdown, 1.0f); // no blink right after a glance
}

void AlienIdle::startBlink (juce::Random& random)
{
    // The lid closes through the frames in 50 ms, stays shut 50 ms and opens
    // again in 75 ms.
    const auto n = blinkFrameCount;
    sequence.clear();

    for (int i = 1; i <= n - 1; ++i)
        sequence.push_back ({ i, 0.05f / (float) juce::jmax (n - 1, 1) });

    if (n > 0)
        sequence.push_back ({ n, 0.05f });

    for (int i = n - 1; i >= 1; --i)
        sequence.push_back ({ i, 0.075f / (float) juce::jmax (n - 1, 1) });

    blinkCountdown = 3.0f + 3.0f * random.nextFloat();
}

bool AlienIdle::advance (float dt, juce::Random& random)
{
    if (sequence.empty())
    {
        // The countdowns run only while the alien rests; a glance wins over a blink.
        blinkCountdown -= dt;
        glanceCountdown -= dt;

        if (glanceCountdown <= 0.0f)
            startGlance (random);
        else if (blinkCountdown <= 0.0f)
            startBlink (random);

        position = 0;
        timeLeft = sequence.empty() ? 0.0f : sequence.front().duration;
    }

    if (! sequence.empty())
    {
        // Steps shorter than a frame are passed through within the frame.
        timeLeft -= dt;

        while (! sequence.empty() && timeLeft <= 0.0f)
        {
            if (++position < sequence.size())
                timeLeft += sequence[position].duration;
            else
                sequence.clear();
        }
    }

    const auto current = sequence.empty() ? 0 : sequence[position].frame;
    auto repaint = false;

    if (current != shown)
    {
        previous = shown;

        if (current < firstGlanceFrame() && shown < firstGlanceFrame())
        {
            fade = 1.0f;
            repaint = true;
        }
        else
        {
            fade = 0.0f;
        }

        shown = current;
    }

    if (fade < 1.0f)
    {
        fade = juce::jmin (1.0f, fade + dt / glanceFadeSeconds);
        repaint = true;
    }

    return repaint;
}

float leftFeelerAngle (double seconds) { return 1.5f * sine (seconds, 2.9, 0.7) + 4.3f * sine (seconds, 5.3, 0.0); }

float rightFeelerAngle (double seconds) { return 4.3f * sine (seconds, 6.1, 2.1) + 1.5f * sine (seconds, 3.4, 4.0); }

double feelerLeavesBand (size_t feeler, double from, double until, float low, float high)
{
    // The fastest each sway can turn, in degrees a second (its sines' amplitudes
    // times their angular rates), with a little room for rounding.
    constexpr auto twoPi = 2.0 * juce::MathConstants<double>::pi;
    const auto maxRate = 1.001 * twoPi * (feeler == 0 ? 1.5 / 2.9 + 4.3 / 5.3 : 4.3 / 6.1 + 1.5 / 3.4);
    const auto angleAt = feeler == 0 ? leftFeelerAngle : rightFeelerAngle;

    // Steps no longer than the time the sway needs to reach the nearer edge
    // at its fastest, so the first time outside is never stepped over.
    for (auto t = from; t < until;)
    {
        const auto angle = (double) angleAt (t);

        if (angle < (double) low || angle > (double) high)
            return t;

        t += juce::jmax (juce::jmin (angle - (double) low, (double) high - angle) / maxRate, 0.0005);
    }

    return until;
}

} // namespace tinrack
