/*
 * Computes the numbers behind the plotted curves, without any drawing. For the response, stagesOf
 * lists the filters and EQ bands that are active, and their decibels are added up at each
 * frequency, once for the digital designs and once for the analog prototypes. The compressor curve
 * comes from the gain computer's own function, so it changes along with the compressor.
 */
#include "StripCurves.h"

#include "processing/engine/CompSection.h"
#include "processing/engine/EqSection.h"
#include "processing/engine/FilterDesign.h"
#include "processing/engine/Maths.h"
#include "processing/engine/ParameterTable.h"

#include <array>
#include <cmath>

namespace tinrack
{
namespace
{
// One second-order stage of the response: its design and its analog prototype.
struct ResponseStage
{
    BiquadCoefficients design;
    FilterShape shape;
    double f0, q, gainDb;
    bool highPass = false;

    // For a high-pass at 100 Hz, f = 50 is looked up at 100 * 100 / 50 = 200 Hz on the low-pass,
    // an octave beyond the corner on either side. f must be above 0. The factor is 10 and not 20
    // because the target is taken as a squared magnitude.
    double analogDb (double f) const
    {
        // The high-pass is the low-pass prototype mirrored about f0 (f -> f0^2 / f).
        const auto at = highPass ? f0 * f0 / f : f;
        return 10.0 * std::log10 (analogTarget (shape, f0, q, prototypeGainFactor (gainDb), at));
    }
};

std::vector<ResponseStage> stagesOf (const StripSettings& s, double fs)
{
    std::vector<ResponseStage> stages;

    if (s.filtIn && s.hpf >= highPassOffBelow)
        stages.push_back ({ highPassDesign (s.hpf, fs), FilterShape::lowPass, s.hpf, butterworthQ, 0.0, true });

    if (s.filtIn && s.lpf <= lowPassOffAbove)
        stages.push_back ({ lowPassDesign (s.lpf, fs), FilterShape::lowPass, s.lpf, butterworthQ, 0.0 });

    if (! s.eqIn)
        return stages;

    for (int band = 0; band < EqSection::numBands; ++band)
    {
        const auto gain = s.eqGain[(size_t) band];

        // A band at exactly 0 dB is flat, so leaving it out changes nothing in the sum.
        if (gain == 0.0)
            continue;

        const auto shape = eqBandShape (band, eqBandSwitchedToBell (s, band));
        const auto f0 = s.eqFreq[(size_t) band];
        const auto q = eqBandQ (shape, gain);
        stages.push_back ({ matchedDesign (shape, f0, q, gain, fs), shape, f0, q, gain });
    }

    return stages;
}
} // namespace

std::vector<ResponsePoint> filterAndEqResponse (const StripSettings& settings, double sampleRate,
                                                const std::vector<double>& frequencies)
{
    const auto stages = stagesOf (settings, sampleRate);
    std::vector<ResponsePoint> response;

    for (const auto f : frequencies)
    {
        ResponsePoint point { f, 0.0, 0.0 };

        for (const auto& stage : stages)
        {
            // Stages in series multiply their gains, which in decibels is a sum: +6 and -2 dB make
            // +4 dB. With no stage active both values stay at 0.
            point.stripDb += magnitudeDb (stage.design, f, sampleRate);
            point.analogDb += stage.analogDb (f);
        }

        response.push_back (point);
    }

    return response;
}

std::vector<TransferPoint> compressorStaticCurve (const StripSettings& settings,
                                                  const std::vector<double>& inputLevelsDb)
{
    // Values outside the parameters' ranges are brought to the nearest limit before the curve is
    // computed.
    const auto thresholdDb = clampToRange (Param::compThr, settings.compThr);
    const auto ratio = clampToRange (Param::compRatio, settings.compRatio);
    std::vector<TransferPoint> curve;

    // The gain is added to the input level: -10 dB in with a gain of -6 dB gives a point at -16
    // dB.
    for (const auto inputDb : inputLevelsDb)
        curve.push_back ({ inputDb, inputDb + compressorGainDb (inputDb, thresholdDb, ratio) });

    return curve;
}
} // namespace tinrack
