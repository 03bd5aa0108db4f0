// The built LV2 bundle as lilv, the library most Linux hosts load LV2 with,
// finds and runs it: the ports the description announces, audio through the
// host's ports in blocks of any length, the state the host saves and restores
// into a fresh instance, and every factory preset.

#include "../../lv2/Lv2Ports.h"
#include "FactoryPresets.h"
#include "ProductInfo.h"

#include <gtest/gtest.h>

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinrack
{
namespace
{
// Drives the built bundle as a host does, through one lilv world that the tests share. lv2World()
// loads the bundle on first use and keeps the URID map, so an id handed out while one instance
// saves means the same when another restores. An Instance owns the memory its ports point at: a
// test writes controls, calls process(), then reads the returned audio and the output ports. State
// travels from the port values and the plug-in's own save into a LilvState and back into another
// Instance, while savedMakeUp() picks the learned level straight out of the plug-in's save.
constexpr double sampleRate = 48000.0;
// Has static storage because the options array passes its address, not its value. The type must
// stay 32 bits wide to match the LV2_ATOM__Int it is announced as.
constexpr int32_t announcedBlockLength = 512;

// The host's URID map, as small as it can be.
class UridMap
{
public:
    // Ids count up from 1, since LV2 reserves 0 for "no URID". emplace leaves an existing entry
    // alone, so the first URI gets 1, the second 2, and asking for the first again still gives 1.
    // Entries are not removed, which keeps size() + 1 unused.
    LV2_URID map (const char* uri)
    {
        const auto [entry, added] = ids.emplace (uri, (LV2_URID) ids.size() + 1);
        return entry->second;
    }

    // The handle is this object's address, so a UridMap must not be copied or moved once the
    // feature has been handed out. The lambda captures nothing, which lets it convert to the C
    // function pointer LV2 expects.
    LV2_URID_Map feature { this, [] (LV2_URID_Map_Handle handle, const char* uri)
                           { return static_cast<UridMap*> (handle)->map (uri); } };

private:
    std::map<std::string, LV2_URID> ids;
};

// lilv with only our bundle loaded, and the plug-in it describes.
class Lv2World
{
public:
    Lv2World()
    {
        // lilv takes a bundle as a directory URI, which must end in a slash; without it the files
        // inside would not resolve against the bundle.
        auto* bundle = lilv_new_file_uri (world, nullptr, (std::string (TINRACK5_LV2_BUNDLE) + "/").c_str());
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);

        auto* uri = node (ProductInfo::lv2Uri);
        // The plug-in belongs to the world and is not freed here. It is null when the bundle did
        // not load or describes another URI, so tests check it or loaded() before going on.
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
        lilv_node_free (uri);
    }

    // Frees everything the world owns, the plug-in included, so instances and nodes have to be
    // gone by then.
    ~Lv2World() { lilv_world_free (world); }

    // The caller owns the returned node and frees it with lilv_node_free.
    LilvNode* node (const char* uri) const { return lilv_new_uri (world, uri); }

    // Initialised before the constructor's body runs, which already needs it to build nodes and
    // load the bundle.
    LilvWorld* const world = lilv_world_new();
    const LilvPlugin* plugin = nullptr;
    UridMap urids;
};

Lv2World& lv2World()
{
    // Built at the first call and destroyed at program exit, after the tests' local instances,
    // which still need the world when they are freed.
    static Lv2World shared;
    return shared;
}

// One instance with its ports connected to buffers of its own, the controls
// at their announced defaults, run as a host runs it.
class Instance
{
public:
    // The order matters: options and defaults are filled in first, then the plug-in is
    // instantiated, its ports are connected, and only then is it activated.
    Instance()
    {
        auto& host = lv2World();
        const auto atomInt = host.urids.map (LV2_ATOM__Int);
        options[0] = { LV2_OPTIONS_INSTANCE,          0,       host.urids.map (LV2_BUF_SIZE__maxBlockLength),
                       sizeof (announcedBlockLength), atomInt, &announcedBlockLength };
        // An entry with key 0 and a null value ends the array; the plug-in has no other way to
        // know its length.
        options[1] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };

        // Writes one default per port, by port index, so the array must hold as many floats as the
        // bundle has ports. The two null arguments skip minimum and maximum.
        lilv_plugin_get_port_ranges_float (host.plugin, nullptr, nullptr, controls.data());
        instance = lilv_plugin_instantiate (host.plugin, sampleRate, features);

        // Leaves the pointer null, which loaded() reports and the destructor respects.
        if (instance == nullptr)
            return;

        // Every port gets a float first, the audio ports too. The loop below then connects those
        // to whole buffers, and the later connection is the one that counts.
        for (uint32_t port = 0; port < lv2::numPorts; ++port)
            lilv_instance_connect_port (instance, port, &controls[port]);

        for (uint32_t channel = 0; channel < lv2::numAudioChannels; ++channel)
        {
            lilv_instance_connect_port (instance, lv2::firstAudioInput + channel, inputs[channel].data());
            lilv_instance_connect_port (instance, lv2::firstAudioOutput + channel, outputs[channel].data());
        }

        lilv_instance_activate (instance);
    }

    ~Instance()
    {
        if (instance != nullptr)
        {
            // Mirrors the constructor: an activated instance is deactivated before it is freed.
            lilv_instance_deactivate (instance);
            lilv_instance_free (instance);
        }
    }

    bool loaded() const { return instance != nullptr; }

    // Returns the very float the port is connected to. A write takes effect at the next run, and
    // an output port read here shows what the last run left.
    float& control (Param param) { return controls[lv2::portOf (param)]; }
    float& control (uint32_t port) { return controls[port]; }

    // Runs `input` (the same on both channels) through in host blocks of the
    // given length; returns the left output.
    std::vector<float> process (const std::vector<float>& input, size_t blockLength)
    {
        // blockLength must lie between 1 and longestBlock: zero would never advance the loop, and
        // more could overrun the channel buffers. The last block is cut to what remains, so 6000
        // samples at 512 make 11 full blocks and one of 368.
        std::vector<float> output;

        for (size_t done = 0; done < input.size(); done += blockLength)
        {
            const auto length = std::min (blockLength, input.size() - done);

            for (auto& channel : inputs)
                std::copy (input.begin() + (long) done, input.begin() + (long) (done + length), channel.begin());

            lilv_instance_run (instance, (uint32_t) length);
            output.insert (output.end(), outputs[0].begin(), outputs[0].begin() + (long) length);
        }

        return output;
    }

    // Gathers port values through the callback and the rest through the plug-in's own save. The
    // four null arguments are directories for state files, of which none are given. The caller
    // owns the result and wraps it in a StatePointer.
    LilvState* saveState()
    {
        auto& host = lv2World();
        return lilv_state_new_from_instance (
            host.plugin, instance, &host.urids.feature, nullptr, nullptr, nullptr, nullptr,
            [] (const char* symbol, void* self, uint32_t* size, uint32_t* type) -> const void*
            {
                auto& owner = *static_cast<Instance*> (self);
                *size = sizeof (float);
                *type = lv2World().urids.map (LV2_ATOM__Float);
                // Points into the live controls array, so the state holds the values as they are
                // at this call, whether or not a run has seen them yet.
                return &owner.controls[owner.portWithSymbol (symbol)];
            },
            this, 0, features);
    }

    void restoreState (const LilvState* state)
    {
        // lilv hands the plug-in's own properties to its restore and each port value to the
        // callback, which writes it into controls. The plug-in sees those values at its next run.
        lilv_state_restore (
            state, instance,
            [] (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type)
            {
                auto& owner = *static_cast<Instance*> (self);
                // A failed ASSERT returns from the lambda only: that port keeps its old value and
                // the other ports are still restored.
                ASSERT_EQ (type, lv2World().urids.map (LV2_ATOM__Float)) << symbol;
                ASSERT_EQ (size, sizeof (float)) << symbol;
                owner.controls[owner.portWithSymbol (symbol)] = *static_cast<const float*> (value);
            },
            this, 0, features);
    }

    // The make-up level the instance saves, through its state interface.
    float savedMakeUp()
    {
        // Calls the plug-in's save directly with a small store callback instead of building a
        // LilvState. The result is NaN if there is no state interface or the key is not stored
        // with the expected type and size; NaN fails the comparisons made on it.
        const auto* state =
            static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
        struct Found
        {
            LV2_URID key, floatType;
            float value = NAN;
        } found { lv2World().urids.map ((std::string (ProductInfo::lv2Uri) + lv2::autoMatchKeySuffix).c_str()),
                  lv2World().urids.map (LV2_ATOM__Float) };

        if (state == nullptr)
            return NAN;

        state->save (
            lilv_instance_get_handle (instance),
            [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
            {
                auto& into = *static_cast<Found*> (handle);

                if (key == into.key && type == into.floatType && size == sizeof (float))
                    into.value = *static_cast<const float*> (value);

                // Reports success for properties it ignores too, so that the plug-in has no reason
                // to stop before it reaches the wanted key.
                return LV2_STATE_SUCCESS;
            },
            &found, 0, features);
        return found.value;
    }

    // Sizes the channel buffers and so caps blockLength. It is well above the 512 samples
    // announced, leaving room to test longer blocks.
    static constexpr size_t longestBlock = 8192;

private:
    uint32_t portWithSymbol (const char* symbol) const
    {
        auto& host = lv2World();
        auto* name = lilv_new_string (host.world, symbol);
        const auto* port = lilv_plugin_get_port_by_symbol (host.plugin, name);
        lilv_node_free (name);
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that has a
        // result. An unknown symbol is recorded as a failure and falls back to port 0.
        EXPECT_NE (port, nullptr) << symbol;
        return port != nullptr ? lilv_port_get_index (host.plugin, port) : 0;
    }

    // The plug-in keeps pointers into these arrays, and the features point at members too, so an
    // Instance must stay where it was built.
    std::array<float, lv2::numPorts> controls {};
    std::array<std::array<float, longestBlock>, lv2::numAudioChannels> inputs {}, outputs {};
    LV2_Options_Option options[2] {};
    const LV2_Feature mapFeature { LV2_URID__map, &lv2World().urids.feature };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
    // Null-terminated as LV2 requires. Kept as a member because saving and restoring pass the same
    // features again, long after the constructor.
    const LV2_Feature* features[3] { &mapFeature, &optionsFeature, nullptr };
    LilvInstance* instance = nullptr;
};

struct StateDeleter
{
    void operator() (LilvState* state) const { lilv_state_free (state); }
};
using StatePointer = std::unique_ptr<LilvState, StateDeleter>;

std::vector<float> sine (size_t length, float amplitude)
{
    // 0.0654 radians a sample is about 500 Hz at 48 kHz.
    std::vector<float> samples (length);

    for (size_t i = 0; i < length; ++i)
        samples[i] = amplitude * std::sin (0.0654f * (float) i);

    return samples;
}

double rmsDb (const std::vector<float>& samples, size_t from)
{
    double sum = 0.0;

    for (auto i = from; i < samples.size(); ++i)
        sum += (double) samples[i] * samples[i];

    // Ten times the log of the mean square equals twenty times the log of the RMS: a sine of
    // amplitude 0.5 has mean square 0.125, about -9 dB. The tiny addend makes silence read -300 dB
    // instead of minus infinity. `from` must be below the sample count.
    return 10.0 * std::log10 (sum / (double) (samples.size() - from) + 1e-30);
}

// The learned make-up level a state carries, read back through a fresh
// instance's own save.
float learnedMakeUpIn (const LilvState* state)
{
    Instance probe;
    // No block is run in between, so this reads the level just as it was restored. Using a
    // separate probe leaves the instance under test undisturbed.
    probe.restoreState (state);
    return probe.savedMakeUp();
}

TEST (Lv2Lilv, PortsAreTheParameterTable)
{
    auto& host = lv2World();
    ASSERT_NE (host.plugin, nullptr);
    EXPECT_EQ (lilv_plugin_get_num_ports (host.plugin), lv2::numPorts);

    auto* toggled = host.node (LV2_CORE__toggled);
    auto* integer = host.node (LV2_CORE__integer);
    auto* enumeration = host.node (LV2_CORE__enumeration);
    auto* logarithmic = host.node ("http://lv2plug.in/ns/ext/port-props#logarithmic");

    for (const auto& row : parameterTable)
    {
        const auto* port = lilv_plugin_get_port_by_index (host.plugin, lv2::portOf (row.param));
        ASSERT_NE (port, nullptr) << row.id;
        // The symbol node belongs to the port and is not freed, whereas the name and range nodes
        // below are new ones that the caller must free.
        EXPECT_STREQ (lilv_node_as_string (lilv_port_get_symbol (host.plugin, port)), row.id);
        auto* name = lilv_port_get_name (host.plugin, port);
        EXPECT_STREQ (lilv_node_as_string (name), row.name);
        lilv_node_free (name);

        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range (host.plugin, port, &def, &min, &max);
        EXPECT_FLOAT_EQ (lilv_node_as_float (def), (float) row.defaultValue) << row.id;
        EXPECT_FLOAT_EQ (lilv_node_as_float (min), (float) row.minimum) << row.id;
        EXPECT_FLOAT_EQ (lilv_node_as_float (max), (float) row.maximum) << row.id;
        lilv_node_free (def);
        lilv_node_free (min);
        lilv_node_free (max);

        const auto has = [&] (const LilvNode* property)
        { return lilv_port_has_property (host.plugin, port, property); };
        EXPECT_EQ (has (toggled), row.kind == ParameterKind::onOff) << row.id;
        // A list counts as integer as well as enumeration, while an on/off parameter carries only
        // the toggled property of these three.
        EXPECT_EQ (has (integer), row.kind == ParameterKind::list || row.kind == ParameterKind::integer) << row.id;
        EXPECT_EQ (has (enumeration), row.kind == ParameterKind::list) << row.id;
        EXPECT_EQ (has (logarithmic), row.range == RangeKind::logarithmic) << row.id;
    }

    // The drive stage's choices, labelled as the parameter shows them.
    auto* points = lilv_port_get_scale_points (
        host.plugin, lilv_plugin_get_port_by_index (host.plugin, lv2::portOf (Param::driveStage)));
    // Keyed by value, so the order of the points in the bundle does not matter. Values count from
    // 0 and labels from 1: value 2 reads "3".
    std::map<float, std::string> labels;
    LILV_FOREACH (scale_points, i, points)
    {
        const auto* point = lilv_scale_points_get (points, i);
        labels[lilv_node_as_float (lilv_scale_point_get_value (point))] =
            lilv_node_as_string (lilv_scale_point_get_label (point));
    }
    lilv_scale_points_free (points);
    EXPECT_EQ (labels, (std::map<float, std::string> { { 0.0f, "1" }, { 1.0f, "2" }, { 2.0f, "3" } }));

    // The host's bypass and the latency report, by their designations.
    auto* control = host.node (LV2_CORE__ControlPort);
    auto* input = host.node (LV2_CORE__InputPort);
    auto* output = host.node (LV2_CORE__OutputPort);
    auto* enabled = host.node (LV2_CORE_PREFIX "enabled");
    auto* latency = host.node (LV2_CORE__latency);
    const auto* enabledPort = lilv_plugin_get_port_by_designation (host.plugin, input, enabled);
    const auto* latencyPort = lilv_plugin_get_port_by_designation (host.plugin, output, latency);
    ASSERT_NE (enabledPort, nullptr);
    ASSERT_NE (latencyPort, nullptr);
    EXPECT_EQ (lilv_port_get_index (host.plugin, enabledPort), lv2::enabledPort);
    EXPECT_EQ (lilv_port_get_index (host.plugin, latencyPort), lv2::latencyPort);
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (host.plugin, control, output, nullptr), 3u)
        << "the latency and the two meters";

    for (auto* node : std::initializer_list<LilvNode*> { toggled, integer, enumeration, logarithmic, control, input,
                                                         output, enabled, latency })
        lilv_node_free (node);
}

