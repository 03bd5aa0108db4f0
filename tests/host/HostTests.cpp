// What a host sees of the built plug-in bundles, loaded through JUCE's VST3
// and LV2 hosting exactly as a DAW would load them.

#include "../../processing/engine/ParameterTable.h"
#include "../shell/BusLayoutCases.h"
#include "HostFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tinrack
{
namespace
{
// Our 33 parameters, plus the host bypass that the plug-in wrappers add.
void expectOurParametersInOrder (juce::AudioPluginInstance& instance)
{
    const auto& parameters = instance.getParameters();
    ASSERT_EQ (parameters.size(), numParameters + 1);

    for (const auto& row : parameterTable)
        EXPECT_EQ (parameters[(int) indexOf (row.param)]->getName (64), juce::String (row.name)) << row.id;

    EXPECT_EQ (parameters.getLast()->getName (64), "Bypass");
}

void prepare (juce::AudioPluginInstance& instance)
{
    instance.setRateAndBufferSizeDetails (48000.0, 256);
    instance.prepareToPlay (48000.0, 256);
}

// A stereo sine through a prepared plug-in; returns the largest difference
// between what went in and what came out.
float runThrough (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    float largest = 0.0f;

    for (int block = 0; block < 8; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (channel, i, 0.5f * std::sin (0.05f * (float) (block * 256 + i) + (float) channel));

        juce::AudioBuffer<float> input (buffer);
        instance.processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 256; ++i)
                largest = std::max (largest, std::abs (buffer.getSample (channel, i) - input.getSample (channel, i)));
    }

    return largest;
}

float passThroughError (juce::AudioPluginInstance& instance)
{
    prepare (instance);
    const auto largest = runThrough (instance);
    instance.releaseResources();
    return largest;
}

TEST (Vst3Host, SeesTheIdentityAndTheParameters)
{
    const auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    EXPECT_EQ (description.name, "Tinrack 5");
    EXPECT_EQ (description.manufacturerName, "Fernbrake Audio");
    EXPECT_EQ (description.version, "0.1.3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());

    expectOurParametersInOrder (*instance);
}

TEST (Vst3Host, DefaultTextsAndTypedValues)
{
    const auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);

    const struct
    {
        const char* name;
        const char* text;
    } defaults[] = {
        { "Input Gain", "0.0 dB" },  { "High-pass", "Off" },
        { "Low-pass", "Off" },       { "Comp Ratio", "4:1" },
        { "Fader", "0.0 dB" },       { "Drive Stage", "1" },
        { "Gate Attack", "0.5 ms" }, { "Order", "Drive > Filters > Gate > EQ > Comp" },
    };

    for (const auto& d : defaults)
    {
        if (auto* parameter = parameterNamed (*instance, d.name))
        {
            EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 64), d.text) << d.name;
        }
    }

    auto* order = parameterNamed (*instance, "Order");
    ASSERT_NE (order, nullptr);
    const auto typed = order->getValueForText ("comp>eq>gate>filters>drive");
    EXPECT_FLOAT_EQ (typed, 1.0f) << "order 119 of 0..119";
    order->setValueNotifyingHost (typed);
    EXPECT_EQ (order->getCurrentValueAsText(), "Comp > EQ > Gate > Filters > Drive");

    auto* ratio = parameterNamed (*instance, "Comp Ratio");
    ASSERT_NE (ratio, nullptr);
    ratio->setValueNotifyingHost (ratio->getValueForText ("2.5:1"));
    EXPECT_EQ (ratio->getCurrentValueAsText(), "2.5:1");
}

