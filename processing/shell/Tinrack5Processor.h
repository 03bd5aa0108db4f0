#pragma once

#include "processing/engine/MeterFeed.h"
#include "processing/engine/ParameterTable.h"
#include "processing/engine/StripEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

namespace tinrack
{
class Tinrack5Processor : public juce::AudioProcessor
{
public:
    // What opens the processor's editor. The plug-in's entry points hand in the
    // face; the processor knows nothing above itself, and one made without a
    // factory (the renderer, the tools, most tests) has no editor.
    using EditorFactory = std::function<juce::AudioProcessorEditor*(Tinrack5Processor&)>;

    explicit Tinrack5Processor (EditorFactory editorFactory = {});
    ~Tinrack5Processor() override;

    // The parameter layout of the table (tinrack::createParameterLayout).
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The make-up level that a save would store: a restored level the audio
    // thread has not yet taken over, otherwise the live one.
    float savedAutoMatchDb() const noexcept;

    // Every parameter's raw value, read once by the reading rules.
    StripSettings readSettings() const noexcept;

    juce::AudioProcessorValueTreeState parameters;

    const MeterFeed& meterFeed() const noexcept { return meters; }

    // A parameter's raw value in its own units, as the audio thread reads it.
    float rawValue (Param parameter) const noexcept
    {
        return rawValues[(size_t) parameter]->load (std::memory_order_relaxed);
    }
    float liveAutoMatch() const noexcept { return liveAutoMatchDb.load (std::memory_order_relaxed); }

private:
    MeterFeed meters;
    std::atomic<float> liveAutoMatchDb { 0.0f };
    std::atomic<float> pendingAutoMatchDb { 0.0f };
    std::atomic<bool> autoMatchPending { false };
    std::array<std::atomic<float>*, numParameters> rawValues {}; // in table order, indexed by Param
    const EditorFactory makeEditor;
    StripEngine engine;
    float outputMeanSquare = 0.0f; // the VU's running value, kept between blocks

    void publishMeters (const juce::AudioBuffer<float>& buffer) noexcept;
    static void holdValueInRange (juce::ValueTree& tree, const juce::RangedAudioParameter& parameter);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tinrack5Processor)
};
} // namespace tinrack