// The defaults pass audio unchanged; blocks longer than the host announced,
// and empty ones, sound as the announced blocks would; the latency is 0.
TEST (Lv2Lilv, RunsBlocksOfAnyLength)
{
    Instance strip;
    ASSERT_TRUE (strip.loaded());
    const auto input = sine (6000, 0.5f);
    // Exact float equality, so even a rounding difference in the neutral path would fail.
    EXPECT_EQ (strip.process (input, 300), input) << "the defaults pass audio unchanged";
    EXPECT_EQ (strip.control (lv2::latencyPort), 0.0f);

    Instance inLongBlocks, inAnnouncedBlocks;

    for (auto* instance : { &inLongBlocks, &inAnnouncedBlocks })
    {
        instance->control (Param::driveIn) = 1.0f;
        instance->control (Param::drive) = 60.0f;
        instance->control (Param::compIn) = 1.0f;
        instance->control (Param::compThr) = -30.0f;
        instance->process ({}, 1); // a block of no samples
    }

    // The limit exceeds the 6000 samples of input, so they go through in a single run, far beyond
    // the announced 512.
    const auto long_ = inLongBlocks.process (input, Instance::longestBlock);
    const auto announced = inAnnouncedBlocks.process (input, (size_t) announcedBlockLength);
    EXPECT_EQ (long_, announced);
    // Without this, two instances that both passed the input through untouched would satisfy the
    // comparison above.
    EXPECT_NE (long_, input);
    EXPECT_LT (inLongBlocks.control (lv2::gainReductionPort), -1.0f) << "the compressor works and the meter shows it";
    EXPECT_GT (inLongBlocks.control (lv2::outputLevelPort), lv2::outputLevelFloorDb + 20.0f);

    // The host's bypass passes the audio unchanged, whatever the settings.
    inLongBlocks.control (lv2::enabledPort) = 0.0f;
    EXPECT_EQ (inLongBlocks.process (input, 1000), input);
}