TEST (Vst3Host, LayoutsLatencyAndPassThrough)
{
    const auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);

    // A VST3 host switches a bus off without asking the plug-in, so only the
    // layouts with every bus on are questions here.
    for (const auto& layout : busLayoutCases)
    {
        if (! switchesABusOff (layout))
        {
            EXPECT_EQ (instance->checkBusesLayoutSupported (busesOf (layout)), layout.accepted) << describe (layout);
        }
    }

    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (instance->setBusesLayout (stereo));

    EXPECT_EQ (passThroughError (*instance), 0.0f) << "defaults pass audio unchanged";
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);

    // Every section in: the sound changes, stays finite and the latency stays 0.
    for (const auto* name : { "Drive In", "Filters In", "Gate In", "EQ In", "Comp In", "Comp Auto Makeup" })
    {
        auto* parameter = parameterNamed (*instance, name);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (1.0f);
    }

    for (const auto& [name, text] : { std::pair { "Drive", "40" }, std::pair { "High-pass", "120" },
                                      std::pair { "EQ High Gain", "+6" }, std::pair { "Order", "119" } })
    {
        auto* parameter = parameterNamed (*instance, name);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
    }

    const auto change = passThroughError (*instance);
    EXPECT_GT (change, 0.01f);
    EXPECT_TRUE (std::isfinite (change));
    EXPECT_EQ (instance->getLatencySamples(), 0);
}

// The LV2's parameters are its control ports, which the host lists in port
// order: the table's, and the host's bypass on the port designated for it.
TEST (Lv2Host, SeesTheParametersAndPassesAudio)
{
    const auto instance = loadLv2();
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (instance->getName(), "Tinrack 5");
    expectOurParametersInOrder (*instance);

    EXPECT_EQ (instance->getTotalNumInputChannels(), 2);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (passThroughError (*instance), 0.0f);
    EXPECT_EQ (instance->getLatencySamples(), 0);
}

// A state saved from one instance gives another every value of the first;
// the host then shows the restored order as orderText. Each side is prepared
// first and processes a few blocks after a change, as in a playing host: an
// LV2 host hands a parameter's new value to the plug-in's port when it runs
// (JUCE's LV2 host makes a new instance from the ports in prepareToPlay).
void expectStateRoundTrip (std::unique_ptr<juce::AudioPluginInstance> (*load)(), const juce::String& orderText)
{
    const auto source = load();
    const auto target = load();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);
    prepare (*source);
    prepare (*target);

    const struct
    {
        const char* name;
        float position;
    } changes[] = { { "Input Gain", 0.25f }, { "Drive Stage", 0.5f },  { "Comp In", 1.0f },
                    { "Low-pass", 0.4f },    { "Gate Attack", 0.25f }, { "Order", 60.0f / 119.0f } };

    for (const auto& change : changes)
    {
        auto* parameter = parameterNamed (*source, change.name);
        ASSERT_NE (parameter, nullptr);
        parameter->setValueNotifyingHost (change.position);
    }

    runThrough (*source);
    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    target->setStateInformation (state.getData(), (int) state.getSize());
    runThrough (*target);

    for (const auto& change : changes)
    {
        const auto* parameter = parameterNamed (*target, change.name);
        ASSERT_NE (parameter, nullptr);
        EXPECT_NEAR (parameter->getValue(), change.position, 1e-6f) << change.name;
    }

    for (const auto& row : parameterTable)
    {
        const auto* restored = parameterNamed (*target, row.name);
        const auto* saved = parameterNamed (*source, row.name);
        ASSERT_NE (restored, nullptr);
        ASSERT_NE (saved, nullptr);
        EXPECT_FLOAT_EQ (restored->getValue(), saved->getValue()) << row.name;
    }

    const auto* order = parameterNamed (*target, "Order");
    ASSERT_NE (order, nullptr);
    EXPECT_EQ (order->getCurrentValueAsText(), orderText);
}

TEST (Vst3Host, StateRoundTrip) { expectStateRoundTrip (loadVst3, "Gate > EQ > Drive > Filters > Comp"); }

// JUCE's LV2 host shows an integer port as its number.
TEST (Lv2Host, StateRoundTrip) { expectStateRoundTrip (loadLv2, "60"); }
} // namespace
} // namespace tinrack
