#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// What a preset does to a one-second programme played through a processor as a
// host plays it: drum-like hits peaking near -8 dBFS with a quiet floor between
// them, so that gates open and close and compressors work.
constexpr double presetSampleRate = 48000.0;
constexpr int presetBlockSize = 256;

struct PresetRender
{
    bool finite = true;
    float outputPeak = 0.0f;
    float largestChange = 0.0f; // the largest difference between input and output
};

inline float presetProgrammeSample (int channel, int index, double sampleRate)
{
    const auto t = (double) index / sampleRate;
    const auto sinceHit = std::fmod (t, 0.25);
    const auto envelope = std::exp (-sinceHit / 0.06);
    const auto tone = 0.6 * std::sin (2.0 * juce::MathConstants<double>::pi * 80.0 * t)
                      + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 1250.0 * t + channel);
    const auto floor = 0.001 * std::sin (2.0 * juce::MathConstants<double>::pi * 3100.0 * t);
    return (float) (0.45 * envelope * tone + floor);
}

// Prepared once, as a host prepares a plug-in before it plays and not again
// when the user picks a preset.
inline void preparePresetPlayback (juce::AudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (presetSampleRate, presetBlockSize);
    processor.prepareToPlay (presetSampleRate, presetBlockSize);
}

inline PresetRender playPresetProgramme (juce::AudioProcessor& processor)
{
    constexpr auto blockSize = presetBlockSize;
    constexpr auto sampleRate = presetSampleRate;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    PresetRender render;

    for (int block = 0; block < (int) (sampleRate / blockSize); ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, presetProgrammeSample (channel, block * blockSize + i, sampleRate));

        const juce::AudioBuffer<float> input (buffer);
        processor.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto y = buffer.getSample (channel, i);
                render.finite = render.finite && std::isfinite (y);
                render.outputPeak = std::max (render.outputPeak, std::abs (y));
                render.largestChange = std::max (render.largestChange, std::abs (y - input.getSample (channel, i)));
            }
        }
    }

    return render;
}