// A state saved from a running instance holds the port values and the learned
// make-up level; restored into a fresh instance, it sounds like the first.
TEST (Lv2Lilv, StateRestoresIntoAFreshInstance)
{
    Instance learned;
    ASSERT_TRUE (learned.loaded());
    // One table serves three purposes: it sets up the first instance, checks the restored ports
    // and sets the fresh instance, which therefore differs only in what it has learned.
    const struct
    {
        Param param;
        float value;
    } settings[] = { { Param::input, -4.5f },     { Param::compIn, 1.0f },    { Param::compAuto, 1.0f },
                     { Param::compThr, -36.0f },  { Param::compRatio, 8.0f }, { Param::order, 60.0f },
                     { Param::driveStage, 2.0f }, { Param::lpf, 9000.0f } };

    for (const auto& setting : settings)
        learned.control (setting.param) = setting.value;

    // Five seconds of steady tone, giving the automatic make-up time to settle on a level.
    learned.process (sine (5 * 48000, 0.5f), 256);
    const StatePointer saved (learned.saveState());
    ASSERT_NE (saved, nullptr);
    const auto makeUp = learnedMakeUpIn (saved.get());
    EXPECT_GT (std::abs (makeUp), 1.0f) << "the compressor has learned a level";

    Instance restored, fresh;
    restored.restoreState (saved.get());

    for (const auto& setting : settings)
    {
        EXPECT_EQ (restored.control (setting.param), setting.value) << idOf (setting.param);
        fresh.control (setting.param) = setting.value;
    }

    EXPECT_EQ (restored.savedMakeUp(), makeUp) << "the restored level waits for the first block";

    // The same input through all three: the restored strip plays at the
    // learned level (its detectors start afresh), the fresh one far from it.
    const auto test = sine (24000, 0.5f);
    // The first 4800 samples, 0.1 s, are left out so that the start of the detectors does not
    // weigh on the level.
    const auto reference = rmsDb (learned.process (test, 256), 4800);
    const auto restoredError = std::abs (rmsDb (restored.process (test, 256), 4800) - reference);
    const auto freshError = std::abs (rmsDb (fresh.process (test, 256), 4800) - reference);
    // Shows that the learned level is audible at all. Only then does the next check mean
    // something: with a fresh error of 3 dB, the restored one must stay below 1 dB.
    EXPECT_GT (freshError, 2.0);
    EXPECT_LT (restoredError, freshError / 3.0);
}

