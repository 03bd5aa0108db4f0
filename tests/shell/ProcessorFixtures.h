#pragma once

#include "processing/shell/Tinrack5Processor.h"

#include <gtest/gtest.h>

#include <limits>

namespace tinrack
{
// Reads and writes parameters by identifier in their own units, the way the
// host and the face reach them.

// The parameter, or null when there is none: assert on it before using it.
inline juce::RangedAudioParameter* parameterOf (Tinrack5Processor& processor, const juce::String& id)
{
    return processor.parameters.getParameter (id);
}

// The raw value; a missing parameter fails the test and reads as NaN, which
// fails every comparison after it.
inline float valueOf (Tinrack5Processor& processor, const juce::String& id)
{
    const auto* raw = processor.parameters.getRawParameterValue (id);
    EXPECT_NE (raw, nullptr) << id;
    return raw != nullptr ? raw->load() : std::numeric_limits<float>::quiet_NaN();
}

inline void setValue (Tinrack5Processor& processor, const juce::String& id, float value)
{
    auto* parameter = parameterOf (processor, id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Gives the processor mono or stereo buses and prepares it, as a host does
// before it plays.
inline bool prepareAs (Tinrack5Processor& processor, int channels, double sampleRate, int blockSize)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
        return false;

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    return true;
}

inline juce::MemoryBlock stateOf (Tinrack5Processor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restore (Tinrack5Processor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// A state block in the saved layout around an arbitrary text.
inline juce::MemoryBlock stateBlock (const juce::String& text)
{
    juce::MemoryBlock block;

    {
        juce::MemoryOutputStream out (block, false);
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
    }

    return block;
}
} // namespace tinrack
