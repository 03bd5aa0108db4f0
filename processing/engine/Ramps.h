#pragma once

#include <algorithm>

namespace tinrack
{
// A value that glides linearly to its target in a given number of steps and
// lands on the target exactly.
struct LinearRamp
{
    double current = 0.0;
    double target = 0.0;
    double step = 0.0;
    int remaining = 0;

    // A new target starts a fresh glide from where the value stands; the same
    // target again leaves a running glide alone. Lengths below 1 jump.
    void setTarget (double newTarget, int length) noexcept
    {
        if (newTarget == target)
            return;

        target = newTarget;

        if (length >= 1)
        {
            remaining = length;
            step = (target - current) / length;
        }
        else
        {
            current = target;
            remaining = 0;
        }
    }

    void advance() noexcept
    {
        if (remaining <= 0)
            return;

        --remaining;
        current = remaining == 0 ? target : current + step;
    }

    void snap() noexcept
    {
        current = target;
        remaining = 0;
    }

    // Current and target both become the value, with no glide.
    void jumpTo (double value) noexcept
    {
        current = target = value;
        remaining = 0;
    }

    bool isGliding() const noexcept { return remaining > 0; }
};

// The linear switch fade of a section, or of a unit inside one, over
// fadeSeconds. A fade that is off and has reached 0 is idle: its section is
// not run at all.
struct SectionFade
{
    static constexpr double fadeSeconds = 0.01;

    double value = 0.0;
    double step = 1.0 / (fadeSeconds * 48000.0);
    bool on = false;

    void prepare (double sampleRate) noexcept { step = 1.0 / std::max (1.0, fadeSeconds * sampleRate); }

    void advance() noexcept
    {
        if (on && value < 1.0)
            value = std::min (value + step, 1.0);
        else if (! on && value > 0.0)
            value = std::max (value - step, 0.0);
    }

    void settle() noexcept { value = on ? 1.0 : 0.0; }

    bool isIdle() const noexcept { return ! on && value == 0.0; }
    bool isActive() const noexcept { return ! isIdle(); }

    // On and all the way in: advancing changes nothing and mix gives the
    // processed sample, so a span can leave the fade out altogether.
    bool isFullyIn() const noexcept { return on && value == 1.0; }

    // The sample that leaves a faded section: the processed sample once fully
    // in, otherwise the input blended towards it.
    double mix (double input, double processed) const noexcept
    {
        return value == 1.0 ? processed : input + (processed - input) * value;
    }
};
} // namespace tinrack