// Every factory preset, as a host finds it in the bundle, by name; loaded into
// one instance after another, the ports take the values of its source file
// and the state its learned level.
TEST (Lv2Lilv, EveryPresetLoadsItsValues)
{
    auto& host = lv2World();
    ASSERT_NE (host.plugin, nullptr);
    auto* presetClass = host.node (LV2_PRESETS__Preset);
    auto* related = lilv_plugin_get_related (host.plugin, presetClass);
    lilv_node_free (presetClass);
    const auto& presets = factoryPresets().presets;
    EXPECT_EQ (lilv_nodes_size (related), presets.size()) << "the factory presets and nothing else";

    Instance strip;
    ASSERT_TRUE (strip.loaded());
    std::vector<std::string> found;

    LILV_FOREACH (nodes, i, related)
    {
        const auto* uri = lilv_nodes_get (related, i);
        // The listing gives only the preset's URI; its data must be loaded into the world before a
        // state can be built from it.
        lilv_world_load_resource (host.world, uri);
        const StatePointer state (lilv_state_new_from_world (host.world, &host.urids.feature, uri));
        ASSERT_NE (state, nullptr);
        // A preset without a label becomes an empty string, as a std::string cannot be built from
        // null.
        const std::string label =
            lilv_state_get_label (state.get()) != nullptr ? lilv_state_get_label (state.get()) : "";
        found.push_back (label);

        const auto* preset = findFactoryPreset (label);
        ASSERT_NE (preset, nullptr) << "a preset named \"" << label << "\"";

        strip.restoreState (state.get());

        for (const auto& [param, value] : preset->values)
            EXPECT_EQ (strip.control (param), (float) value) << label << ": " << idOf (param);

        EXPECT_FLOAT_EQ (learnedMakeUpIn (state.get()), (float) preset->autoMatchDb) << label;

        // Also leaves the instance with signal history, so the next preset is loaded over a strip
        // that has been playing.
        const auto output = strip.process (sine (24000, 0.25f), 256);
        EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float x) { return std::isfinite (x); })) << label;
        // The input sine lies at about -15 dB, so a preset may lower it by some 25 dB before it
        // counts as silent.
        EXPECT_GT (rmsDb (output, 0), -40.0) << label;
    }

    lilv_nodes_free (related);
    EXPECT_EQ (found.size(), presets.size());
}
} // namespace
} // namespace tinrack
