/*
 * Connects the host to the strip engine. For each block the parameters' atomics are gathered into
 * one settings object, the engine works on the buffer in place, and the gain and level readings
 * are then published for other threads. prepareToPlay has to run first, as it gives the engine its
 * rate and channel mode. The learned make-up level is no parameter: it is saved as an extra
 * attribute of the state, and a restored one waits in an atomic behind a flag until the audio
 * thread takes it over.
 */
#include "Tinrack5Processor.h"

#include "Parameters.h"
#include "ProductInfo.h"
#include "SavedState.h"
#include "processing/engine/Maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tinrack
{
namespace
{
const juce::Identifier autoMatchAttribute { "autoMatchDb" };
const juce::Identifier paramTag { "PARAM" };
const juce::Identifier idAttribute { "id" };
const juce::Identifier valueAttribute { "value" };
} // namespace

Tinrack5Processor::Tinrack5Processor (EditorFactory editorFactory)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "STATE", createParameterLayout())
    , makeEditor (std::move (editorFactory))
{
    // Looking the pointers up once spares the audio thread a search by text ID in each block. The
    // atomics belong to the parameters member.
    for (const auto& row : parameterTable)
    {
        rawValues[indexOf (row.param)] = parameters.getRawParameterValue (row.id);
        jassert (rawValues[indexOf (row.param)] != nullptr);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout Tinrack5Processor::createParameterLayout()
{
    return tinrack::createParameterLayout();
}

Tinrack5Processor::~Tinrack5Processor() = default;

const juce::String Tinrack5Processor::getName() const { return ProductInfo::name; }

void Tinrack5Processor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate, getTotalNumOutputChannels() > 1, readSettings());
}

void Tinrack5Processor::releaseResources() {}

StripSettings Tinrack5Processor::readSettings() const noexcept
{
    StripSettings settings;

    // Each load is atomic by itself, but the set is not: a block may see one of two parameters
    // changed together and get the other a block later.
    for (const auto& row : parameterTable)
        settings.set (row.param, readValue (row, rawValues[indexOf (row.param)]->load (std::memory_order_relaxed)));

    return settings;
}

void Tinrack5Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // A restored level stays pending through an empty block, and publishMeters can divide by the
    // sample count.
    if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0)
        return;

    engine.setSettings (readSettings());

    // The exchange reads and clears the flag in one step, so a restored level is loaded once, and
    // a restore that arrives just afterwards raises the flag again for the next block. Its acquire
    // side makes the level stored before the flag visible here.
    if (autoMatchPending.exchange (false, std::memory_order_acq_rel))
        engine.loadAutoMatchDb (pendingAutoMatchDb.load (std::memory_order_relaxed));

    auto* left = buffer.getWritePointer (0);
    // A null right channel means mono. The engine's own mode is asked as well as the buffer, which
    // may hold more channels than the engine was prepared for.
    auto* right = engine.isStereo() && buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    engine.processBlock (left, right, buffer.getNumSamples());

    publishMeters (buffer);
}

void Tinrack5Processor::publishMeters (const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto& chain = engine.activeChain();
    const auto& comp = chain.comp;
    const auto& gate = chain.gate;

    // Scaled by the section's fade, so the needle moves smoothly as the section switches: -7.5 dB
    // at a fade of 0.5 reads -3.75 dB.
    meters.compGainDb.store (comp.isActive() ? (float) (comp.gainReduction() * comp.fadeValue()) : 0.0f,
                             std::memory_order_relaxed);
    // Stored even while the compressor is inactive, because a save reads this value.
    liveAutoMatchDb.store ((float) comp.autoMatchDb(), std::memory_order_relaxed);

    auto gateGainDb = 0.0;

    if (gate.isActive())
    {
        // The reading fades out as the signal falls from -60 to -80 dBFS, so
        // the needle rests near silence instead of showing the closed floor.
        const auto displayDb = gainToDecibels (std::max (1e-9, gate.displayLevelNow()));
        // At -70 dBFS the weight is 0.5, so a gate gain of -60 dB at full fade reads -30 dB.
        const auto weight = std::clamp ((displayDb + 80.0) / 20.0, 0.0, 1.0);
        gateGainDb = gainToDecibels (std::max (1e-6, gate.currentGain())) * gate.fadeValue() * weight;
    }

    meters.gateGainDb.store ((float) gateGainDb, std::memory_order_relaxed);
    // The release order comes after both gain stores, so a reader that acquires the new count sees
    // gains at least as recent as this block's.
    meters.blockCount.fetch_add (1, std::memory_order_release);

    // A one-pole smoothing of the block's mean square, 10 ms time constant.
    const auto channels = std::min (buffer.getNumChannels(), 2);
    const auto numSamples = buffer.getNumSamples();
    double sum = 0.0;

    for (int channel = 0; channel < channels; ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
            sum += (double) samples[i] * (double) samples[i];
    }

    const auto mean = (float) (sum / ((double) std::max (1, channels) * numSamples));
    // Derived from the block length, so the meter's speed does not depend on the host's block
    // size: 480 samples at 48 kHz are 10 ms and give 1 - 1/e, about 0.63 of the way to the new
    // mean.
    const auto coefficient = 1.0f - std::exp (-(float) numSamples / (0.01f * (float) getSampleRate()));
    outputMeanSquare += coefficient * (mean - outputMeanSquare);

    // The value feeds back into itself, so a single NaN or infinity would otherwise stay for good.
    if (! std::isfinite (outputMeanSquare) || outputMeanSquare < 1e-12f)
        outputMeanSquare = 0.0f;

    meters.outputMeanSquare.store (outputMeanSquare, std::memory_order_relaxed);
}

