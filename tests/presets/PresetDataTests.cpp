// The factory presets as data: each file is a complete state, the processor
// takes every value as written, and each one sounds.

#include "FactoryPresets.h"
#include "PresetFixtures.h"
#include "processing/shell/Tinrack5Processor.h"

#include <gtest/gtest.h>

namespace tinrack
{
namespace
{
// Restores a preset as a host restores a saved session. The processor need not be prepared first:
// the tests that play audio call preparePresetPlayback afterwards.
void load (Tinrack5Processor& processor, const FactoryPreset& preset)
{
    processor.setStateInformation (preset.state.getData(), (int) preset.state.getSize());
}

TEST (FactoryPresets, AreTwelveCompletePresetsWithDistinctNames)
{
    const auto& list = factoryPresets();
    EXPECT_TRUE (list.problems.isEmpty()) << list.problems.joinIntoString ("\n");
    // This has to stop the test, because front() further down is undefined on an empty list.
    ASSERT_EQ (list.presets.size(), 12u);

    juce::StringArray names;

    for (const auto& preset : list.presets)
    {
        // A repeated name is not added, so duplicates show up as a count below 12. Names that
        // differ only in case still count as two.
        names.addIfNotAlreadyThere (preset.name);
        // 33 is the plug-in's parameter count, so no preset leaves a parameter at whatever was set
        // before it.
        EXPECT_EQ (preset.values.size(), 33u) << preset.name;
        EXPECT_FALSE (preset.summary.containsChar ('\n')) << preset.name;
    }

    EXPECT_EQ (names.size(), 12);
    EXPECT_EQ (list.presets.front().name, "Clean Default") << "the neutral start heads the list";
}

TEST (FactoryPresets, TheProcessorTakesEveryValueAsWritten)
{
    for (const auto& preset : factoryPresets().presets)
    {
        Tinrack5Processor processor;
        load (processor, preset);

        // The tolerance grows with the value, as the processor holds floats and the preset's
        // numbers are doubles: 1e-5 for values up to 1, but 0.25 for a low-pass at 25000.
        for (const auto& [param, value] : preset.values)
            EXPECT_NEAR (processor.parameters.getRawParameterValue (idOf (param))->load(), value,
                         1e-5 * std::max (1.0, std::abs (value)))
                << preset.name << ": " << idOf (param)
                << " is not stored as the preset writes it (out of range, or off its step)";

        // The learned make-up level travels in the state but is not among the parameters, so the
        // loop above does not cover it. It is compared exactly, once narrowed to float.
        EXPECT_EQ (processor.savedAutoMatchDb(), (float) preset.autoMatchDb) << preset.name;
    }
}

TEST (FactoryPresets, CleanDefaultIsANewInstance)
{
    const auto* preset = findFactoryPreset ("Clean Default");
    ASSERT_NE (preset, nullptr);

    Tinrack5Processor fresh, loaded;
    load (loaded, *preset);

    for (const auto& row : parameterTable)
        EXPECT_FLOAT_EQ (loaded.parameters.getRawParameterValue (row.id)->load(),
                         fresh.parameters.getRawParameterValue (row.id)->load())
            << row.id;

    preparePresetPlayback (loaded);
    const auto render = playPresetProgramme (loaded);
    // Every sample must come out exactly as it went in; even a delay of one sample would show as a
    // difference.
    EXPECT_EQ (render.largestChange, 0.0f) << "everything out passes audio untouched";
}

// Each other preset switches sections in: the sound changes, and stays finite
// and within reason.
TEST (FactoryPresets, EachSoundsAndStaysFinite)
{
    for (const auto& preset : factoryPresets().presets)
    {
        if (preset.slug == "clean-default")
            continue;

        Tinrack5Processor processor;
        load (processor, preset);
        preparePresetPlayback (processor);
        const auto render = playPresetProgramme (processor);

        EXPECT_TRUE (render.finite) << preset.name;
        EXPECT_GT (render.largestChange, 0.01f) << preset.name;
        // The programme peaks near 0.4, so a preset may lower the peak by about 18 dB before this
        // fails.
        EXPECT_GT (render.outputPeak, 0.05f) << preset.name << " silences the programme";
        EXPECT_LT (render.outputPeak, 2.0f) << preset.name << " more than doubles the programme's peak";
    }
}

TEST (FactoryPresets, FoundByNameOrSlug)
{
    // Lookup ignores case and outer spaces and takes a space, hyphen or underscore for one
    // another, yet needs the whole name: "Vocal" must not settle for "Vocal Strip".
    const struct
    {
        const char* asked;
        const char* found; // null: none
    } cases[] = {
        { "Vocal Strip", "Vocal Strip" },
        { "vocal strip", "Vocal Strip" },
        { "vocal-strip", "Vocal Strip" },
        { " LO-FI CRUSH ", "Lo-Fi Crush" },
        { "lo_fi_crush", "Lo-Fi Crush" },
        { "de mud", "De-mud" },
        { "Vocal", nullptr },
        { "", nullptr },
    };

    for (const auto& c : cases)
    {
        const auto* preset = findFactoryPreset (c.asked);

        // A null preset and a null in the table both become an empty juce::String, so one
        // comparison covers found and not found.
        EXPECT_EQ (preset == nullptr ? juce::String() : preset->name, juce::String (c.found)) << c.asked;
    }
}

// A preset file that would leave part of the previous sound behind, or that
// a host could not read back, is refused with the reason.
TEST (FactoryPresets, IncompleteFilesAreRefusedWithTheReason)
{
    // Writes the table's parameters at their defaults, except leaveOut, then appends extraParam.
    // To replace a value, name the parameter in both: the "90 Hz" case drops the regular hpf,
    // which would otherwise be set twice and could be refused for that instead.
    const auto complete = [] (const juce::String& extraParam, const juce::String& leaveOut)
    {
        juce::String params;

        for (const auto& row : parameterTable)
            if (leaveOut != row.id)
                params << "<PARAM id=\"" << row.id << "\" value=\"" << row.defaultValue << "\"/>";

        return params + extraParam;
    };

    // stateAttributes is joined straight onto the tag name, so it has to bring its own leading
    // space.
    const auto document = [] (const juce::String& name, const juce::String& stateAttributes, const juce::String& params)
    {
        return "<PRESET name=\"" + name + "\" summary=\"A test.\"><STATE" + stateAttributes + ">" + params
               + "</STATE></PRESET>";
    };

    // The first case is accepted and the next six each change one thing in it, which ties the
    // expected reason to that change. The last lacks its parameters as well as its summary, and
    // the message must still mention the summary.
    const struct
    {
        juce::String file, text;
        const char* reason; // null: accepted
    } cases[] = {
        { "test-one.xml", document ("Test One", " autoMatchDb=\"0\"", complete ({}, {})), nullptr },
        { "test-one.xml", document ("Test One", " autoMatchDb=\"0\"", complete ({}, "comp_auto")),
          "comp_auto is not set" },
        { "test-one.xml",
          document ("Test One", " autoMatchDb=\"0\"", complete ("<PARAM id=\"hpf\" value=\"90\"/>", {})),
          "hpf is set twice" },
        { "test-one.xml",
          document ("Test One", " autoMatchDb=\"0\"", complete ("<PARAM id=\"width\" value=\"1\"/>", {})),
          "unknown parameter 'width'" },
        { "test-one.xml",
          document ("Test One", " autoMatchDb=\"0\"", complete ("<PARAM id=\"hpf\" value=\"90 Hz\"/>", "hpf")),
          "hpf has no number" },
        { "test-one.xml", document ("Test One", "", complete ({}, {})), "no learned make-up level" },
        { "test-two.xml", document ("Test One", " autoMatchDb=\"0\"", complete ({}, {})), "is named test-one.xml" },
        { "test-one.xml", "<STATE autoMatchDb=\"0\"/>", "not a <PRESET> document" },
        { "test-one.xml", "<PRESET name=\"Test One\"><STATE autoMatchDb=\"0\"/></PRESET>",
          "needs a name and a summary" },
    };

    for (const auto& c : cases)
    {
        FactoryPreset preset;
        const auto result = parseFactoryPreset (c.file, c.text, preset);

        if (c.reason == nullptr)
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (preset.values.size(), 33u);
            EXPECT_GT (preset.state.getSize(), 8u);
        }
        else
        {
            EXPECT_TRUE (result.failed()) << c.reason;
            EXPECT_TRUE (result.getErrorMessage().startsWith (c.file + ": ")) << result.getErrorMessage();
            EXPECT_TRUE (result.getErrorMessage().contains (c.reason)) << result.getErrorMessage();
        }
    }
}
} // namespace
} // namespace tinrack
