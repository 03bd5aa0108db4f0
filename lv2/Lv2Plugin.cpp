/*
 * Runs the strip as an LV2 plug-in: a table of C entry points turns the host's handle back into a
 * Plugin and forwards the calls to it. Creation takes the URID map and the block length from the
 * host's features, and activate hands rate and length to the processor, so it has to come before
 * run. Each run reads the ports that connectPort stored, applies changed controls, copies input to
 * output, processes there in chunks and writes the meters. The state calls carry a single value
 * beside the ports.
 */
#include "Lv2Plugin.h"

#include "ProductInfo.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tinrack::lv2
{
namespace
{
// Without a block length from the host, chunks of this many samples; a host's
// announced length is held within these bounds, and longer blocks are split.
constexpr int defaultBlockSize = 1024;
constexpr int smallestBlockSize = 16;
constexpr int largestBlockSize = 8192;

// Walks the host's feature array, which ends with a null pointer. Null comes back both for a
// feature that is absent and for one that is present without data, so callers test only the
// result.
template <typename Data>
const Data* featureData (const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, uri) == 0)
            return static_cast<const Data*> ((*feature)->data);

    return nullptr;
}

// The block length the host announces through the options, if any: the
// longest it will give, else the usual one.
int announcedBlockSize (const LV2_Options_Option* options, const LV2_URID_Map& map)
{
    if (options == nullptr)
        return defaultBlockSize;

    // URIDs are numbers the host assigns at run time, so the keys and the type have to be mapped
    // before they can be compared with the options.
    const auto atomInt = map.map (map.handle, LV2_ATOM__Int);
    const auto maximum = map.map (map.handle, LV2_BUF_SIZE__maxBlockLength);
    const auto nominal = map.map (map.handle, LV2_BUF_SIZE__nominalBlockLength);
    int found = 0;

    // An option with key 0 ends the array. A maximum returns at once, while a nominal length is
    // only remembered, since a maximum may still follow it.
    for (auto* option = options; option->key != 0; ++option)
    {
        if (option->type != atomInt || option->size != sizeof (int32_t) || option->value == nullptr)
            continue;

        const auto value = *static_cast<const int32_t*> (option->value);

        if (option->key == maximum)
            return std::clamp (value, smallestBlockSize, largestBlockSize);

        if (option->key == nominal)
            found = value;
    }

    // A nominal length of 256 is used as it is and 8 becomes 16; zero or a negative number counts
    // as not announced and gives 1024.
    return found > 0 ? std::clamp (found, smallestBlockSize, largestBlockSize) : defaultBlockSize;
}

LV2_URID mapped (const LV2_URID_Map& map, const juce::String& uri) { return map.map (map.handle, uri.toRawUTF8()); }
} // namespace

// Without a URID map there is no instance, and the host sees the null as a failed instantiation.
// The map is used only during construction; the instance keeps the resulting URIDs, not the map.
// The caller owns the result and releases it through the descriptor's cleanup entry.
Plugin* Plugin::create (double sampleRate, const LV2_Feature* const* features)
{
    const auto* map = featureData<LV2_URID_Map> (features, LV2_URID__map);

    if (map == nullptr)
        return nullptr;

    const auto* options = featureData<LV2_Options_Option> (features, LV2_OPTIONS__options);
    return new Plugin (sampleRate, announcedBlockSize (options, *map), *map);
}

Plugin::Plugin (double rate, int blockSize, const LV2_URID_Map& map)
    : sampleRate (rate)
    , maximumBlockSize (blockSize)
    , autoMatchKey (mapped (map, juce::String (ProductInfo::lv2Uri) + autoMatchKeySuffix))
    , atomFloat (mapped (map, LV2_ATOM__Float))
    , atomDouble (mapped (map, LV2_ATOM__Double))
{
    for (const auto& row : parameterTable)
    {
        // The same index serves the parameter, its raw value and its port, counted from
        // firstParameterPort. applyChangedControls relies on the three staying aligned.
        const auto index = indexOf (row.param);
        parameters[index] = strip.parameters.getParameter (row.id);
        rawValues[index] = strip.parameters.getRawParameterValue (row.id);
        jassert (parameters[index] != nullptr && rawValues[index] != nullptr);
    }

    // NaN equals nothing, not even itself, so the first run applies each connected control that
    // holds a finite value, whatever that value is.
    appliedValues.fill (std::numeric_limits<float>::quiet_NaN());
}

