#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace tinrack
{
// The main bus layouts a host may ask for, and whether the plug-in takes each:
// mono in and mono out, or stereo in and stereo out, nothing else. A missing
// set is a bus that is not there at all.
struct BusLayoutCase
{
    std::optional<juce::AudioChannelSet> in, out;
    bool accepted;
};

inline const BusLayoutCase busLayoutCases[] = {
    { juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true },
    { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true },
    { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false },
    { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false },
    { juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic(), false },
    { juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false },
    { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled(), false },
    { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo(), false },
    { juce::AudioChannelSet::disabled(), juce::AudioChannelSet::disabled(), false },
    { juce::AudioChannelSet::stereo(), std::nullopt, false },
};

inline juce::AudioProcessor::BusesLayout busesOf (const BusLayoutCase& layout)
{
    juce::AudioProcessor::BusesLayout buses;

    if (layout.in.has_value())
        buses.inputBuses.add (*layout.in);

    if (layout.out.has_value())
        buses.outputBuses.add (*layout.out);

    return buses;
}

inline bool switchesABusOff (const BusLayoutCase& layout)
{
    return layout.in == juce::AudioChannelSet::disabled() || layout.out == juce::AudioChannelSet::disabled();
}

inline juce::String describe (const BusLayoutCase& layout)
{
    const auto name = [] (const std::optional<juce::AudioChannelSet>& set)
    { return set.has_value() ? set->getDescription() : juce::String ("no bus"); };

    return name (layout.in) + " -> " + name (layout.out);
}
} // namespace tinrack
