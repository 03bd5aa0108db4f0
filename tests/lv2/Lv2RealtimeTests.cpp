// The LV2 wrapper's audio thread, through its C entry points as a host calls
// them: whatever the host does to the ports between runs, and whatever block
// lengths it gives (none, short, longer than it announced), a run allocates
// nothing, takes no lock, and the output stays finite.

#include "lv2/Lv2Descriptor.h"
#include "lv2/Lv2Ports.h"

#include "shell/AudioThreadWatch.h"

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tinrack
{
namespace
{
std::map<std::string, LV2_URID> urids;

LV2_URID mapUri (LV2_URID_Map_Handle, const char* uri)
{
    return urids.emplace (uri, (LV2_URID) urids.size() + 1).first->second;
}

TEST (Lv2Realtime, RunsWithoutAllocationOrLockUnderPortTraffic)
{
    constexpr int32_t announced = 256;
    constexpr std::uint32_t longest = 3000;
    LV2_URID_Map map { nullptr, mapUri };
    const LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, mapUri (nullptr, LV2_BUF_SIZE__maxBlockLength), sizeof (announced),
          mapUri (nullptr, LV2_ATOM__Int), &announced },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    const LV2_Feature mapFeature { LV2_URID__map, &map };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, (void*) options };
    const LV2_Feature* features[] = { &mapFeature, &optionsFeature, nullptr };

    const auto& descriptor = lv2::pluginDescriptor();
    auto* instance = descriptor.instantiate (&descriptor, 48000.0, "", features);
    ASSERT_NE (instance, nullptr);

    std::array<float, lv2::numPorts> controls {};
    std::vector<float> left (longest), right (longest);

    for (const auto& row : parameterTable)
        controls[lv2::portOf (row.param)] = (float) row.defaultValue;

    controls[lv2::enabledPort] = 1.0f;

    for (std::uint32_t port = 0; port < lv2::numPorts; ++port)
        descriptor.connect_port (instance, port, &controls[port]);

    // In place, as hosts may run a plug-in.
    descriptor.connect_port (instance, lv2::firstAudioInput, left.data());
    descriptor.connect_port (instance, lv2::firstAudioInput + 1, right.data());
    descriptor.connect_port (instance, lv2::firstAudioOutput, left.data());
    descriptor.connect_port (instance, lv2::firstAudioOutput + 1, right.data());
    descriptor.activate (instance);

    std::mt19937 random (19);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    std::uniform_int_distribution<std::uint32_t> length (0, longest);
    AudioThreadEvents events;
    float phase = 0.0f;

    for (int block = 0; block < 600; ++block)
    {
        // Between runs, as hosts do: automate ports, sometimes all at once,
        // bypass now and then, and write a value no port should hold.
        for (const auto& row : parameterTable)
            if (block % 40 == 0 || unit (random) < 0.2f)
                controls[lv2::portOf (row.param)] = (float) (row.minimum + unit (random) * (row.maximum - row.minimum));

        controls[lv2::enabledPort] = block % 50 < 45 ? 1.0f : 0.0f;

        if (block % 97 == 0)
            controls[lv2::portOf (Param::input)] = std::numeric_limits<float>::quiet_NaN();

        const auto numSamples = block % 25 == 0 ? 0 : length (random);

        for (std::uint32_t i = 0; i < numSamples; ++i)
        {
            phase += 0.031f;
            left[i] = right[i] = 0.8f * std::sin (phase);
        }

        {
            const AudioThreadWatch watch;
            descriptor.run (instance, numSamples);
            events.allocations += watch.events().allocations;
            events.locks += watch.events().locks;
        }

        for (std::uint32_t i = 0; i < numSamples; ++i)
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << "block " << block;

        ASSERT_EQ (controls[lv2::latencyPort], 0.0f);
    }

    descriptor.deactivate (instance);
    descriptor.cleanup (instance);
    EXPECT_EQ (events.allocations, 0);
    EXPECT_EQ (events.locks, 0);
}
} // namespace
} // namespace tinrack
