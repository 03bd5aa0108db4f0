#include "FiltersSection.h"

#include "ControlGrid.h"
#include "CpuPaths.h"

#include <cmath>

namespace tinrack
{
FiltersSection::FiltersSection() noexcept
{
    // Until settings arrive, each filter stands at the working end of its range.
    highPassUnit.logFrequency.jumpTo (std::log (highPassOffBelow));
    lowPassUnit.logFrequency.jumpTo (std::log (lowPassOffAbove));
    prepare (48000.0);
}

void FiltersSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    fitGrid = FitGrid (sampleRate);
    rampTicks = std::max (1, (int) std::ceil (0.04 * sampleRate / controlPeriod));
    fade.prepare (sampleRate);
    highPassUnit.isHighPass = true;
    lowPassUnit.isHighPass = false;

    for (auto* unit : { &highPassUnit, &lowPassUnit })
    {
        unit->unitFade.prepare (sampleRate);
        unit->unitFade.value = 0.0;
        unit->clearStates();
    }
}

void FiltersSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    const auto highOn = settings.hpf >= highPassOffBelow;
    const auto lowOn = settings.lpf <= lowPassOffAbove;
    const auto wasIdle = fade.isIdle();
    fade.on = settings.filtIn && (highOn || lowOn);

    const auto snap = force || wasIdle;
    highPassUnit.set (highOn, std::clamp (settings.hpf, highPassOffBelow, infoOf (Param::hpf).maximum), snap, rampTicks,
                      fitGrid);
    lowPassUnit.set (lowOn, std::clamp (settings.lpf, infoOf (Param::lpf).minimum, lowPassOffAbove), snap, rampTicks,
                     fitGrid);

    // Switching the section in, each filter jumps to its state: the section's
    // own fade does the fading in.
    if (snap)
    {
        highPassUnit.unitFade.settle();
        lowPassUnit.unitFade.settle();
    }
}

void FiltersSection::settle() noexcept
{
    fade.settle();

    for (auto* unit : { &highPassUnit, &lowPassUnit })
    {
        unit->unitFade.settle();
        unit->logFrequency.snap();
        unit->design (fitGrid);
    }
}

void FiltersSection::PassFilter::set (bool on, double frequency, bool snap, int rampTicks, const FitGrid& grid) noexcept
{
    const auto wasIdle = unitFade.isIdle();
    unitFade.on = on;

    // Switched off, the filter fades out with the frequency and memories it has.
    if (! on)
        return;

    logFrequency.setTarget (logOfFrequency.of (frequency, [] (double f) { return std::log (f); }), rampTicks);

    if (wasIdle || snap)
    {
        logFrequency.snap();
        clearStates();
    }

    design (grid);
}

void FiltersSection::PassFilter::design (const FitGrid& grid) noexcept
{
    // The design is a pure function of the frequency: skip it when nothing changed.
    if (logFrequency.current == designedLogFrequency && grid.sampleRate == designedSampleRate)
        return;

    const auto frequency = std::exp (logFrequency.current);
    coefficients = toSvf (isHighPass ? highPassDesign (frequency, grid.sampleRate) : lowPassDesign (frequency, grid));
    designedLogFrequency = logFrequency.current;
    designedSampleRate = grid.sampleRate;
}

void FiltersSection::PassFilter::clearStates() noexcept
{
    leftState = {};
    rightState = {};
}

void FiltersSection::controlTick() noexcept
{
    // Also while a filter fades out, so that it finishes its glide.
    for (auto* unit : { &highPassUnit, &lowPassUnit })
    {
        if (unit->logFrequency.isGliding())
        {
            unit->logFrequency.advance();
            unit->design (fitGrid);
        }
    }
}

void FiltersSection::run (double* left, double* right, int numSamples, int phase) noexcept
{
    forEachControlSpan (
        numSamples, phase, [this] { controlTick(); },
        [this, left, right] (int start, int count)
        { processSpan (left + start, right != nullptr ? right + start : nullptr, count); });

    for (auto* unit : { &highPassUnit, &lowPassUnit })
        if (unit->unitFade.isIdle())
            unit->clearStates();

    if (fade.isIdle())
    {
        for (auto* unit : { &highPassUnit, &lowPassUnit })
        {
            unit->clearStates();
            unit->unitFade.value = 0.0;
        }
    }
}

void FiltersSection::processSpan (double* left, double* right, int count) noexcept
{
    onPathInUse ([&] (auto path) { processSpanOn<decltype (path)> (left, right, count); });
}
} // namespace tinrack
