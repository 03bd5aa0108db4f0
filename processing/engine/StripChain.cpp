/*
 * Hands each call on to the five sections. Set-up calls visit them in a fixed sequence, while run
 * follows the chosen order, each section working in place on what the one before it left in the
 * buffers.
 */
#include "StripChain.h"

#include <algorithm>

namespace tinrack
{
void StripChain::prepare (double sampleRate) noexcept
{
    drive.prepare (sampleRate);
    filters.prepare (sampleRate);
    gate.prepare (sampleRate);
    eq.prepare (sampleRate);
    comp.prepare (sampleRate);
}

void StripChain::applySettings (const StripSettings& settings, bool force) noexcept
{
    drive.applySettings (settings, force);
    filters.applySettings (settings, force);
    gate.applySettings (settings, force);
    eq.applySettings (settings, force);
    comp.applySettings (settings, force);
}

void StripChain::settle() noexcept
{
    drive.settle();
    filters.settle();
    gate.settle();
    eq.settle();
    comp.settle();
}

// When this is false, run touches no sample; StripEngine relies on that to change the order
// without a crossfade.
bool StripChain::isActive() const noexcept
{
    return drive.isActive() || filters.isActive() || gate.isActive() || eq.isActive() || comp.isActive();
}

void StripChain::setOrder (int newIndex) noexcept
{
    // Clamped before the unchecked table lookup, so -1 selects order 0. The change is abrupt,
    // which is why StripEngine crossfades between two chains.
    index = std::clamp (newIndex, 0, numOrders - 1);
    sections = orderTable[(size_t) index];
}

void StripChain::run (double* left, double* right, int numSamples, int phase) noexcept
{
    // The section is taken by reference so that its own state advances, not a copy's.
    const auto runIfActive = [=] (auto& section)
    {
        if (section.isActive())
            section.run (left, right, numSamples, phase);
    };

    for (const auto section : sections)
    {
        switch (section)
        {
            case driveSection:
                runIfActive (drive);
                break;
            case filtersSection:
                runIfActive (filters);
                break;
            case gateSection:
                runIfActive (gate);
                break;
            case eqSection:
                runIfActive (eq);
                break;
            case compSection:
                runIfActive (comp);
                break;
            default:
                break;
        }
    }
}
} // namespace tinrack
