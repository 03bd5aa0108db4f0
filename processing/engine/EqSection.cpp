/*
 * Turns the strip's EQ settings into four filters in series whose coefficients follow gliding
 * frequencies and gains. New settings set ramp targets, or jump to them when the section is idle
 * or the change is forced. Control ticks then advance the ramps and redesign the sets in use, and
 * the audio spans run on the coefficients left by the last tick. Each band holds two coefficient
 * sets, so a shelf/bell change can fade between them. Designs are gathered in a batch that must be
 * carried out before the next span, because a set is marked as designed when it is requested.
 */
#include "EqSection.h"

#include "ControlGrid.h"
#include "CpuPaths.h"

#include <cmath>
#include <type_traits>

namespace tinrack
{
namespace
{
struct BandParameters
{
    Param frequency, gain;
};

constexpr std::array<BandParameters, EqSection::numBands> bandParameters { {
    { Param::eqLfFreq, Param::eqLfGain },
    { Param::eqLmfFreq, Param::eqLmfGain },
    { Param::eqHmfFreq, Param::eqHmfGain },
    { Param::eqHfFreq, Param::eqHfGain },
} };
} // namespace

FilterShape eqBandShape (int band, bool switchedToBell) noexcept
{
    if (switchedToBell || (band != 0 && band != EqSection::numBands - 1))
        return FilterShape::bell;

    return band == 0 ? FilterShape::lowShelf : FilterShape::highShelf;
}

bool eqBandSwitchedToBell (const StripSettings& settings, int band) noexcept
{
    return (band == 0 && settings.eqLfBell) || (band == EqSection::numBands - 1 && settings.eqHfBell);
}

double eqBandQ (FilterShape shape, double gainDb) noexcept
{
    return shape == FilterShape::bell ? EqSection::bellQ (gainDb) : butterworthQ;
}

EqSection::EqSection() noexcept { prepare (48000.0); }

// The sign is ignored, so a cut gets the quality of the boost it must invert: +7.5 and -7.5 dB
// both give 0.4 + 1.6 * 0.5 = 1.2. Beyond 15 dB it stays at 2.0.
double EqSection::bellQ (double gainDb) noexcept { return 0.4 + 1.6 * std::min (std::abs (gainDb), 15.0) / 15.0; }

void EqSection::EqBand::clear() noexcept
{
    states = {};
    previousSet = currentSet;
    setCrossfade = 1.0;
}

void EqSection::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    fitGrid = FitGrid (sampleRate);
    // Counted in control ticks, not samples: at 48 kHz, 1920 samples over a period of 32 make 60
    // ticks.
    rampTicks = std::max (1, (int) std::ceil (0.04 * sampleRate / controlPeriod));
    fade.prepare (sampleRate);
    setCrossfadeStep = 1.0 / std::max (0.02 * sampleRate, 1.0);

    // For the outer bands the set index doubles as the switch: 0 is the shelf, 1 the bell. The
    // inner bands stay on set 1.
    for (const auto k : { 0, 3 })
    {
        auto& outer = bands[(size_t) k];
        outer.shapes[0] = eqBandShape (k, false);
        outer.switchable = true;
        outer.currentSet = outer.previousSet = 0;
    }

    for (auto& band : bands)
        band.clear();
}

void EqSection::DesignBatch::add (const MatchedDesignRequest& request, SvfCoefficients& into) noexcept
{
    requests[count] = request;
    destinations[count++] = &into;
}

void EqSection::DesignBatch::design (const FitGrid& grid) noexcept
{
    // Most ticks and settings changes design nothing.
    if (count == 0)
        return;

    std::array<BiquadCoefficients, maxCount> designs;
    matchedDesigns (requests.data(), count, grid, designs.data());

    for (size_t i = 0; i < count; ++i)
        *destinations[i] = toSvf (designs[i]);

    count = 0;
}