// Only the pointer is stored; the values are read or written during run. An index past the last
// port is ignored, and a null pointer marks the port as unconnected, which run checks for.
void Plugin::connectPort (std::uint32_t port, void* data) noexcept
{
    if (port < numPorts)
        ports[port] = static_cast<float*> (data);
}

void Plugin::activate()
{
    // prepareToPlay does not itself record the rate and block size that the processor's getters
    // report, so they are set first. maximumBlockSize is also the chunk limit in run, so the
    // processor is not handed more samples than it was prepared for.
    strip.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    strip.prepareToPlay (sampleRate, maximumBlockSize);
}

void Plugin::deactivate() { strip.releaseResources(); }

// The value goes to the parameter object, where the face and the host's
// wrappers read it, and to its raw value, which the processor reads at the
// start of the block. No listener is called here, on the audio thread: the
// host tells an open UI of the change through a port event.
void Plugin::applyChangedControls() noexcept
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        const auto* port = ports[firstParameterPort + i];

        if (port == nullptr)
            continue;

        const auto value = *port;

        // An unchanged port is skipped, so a value set elsewhere, such as by the face, stays until
        // the port itself moves. NaN and infinity are skipped without being recorded.
        if (value == appliedValues[i] || ! std::isfinite (value))
            continue;

        // The port's own value is recorded, not the adjusted one stored below. Otherwise a port
        // resting outside the parameter's range would look changed at every run.
        appliedValues[i] = value;
        auto& parameter = *parameters[i];
        const auto normalised = parameter.convertTo0to1 (value);
        parameter.setValue (normalised);
        // Going to the 0 to 1 scale and back brings the value to one the parameter allows, so the
        // processor does not see an out-of-range port value.
        rawValues[i]->store (parameter.convertFrom0to1 (normalised), std::memory_order_relaxed);
    }
}

void Plugin::run (std::uint32_t numSamples) noexcept
{
    applyChangedControls();

    // Input is copied to output before the bypass is looked at, so a bypassed run passes the dry
    // signal through.
    std::array<float*, numAudioChannels> outputs {};

    for (std::uint32_t channel = 0; channel < numAudioChannels; ++channel)
    {
        const auto* in = ports[firstAudioInput + channel];
        outputs[channel] = ports[firstAudioOutput + channel];

        // The strip works in place; hosts may hand the same buffer for both.
        if (in != nullptr && outputs[channel] != nullptr && in != outputs[channel])
            std::copy (in, in + numSamples, outputs[channel]);
    }

    // An unconnected port counts as enabled; otherwise values below 0.5 bypass.
    const auto* enabled = ports[enabledPort];
    const auto bypassed = enabled != nullptr && *enabled < 0.5f;

    if (! bypassed && outputs[0] != nullptr && outputs[1] != nullptr)
    {
        // With a limit of 1024, a block of 2500 samples is processed as 1024, 1024 and 452. A
        // block of zero samples skips the loop, but controls and meters are still updated.
        for (std::uint32_t done = 0; done < numSamples;)
        {
            const auto length = std::min (numSamples - done, (std::uint32_t) maximumBlockSize);
            float* chunk[] = { outputs[0] + done, outputs[1] + done };
            blockView.setDataToReferTo (chunk, (int) numAudioChannels, (int) length);
            strip.processBlock (blockView, noMidi);
            done += length;
        }
    }

    publishMeters();
}

