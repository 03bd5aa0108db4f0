// The factory presets as hosts find and load them: the VST3 preset files the
// build writes, and the presets in the LV2 bundle. Every preset is loaded into
// one running instance after another, as a user steps through a preset menu,
// so a preset that left part of the previous sound behind would show.

#include "FactoryPresets.h"
#include "HostFixtures.h"
#include "ProductInfo.h"
#include "Vst3Presets.h"
#include "processing/shell/Tinrack5Processor.h"

#include "../presets/PresetFixtures.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
// What a host reads back of a parameter. Through VST3 it reads the plug-in's
// own position and text, compared here with the plug-in's parameters holding
// the value; JUCE's LV2 host knows the control port's value, which it maps
// linearly from the port's range onto 0..1.
enum class HostReading
{
    positionAndText,
    portValue
};

void expectHostReadsBack (juce::AudioPluginInstance& instance, const FactoryPreset& preset, HostReading reading)
{
    Tinrack5Processor reference;

    for (const auto& [param, value] : preset.values)
    {
        const auto* id = idOf (param);
        auto* own = reference.parameters.getParameter (id);
        ASSERT_NE (own, nullptr) << id;
        auto* hosted = parameterNamed (instance, own->getName (64));
        ASSERT_NE (hosted, nullptr) << id;

        if (reading == HostReading::portValue)
        {
            const auto& row = infoOf (param);
            EXPECT_NEAR (row.minimum + hosted->getValue() * (row.maximum - row.minimum), value,
                         1e-4 * std::max (1.0, std::abs (value)))
                << preset.name << ": " << id;
            continue;
        }

        const auto position = own->convertTo0to1 ((float) value);
        EXPECT_NEAR (hosted->getValue(), position, 1e-5f) << preset.name << ": " << id;
        EXPECT_EQ (hosted->getCurrentValueAsText(), own->getText (position, 64)) << preset.name << ": " << id;
    }
}

bool setVst3Preset (juce::AudioPluginInstance& instance, const juce::MemoryBlock& file)
{
    struct PresetLoader : juce::ExtensionsVisitor
    {
        explicit PresetLoader (const juce::MemoryBlock& data)
            : file (data)
        {
        }
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (file); }

        const juce::MemoryBlock& file;
        bool loaded = false;
    } loader { file };

    instance.getExtensions (loader);
    return loader.loaded;
}

juce::File presetFolderUnderTest()
{
    return vst3PresetRoot().getChildFile (vst3PresetFolder (ProductInfo::maker, ProductInfo::name));
}

TEST (Vst3Presets, OneFilePerPresetWhereHostsLook)
{
    const auto files = presetFolderUnderTest().findChildFiles (juce::File::findFiles, false, "*.vstpreset");
    EXPECT_EQ ((size_t) files.size(), factoryPresets().presets.size());

    for (const auto& preset : factoryPresets().presets)
        EXPECT_TRUE (presetFolderUnderTest().getChildFile (vst3PresetFileName (preset)).existsAsFile()) << preset.name;

    EXPECT_TRUE (presetFolderUnderTest().getFullPathName().endsWith ("/Fernbrake Audio/Tinrack 5"));
}

TEST (Vst3Presets, EveryPresetLoadsReadsBackAndSounds)
{
    const auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);
    preparePresetPlayback (*instance);

    for (const auto& preset : factoryPresets().presets)
    {
        juce::MemoryBlock file;
        ASSERT_TRUE (presetFolderUnderTest().getChildFile (vst3PresetFileName (preset)).loadFileAsData (file));
        ASSERT_TRUE (setVst3Preset (*instance, file)) << preset.name;

        expectHostReadsBack (*instance, preset, HostReading::positionAndText);
        const auto render = playPresetProgramme (*instance);
        EXPECT_TRUE (render.finite) << preset.name;
        EXPECT_GT (render.outputPeak, 0.05f) << preset.name;
    }
}

// The host checks that a preset file names the plug-in's own component before
// loading it: the files name the right one, and a file for another plug-in is
// refused.
TEST (Vst3Presets, AFileForAnotherPluginIsRefused)
{
    const auto instance = loadVst3();
    ASSERT_NE (instance, nullptr);

    const auto& preset = factoryPresets().presets.back();
    juce::MemoryBlock file;
    ASSERT_TRUE (presetFolderUnderTest().getChildFile (vst3PresetFileName (preset)).loadFileAsData (file));
    EXPECT_TRUE (setVst3Preset (*instance, file));

    static_cast<char*> (file.getData())[8 + 31] ^= 1; // the class identifier's last digit
    EXPECT_FALSE (setVst3Preset (*instance, file));
}

// JUCE's LV2 host lists the presets of a plug-in's bundle as its programs, by
// their labels, and loads one by restoring its port values and state.
TEST (Lv2Presets, EveryPresetIsListedLoadsReadsBackAndSounds)
{
    const auto instance = loadLv2();
    ASSERT_NE (instance, nullptr);
    preparePresetPlayback (*instance);

    juce::StringArray listed;

    for (int i = 0; i < instance->getNumPrograms(); ++i)
        listed.add (instance->getProgramName (i));

    EXPECT_EQ (listed.size(), (int) factoryPresets().presets.size()) << "the factory presets, and no unnamed one";

    for (const auto& preset : factoryPresets().presets)
    {
        const auto index = listed.indexOf (preset.name);
        ASSERT_GE (index, 0) << preset.name << " is not among " << listed.joinIntoString (", ");

        instance->setCurrentProgram (index);
        expectHostReadsBack (*instance, preset, HostReading::portValue);

        const auto render = playPresetProgramme (*instance);
        EXPECT_TRUE (render.finite) << preset.name;
        EXPECT_GT (render.outputPeak, 0.05f) << preset.name;
    }
}
} // namespace
} // namespace tinrack