void EqSection::applySettings (const StripSettings& settings, bool force) noexcept
{
    // Read before fade.on changes below, so it tells whether the section was idle under the old
    // settings.
    const auto wasIdle = fade.isIdle();
    DesignBatch batch;
    const auto snap = force || wasIdle;
    const auto allFlat =
        std::all_of (settings.eqGain.begin(), settings.eqGain.end(), [] (double g) { return g == 0.0; });
    fade.on = settings.eqIn && ! allFlat;

    for (size_t k = 0; k < bands.size(); ++k)
    {
        auto& band = bands[k];
        const auto& parameters = bandParameters[k];
        band.logFrequency.setTarget (band.logOfFrequency.of (clampToRange (parameters.frequency, settings.eqFreq[k]),
                                                             [] (double f) { return std::log (f); }),
                                     rampTicks);
        band.gainDb.setTarget (clampToRange (parameters.gain, settings.eqGain[k]), rampTicks);

        if (band.switchable)
        {
            const auto wanted = eqBandSwitchedToBell (settings, (int) k) ? 1 : 0;

            if (wanted != band.currentSet)
            {
                if (snap)
                {
                    band.currentSet = band.previousSet = wanted;
                    band.setCrossfade = 1.0;
                }
                else if (band.setCrossfade >= 1.0)
                {
                    // The outgoing set keeps its memories while it fades out; the incoming one
                    // starts from zeroed memories, as its old ones belong to earlier audio.
                    band.previousSet = band.currentSet;
                    band.currentSet = wanted;
                    band.setCrossfade = 0.0;
                    band.states[(size_t) wanted] = {};
                }
                // Otherwise a change is still fading: a later block takes this one up.
            }
        }

        // Has to follow the new targets and precede the design, so that the coefficients are made
        // for the final values.
        if (snap)
        {
            band.logFrequency.snap();
            band.gainDb.snap();
        }

        designSetsInUse (band, batch);
    }

    batch.design (fitGrid);
}

void EqSection::settle() noexcept
{
    fade.settle();
    DesignBatch batch;

    for (auto& band : bands)
    {
        band.logFrequency.snap();
        band.gainDb.snap();
        band.setCrossfade = 1.0;
        band.previousSet = band.currentSet;
        bandDesign (band, band.currentSet, batch);
    }

    batch.design (fitGrid);
}

void EqSection::bandDesign (EqBand& band, int set, DesignBatch& batch) noexcept
{
    // Shape is not compared because each set keeps its own. The stored rate starts at 0, so a
    // set's first request is always designed, and a new rate makes both sets stale.
    auto& designed = band.designedFor[(size_t) set];

    // A pure function of frequency, gain and shape: skip it when nothing changed.
    if (designed.logFrequency == band.logFrequency.current && designed.gainDb == band.gainDb.current
        && designed.sampleRate == sampleRate)
        return;

    designed = { band.logFrequency.current, band.gainDb.current, sampleRate };
    const auto gain = band.gainDb.current;

    // A flat band needs no fit: its set is reset here and takes no place in the batch.
    if (gain == 0.0)
    {
        band.sets[(size_t) set] = SvfCoefficients {};
        return;
    }

    const auto shape = band.shapes[(size_t) set];
    const auto q = eqBandQ (shape, gain);
    batch.add ({ shape, std::exp (band.logFrequency.current), q, gain }, band.sets[(size_t) set]);
}

void EqSection::designSetsInUse (EqBand& band, DesignBatch& batch) noexcept
{
    bandDesign (band, band.currentSet, batch);

    if (band.setCrossfade < 1.0)
        bandDesign (band, band.previousSet, batch);
}

void EqSection::controlTick() noexcept
{
    // The bands that glide together are designed together.
    DesignBatch batch;

    for (auto& band : bands)
    {
        // Read before advancing: the tick that lands on the target ends the glide, yet its values
        // still need a design.
        const auto gliding = band.logFrequency.isGliding() || band.gainDb.isGliding();
        band.logFrequency.advance();
        band.gainDb.advance();

        if (gliding)
            designSetsInUse (band, batch);
    }

    batch.design (fitGrid);
}

void EqSection::run (double* left, double* right, int numSamples, int phase) noexcept
{
    forEachControlSpan (
        numSamples, phase, [this] { controlTick(); },
        [this, left, right] (int start, int count)
        { processSpan (left + start, right != nullptr ? right + start : nullptr, count); });

    // A flat, settled band drops its memories, so that a later boost starts from zero and not from
    // old audio. The exact test against 1.0 works because the crossfade is clamped there.
    for (auto& band : bands)
        if (band.gainDb.current == 0.0 && ! band.gainDb.isGliding() && band.setCrossfade == 1.0)
            band.states = {};

    if (fade.isIdle())
        for (auto& band : bands)
            band.clear();
}

void EqSection::processSpan (double* left, double* right, int count) noexcept
{
    onPathInUse ([&] (auto path) { processSpanOn<decltype (path)> (left, right, count); });
}
} // namespace tinrack