double Tinrack5Processor::getTailLengthSeconds() const { return 0.0; }
bool Tinrack5Processor::acceptsMidi() const { return false; }
bool Tinrack5Processor::producesMidi() const { return false; }
bool Tinrack5Processor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* Tinrack5Processor::createEditor() { return makeEditor ? makeEditor (*this) : nullptr; }

bool Tinrack5Processor::hasEditor() const { return makeEditor != nullptr; }

int Tinrack5Processor::getNumPrograms() { return 1; }
int Tinrack5Processor::getCurrentProgram() { return 0; }
void Tinrack5Processor::setCurrentProgram (int) {}
const juce::String Tinrack5Processor::getProgramName (int) { return {}; }
void Tinrack5Processor::changeProgramName (int, const juce::String&) {}

float Tinrack5Processor::savedAutoMatchDb() const noexcept
{
    // Until the audio thread takes a restored level over, the live one is still that from before
    // the restore; saving it would lose the level of a session loaded and saved without playing.
    return autoMatchPending.load (std::memory_order_acquire) ? pendingAutoMatchDb.load (std::memory_order_relaxed)
                                                             : liveAutoMatchDb.load (std::memory_order_relaxed);
}

void Tinrack5Processor::getStateInformation (juce::MemoryBlock& destination)
{
    const auto state = parameters.copyState();

    if (const auto xml = state.createXml())
    {
        // A restored tree still carries the attribute it was loaded with as a property, so this
        // replaces the old level with the present one.
        xml->setAttribute (autoMatchAttribute, (double) savedAutoMatchDb());
        copyXmlToBinary (*xml, destination);
    }
}

void Tinrack5Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    // A level that no float holds (not a number, infinite, or beyond) is
    // ignored, so that it can never be saved again.
    if (const auto level = xml->getDoubleAttribute (autoMatchAttribute, std::numeric_limits<double>::infinity());
        std::abs (level) <= std::numeric_limits<float>::max())
    {
        // A missing attribute reads as infinity and fails the same test, so a state without a
        // level leaves the present one alone.
        pendingAutoMatchDb.store ((float) level, std::memory_order_relaxed);
        // Raised after the level is stored, with release order; the other way round the audio
        // thread could take a stale level.
        autoMatchPending.store (true, std::memory_order_release);
    }

    auto tree = juce::ValueTree::fromXml (*xml);

    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            holdValueInRange (tree, *withId);

    parameters.replaceState (tree);
}

// A parameter the saved state does not mention keeps its present value, so
// it gets a child holding that value before the tree replaces the state; so
// does one whose value is not a finite number. A finite value outside the
// parameter's range is held at its end, as the parameter itself would.
void Tinrack5Processor::holdValueInRange (juce::ValueTree& tree, const juce::RangedAudioParameter& parameter)
{
    // getValue is normalised to 0 to 1, while the tree holds values in the parameter's own units.
    const auto current = parameter.convertFrom0to1 (parameter.getValue());
    auto child = tree.getChildWithProperty (idAttribute, parameter.paramID);

    if (! child.isValid())
    {
        child = juce::ValueTree (paramTag);
        child.setProperty (idAttribute, parameter.paramID, nullptr);
        child.setProperty (valueAttribute, current, nullptr);
        tree.appendChild (child, nullptr);
        return;
    }

    if (! child.hasProperty (valueAttribute))
        return;

    const auto value = (double) child.getProperty (valueAttribute);
    const auto& range = parameter.getNormalisableRange();

    // Tested first because NaN compares false with both ends of the range and would pass the check
    // below.
    if (! std::isfinite (value))
        child.setProperty (valueAttribute, current, nullptr);
    else if (value < range.start || value > range.end)
        child.setProperty (valueAttribute, std::clamp (value, (double) range.start, (double) range.end), nullptr);
}

bool Tinrack5Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    // Input and output must match, so only mono to mono and stereo to stereo are accepted.
    return layouts.getMainInputChannelSet() == out;
}
} // namespace tinrack
