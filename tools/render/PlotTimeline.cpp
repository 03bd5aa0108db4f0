/*
 * Condenses a render into a fixed list of slices as its blocks go by. forEachSlice cuts a block at
 * the slice borders, and addInput and addOutput update the slice under each piece, so blocks may
 * be longer or shorter than a slice.
 */
#include "PlotTimeline.h"

namespace tinrack
{
// The total is at least 1 because forEachSlice divides by it.
PlotTimeline::PlotTimeline (juce::int64 total, double rate, int slices)
    : totalSamples (std::max<juce::int64> (1, total))
    , sampleRate (rate)
    , sliceList ((size_t) slices)
{
}

template <typename Visit>
void PlotTimeline::forEachSlice (juce::int64 position, int numSamples, Visit&& visit)
{
    const auto slices = (juce::int64) sliceList.size();

    for (int start = 0; start < numSamples;)
    {
        const auto sample = position + start;
        const auto index = juce::jlimit<juce::int64> (0, slices - 1, sample * slices / totalSamples);
        // Rounded up to match the rounding down of index: with 1000 samples in 3 slices, slice 1
        // starts at 1002 / 3 = 334, the first sample for which sample * 3 / 1000 gives 1.
        const auto nextSliceStarts = ((index + 1) * totalSamples + slices - 1) / slices;
        // At least 1, so that the loop moves on even past the last slice.
        const auto count = (int) juce::jlimit<juce::int64> (1, numSamples - start, nextSliceStarts - sample);
        visit (sliceList[(size_t) index], start, count);
        start += count;
    }
}

juce::Range<float> PlotTimeline::widened (juce::Range<float> range, const juce::AudioBuffer<float>& block, int start,
                                          int count)
{
    // A slice's range starts as 0 to 0, so the union contains zero even where the samples do not.
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        range = range.getUnionWith (
            juce::FloatVectorOperations::findMinAndMax (block.getReadPointer (channel, start), count));

    return range;
}

void PlotTimeline::addInput (const juce::AudioBuffer<float>& block, juce::int64 position, int numSamples)
{
    forEachSlice (position, numSamples,
                  [&] (Slice& slice, int start, int count)
                  { slice.input = widened (slice.input, block, start, count); });
}

void PlotTimeline::addOutput (const juce::AudioBuffer<float>& block, juce::int64 position, int numSamples,
                              float compGainDb, float gateGainDb)
{
    forEachSlice (position, numSamples,
                  [&] (Slice& slice, int start, int count)
                  {
                      slice.output = widened (slice.output, block, start, count);
                      ++slice.readings;
                      // A running mean, which needs readings raised first: -4 dB and then -8 dB
                      // give -4, then -4 + (-4 / 2) = -6.
                      slice.compGainDb += (compGainDb - slice.compGainDb) / slice.readings;
                      slice.gateGainDb += (gateGainDb - slice.gateGainDb) / slice.readings;
                  });
}
} // namespace tinrack
