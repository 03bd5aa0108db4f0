#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace tinrack
{
// What a render did over time, for the plot: the file cut into a fixed number
// of slices, each with the range of the input and output samples and the mean
// of the compressor's and the gate's gain readings of the blocks that touch
// it. Its size does not grow with the file's length or the block size.
class PlotTimeline
{
public:
    struct Slice
    {
        juce::Range<float> input, output;
        double compGainDb = 0.0, gateGainDb = 0.0; // means of the readings, zero or negative
        int readings = 0;                          // none: the slice was not reached
    };

    PlotTimeline (juce::int64 totalSamples, double sampleRate, int slices);

    // A block as it enters the processor.
    void addInput (const juce::AudioBuffer<float>& block, juce::int64 position, int numSamples);

    // The same block processed, with the meter feed's readings after it.
    void addOutput (const juce::AudioBuffer<float>& block, juce::int64 position, int numSamples, float compGainDb,
                    float gateGainDb);

    const std::vector<Slice>& slices() const { return sliceList; }
    double seconds() const { return (double) totalSamples / sampleRate; }

private:
    // Calls visit (slice, start, count) for each run of the block's samples that falls in one slice.
    template <typename Visit>
    void forEachSlice (juce::int64 position, int numSamples, Visit&& visit);
    static juce::Range<float> widened (juce::Range<float> range, const juce::AudioBuffer<float>& block, int start,
                                       int count);

    juce::int64 totalSamples;
    double sampleRate;
    std::vector<Slice> sliceList;
};
} // namespace tinrack
