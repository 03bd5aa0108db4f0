/*
 * Wraps a parameter tree in a processor whose audio, program and state callbacks do nothing or
 * give fixed answers. An editor binds to the public tree, so the processor must outlive that
 * editor and its attachments.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace dk
{
// A processor that only holds parameters, for an editor to bind to where no
// product's processor is at hand: the library's preview and its tests.
class StandInProcessor : public juce::AudioProcessor
{
public:
    // The layout owns the parameters until it is moved into the tree. The null argument is the
    // undo manager, so parameter changes are not undoable.
    StandInProcessor (const juce::String& processorName, juce::AudioProcessorValueTreeState::ParameterLayout layout)
        : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
        , parameters (*this, nullptr, "STATE", std::move (layout))
        , name (processorName)
    {
    }

    const juce::String getName() const override { return name; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // Some hosts cope badly with a count of zero, so one nameless program is reported.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // Leaves the block untouched, so parameter values do not survive a save and reload.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters;

private:
    const juce::String name;
};

} // namespace dk
