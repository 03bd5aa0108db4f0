#include "GateSection.h"
#include "Vectors.h"

#include <algorithm>
#include <cmath>

namespace tinrack
{
// No vectors: the gate follows its level sample by sample, but the loop is
// compiled with each path's instructions all the same.
template <typename Path>
void GateSection::runOn (double* left, double* right, int numSamples) noexcept
{
    // The detector, the gain and the settings live in locals over the block,
    // out of reach of the output's stores, which could otherwise alias them.
    auto blockFade = fade;
    auto blockLevel = level, blockDisplayLevel = displayLevel, blockGain = gain;
    auto blockHoldCounter = holdCounter;
    auto blockOpen = open;
    const auto levelDecay = levelRelease, displayDecay = displayRelease;
    const auto opening = openThreshold, closing = closeThreshold, floor = floorGain;
    const auto attack = attackStep, release = releaseFactor;
    const auto hold = holdSamples;

    for (int i = 0; i < numSamples; ++i)
    {
        blockFade.advance();

        const auto x = left[i];
        const auto xR = right != nullptr ? right[i] : 0.0;
        const auto peak = std::max (std::abs (x), std::abs (xR));

        // Written as selects of values computed either way, so that the
        // compiler need not branch on the audio.
        const auto decayed = blockLevel * levelDecay, displayDecayed = blockDisplayLevel * displayDecay;
        blockLevel = peak > blockLevel ? peak : decayed;
        blockDisplayLevel = peak > blockDisplayLevel ? peak : displayDecayed;

        if (blockLevel >= opening)
        {
            blockOpen = true;
            blockHoldCounter = hold;
        }
        else if (blockOpen && blockLevel >= closing)
        {
            blockHoldCounter = hold;
        }
        else if (blockOpen && blockHoldCounter > 0)
        {
            --blockHoldCounter;
        }
        else
        {
            blockOpen = false;
        }

        blockGain = blockOpen ? std::min (blockGain + attack, 1.0) : std::max (blockGain * release, floor);

        left[i] = blockFade.mix (x, blockGain * x);

        if (right != nullptr)
            right[i] = blockFade.mix (xR, blockGain * xR);
    }

    fade = blockFade;
    level = blockLevel;
    displayLevel = blockDisplayLevel;
    gain = blockGain;
    holdCounter = blockHoldCounter;
    open = blockOpen;

    if (fade.isIdle())
        clear();
}

template void GateSection::runOn<PathInThisBuild> (double*, double*, int) noexcept;
} // namespace tinrack