// Runs at the end of each run, bypassed or not. While bypassed the strip processes nothing, so the
// meters show what its feed last held.
void Plugin::publishMeters() noexcept
{
    if (auto* latency = ports[latencyPort])
        *latency = 0.0f;

    const auto& feed = strip.meterFeed();

    if (auto* gainReduction = ports[gainReductionPort])
        *gainReduction = std::clamp (feed.compGainDb.load (std::memory_order_relaxed), gainReductionFloorDb, 0.0f);

    if (auto* level = ports[outputLevelPort])
    {
        // A mean square is a power, hence the factor 10: 0.01 gives -20 dB. Zero has no logarithm
        // and goes straight to the floor.
        const auto meanSquare = feed.outputMeanSquare.load (std::memory_order_relaxed);
        *level = meanSquare > 0.0f
                     ? std::clamp (10.0f * std::log10 (meanSquare), outputLevelFloorDb, outputLevelCeilingDb)
                     : outputLevelFloorDb;
    }
}

LV2_State_Status Plugin::save (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    const auto level = strip.savedAutoMatchDb();
    // The flags tell the host that the value contains no pointers and can be read on another
    // machine.
    return store (handle, autoMatchKey, &level, sizeof (level), atomFloat, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

// A state without the level (a preset of port values only) leaves the
// make-up level where it is. The level goes through the processor's own
// restore, as a saved state that names no parameter, so the parameters keep
// the values the ports gave them.
LV2_State_Status Plugin::restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    std::size_t size = 0;
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    const auto* data = retrieve (handle, autoMatchKey, &size, &type, &flags);

    if (data == nullptr)
        return LV2_STATE_SUCCESS;

    double level = 0.0;

    // Type and size must both match before the data is read. Anything but a float or a double is
    // refused before the strip is touched.
    if (type == atomFloat && size == sizeof (float))
        level = *static_cast<const float*> (data);
    else if (type == atomDouble && size == sizeof (double))
        level = *static_cast<const double*> (data);
    else
        return LV2_STATE_ERR_BAD_TYPE;

    // The element carries the parameter tree's own type as its tag and is packed by
    // copyXmlToBinary, the form in which setStateInformation receives a saved state.
    juce::XmlElement state (strip.parameters.state.getType());
    state.setAttribute ("autoMatchDb", level);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    strip.setStateInformation (block.getData(), (int) block.getSize());
    return LV2_STATE_SUCCESS;
}

namespace
{
Plugin& instance (LV2_Handle handle) { return *static_cast<Plugin*> (handle); }

// Lambdas without captures convert to the C function pointers LV2 expects. Their order is fixed by
// the struct: save, then restore.
const LV2_State_Interface stateInterface {
    [] (LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t, const LV2_Feature* const*)
    { return instance (handle).save (store, state); },
    [] (LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t,
        const LV2_Feature* const*) { return instance (handle).restore (retrieve, state); },
};

// The entries follow the order of LV2_Descriptor: URI, instantiate, connect_port, activate, run,
// deactivate, cleanup, extension_data. Cleanup deletes what create allocated, so the handle is
// dead afterwards.
const LV2_Descriptor descriptor {
    ProductInfo::lv2Uri,
    [] (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features) -> LV2_Handle
    { return Plugin::create (sampleRate, features); },
    [] (LV2_Handle handle, uint32_t port, void* data) { instance (handle).connectPort (port, data); },
    [] (LV2_Handle handle) { instance (handle).activate(); },
    [] (LV2_Handle handle, uint32_t numSamples) { instance (handle).run (numSamples); },
    [] (LV2_Handle handle) { instance (handle).deactivate(); },
    [] (LV2_Handle handle) { delete &instance (handle); },
    [] (const char* uri) -> const void*
    { return std::strcmp (uri, LV2_STATE__interface) == 0 ? &stateInterface : nullptr; },
};
} // namespace

const LV2_Descriptor& pluginDescriptor() { return descriptor; }
} // namespace tinrack::lv2

// Hosts count the index up from 0 until they get null, so this binary offers one plug-in.
extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    return index == 0 ? &tinrack::lv2::pluginDescriptor() : nullptr;
}
