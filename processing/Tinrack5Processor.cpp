/*
 * Connects the host to the parameter tree and to one value kept outside it, the auto-match level
 * in dB. Saving writes the tree as XML with that level as an attribute on its root. Restoring
 * leaves the level in pendingAutoMatchDb and raises autoMatchPending, and the next processBlock
 * that has samples moves it into liveAutoMatchDb. Until then the pending level is the one that
 * counts, so saving reads whichever of the two is current.
 */
#include "Tinrack5Processor.h"

#include "ProductInfo.h"

#include <cmath>

// The position here is the index into rawValues, so the two move together. The order follows the
// fields of StripSettings, with four EQ frequencies and then four gains, whereas ParameterIds::all
// alternates them.
const std::array<const char*, Tinrack5Processor::numRawValues> Tinrack5Processor::rawValueIds {
    "input",       "fader",       "order",       "drive_in",    "drive",       "drive_stage", "filt_in",
    "hpf",         "lpf",         "gate_in",     "gate_thr",    "gate_range",  "gate_att",    "gate_hold",
    "gate_rel",    "eq_in",       "eq_lf_freq",  "eq_lmf_freq", "eq_hmf_freq", "eq_hf_freq",  "eq_lf_gain",
    "eq_lmf_gain", "eq_hmf_gain", "eq_hf_gain",  "eq_lf_bell",  "eq_hf_bell",  "comp_in",     "comp_thr",
    "comp_ratio",  "comp_att",    "comp_rel",    "comp_makeup", "comp_auto"
};

namespace
{
const juce::Identifier autoMatchAttribute { "autoMatchDb" };
// This tag and the two names below must match what AudioProcessorValueTreeState uses for its own
// children, or replaceState would not recognise the children added on restoring.
const juce::Identifier paramTag { "PARAM" };
const juce::Identifier idAttribute { "id" };
const juce::Identifier valueAttribute { "value" };
} // namespace

Tinrack5Processor::Tinrack5Processor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "STATE", createParameterLayout())
{
    // The pointers are looked up once and stay valid as long as `parameters` lives. An unknown
    // identifier gives null, which the assertion catches in debug builds.
    for (size_t i = 0; i < rawValues.size(); ++i)
    {
        rawValues[i] = parameters.getRawParameterValue (rawValueIds[i]);
        jassert (rawValues[i] != nullptr);
    }
}

Tinrack5Processor::~Tinrack5Processor() = default;

const juce::String Tinrack5Processor::getName() const { return ProductInfo::name; }

void Tinrack5Processor::prepareToPlay (double, int) {}

void Tinrack5Processor::releaseResources() {}

void Tinrack5Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // An empty block returns before the pending level is taken, so that level waits for the next
    // block with samples.
    if (buffer.getNumChannels() == 0 || buffer.getNumSamples() == 0)
        return;

    // Reading and clearing the flag in one step takes each restored level once. The acquire pairs
    // with the release in setStateInformation, so the relaxed load below sees the level stored
    // before the flag.
    if (autoMatchPending.exchange (false, std::memory_order_acq_rel))
    {
        const auto level = pendingAutoMatchDb.load (std::memory_order_relaxed);

        // Tested before limiting because NaN would pass through jlimit. A non-finite level leaves
        // the live one as it was; 25 becomes 18.
        if (std::isfinite (level))
            liveAutoMatchDb.store (juce::jlimit (-18.0f, 18.0f, level), std::memory_order_relaxed);
    }

    meters.blockCount.fetch_add (1, std::memory_order_release);
}

double Tinrack5Processor::getTailLengthSeconds() const { return 0.0; }
bool Tinrack5Processor::acceptsMidi() const { return false; }
bool Tinrack5Processor::producesMidi() const { return false; }
bool Tinrack5Processor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* Tinrack5Processor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool Tinrack5Processor::hasEditor() const { return true; }

int Tinrack5Processor::getNumPrograms() { return 1; }
int Tinrack5Processor::getCurrentProgram() { return 0; }
void Tinrack5Processor::setCurrentProgram (int) {}
const juce::String Tinrack5Processor::getProgramName (int) { return {}; }
void Tinrack5Processor::changeProgramName (int, const juce::String&) {}

// A host may restore and save again without running a block in between; the live level would then
// still be the one from before the restore.
float Tinrack5Processor::savedAutoMatchDb() const noexcept
{
    return autoMatchPending.load (std::memory_order_acquire) ? pendingAutoMatchDb.load (std::memory_order_relaxed)
                                                             : liveAutoMatchDb.load (std::memory_order_relaxed);
}

void Tinrack5Processor::getStateInformation (juce::MemoryBlock& destination)
{
    const auto state = parameters.copyState();

    if (const auto xml = state.createXml())
    {
        xml->setAttribute (autoMatchAttribute, (double) savedAutoMatchDb());
        copyXmlToBinary (*xml, destination);
    }
}

void Tinrack5Processor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    // Data that does not parse, or whose root has another type, changes nothing.
    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    if (xml->hasAttribute (autoMatchAttribute.toString()))
    {
        // The level goes in before the flag: the other way round, the audio thread could take the
        // flag and read the previous level.
        pendingAutoMatchDb.store ((float) xml->getDoubleAttribute (autoMatchAttribute), std::memory_order_relaxed);
        autoMatchPending.store (true, std::memory_order_release);
    }

    // A parameter the saved state does not mention keeps its present value, so
    // it gets a child holding that value before the tree replaces the state.
    auto tree = juce::ValueTree::fromXml (*xml);

    for (auto* parameter : getParameters())
    {
        const auto* withId = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (withId == nullptr || tree.getChildWithProperty (idAttribute, withId->paramID).isValid())
            continue;

        juce::ValueTree child (paramTag);
        child.setProperty (idAttribute, withId->paramID, nullptr);
        // getValue is normalised to 0..1 but the tree holds the parameter's own units, such as dB,
        // hence the conversion.
        child.setProperty (valueAttribute, withId->convertFrom0to1 (withId->getValue()), nullptr);
        tree.appendChild (child, nullptr);
    }

    parameters.replaceState (tree);
}

bool Tinrack5Processor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    // With the test above, only mono to mono and stereo to stereo remain; mono in with stereo out
    // is refused.
    return layouts.getMainInputChannelSet() == out;
}
