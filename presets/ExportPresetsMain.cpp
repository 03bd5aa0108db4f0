// tinrack5-presets: turns the factory presets into VST3 preset files at build
// time, and fails the build when a preset file is not a complete preset.
//
//   tinrack5-presets --vst3 FOLDER MANUFACTURER-CODE PLUGIN-CODE CATEGORIES
//       writes one .vstpreset per preset into FOLDER/<maker>/<plug-in>/,
//       replacing what was there; CATEGORIES as "Fx|Dynamics"

#include "FactoryPresets.h"
#include "ProductInfo.h"
#include "Vst3Presets.h"

#include <iostream>

namespace
{
juce::Result writeVst3Presets (const juce::File& root, const tinrack::Vst3PluginIdentity& plugin,
                               const std::vector<tinrack::FactoryPreset>& presets)
{
    const auto folder =
        root.getChildFile (tinrack::vst3PresetFolder (tinrack::ProductInfo::maker, tinrack::ProductInfo::name));

    if (! folder.createDirectory())
        return juce::Result::fail ("cannot create " + folder.getFullPathName());

    // A renamed or removed preset must not linger from an earlier build.
    for (const auto& old : folder.findChildFiles (juce::File::findFiles, false, "*.vstpreset"))
        old.deleteFile();

    for (const auto& preset : presets)
    {
        const auto file = folder.getChildFile (tinrack::vst3PresetFileName (preset));
        const auto data = tinrack::vst3PresetFile (preset, plugin);

        if (! file.replaceWithData (data.getData(), data.getSize()))
            return juce::Result::fail ("cannot write " + file.getFullPathName());
    }

    return juce::Result::ok();
}

int usage()
{
    std::cerr << "usage: tinrack5-presets --vst3 FOLDER MANUFACTURER-CODE PLUGIN-CODE CATEGORIES\n";
    return 2;
}
} // namespace

int main (int argc, char* argv[])
{
    const auto& list = tinrack::factoryPresets();

    if (! list.problems.isEmpty())
    {
        for (const auto& problem : list.problems)
            std::cerr << "tinrack5-presets: " << problem << "\n";

        return 1;
    }

    const juce::StringArray arguments (argv + 1, argc - 1);
    juce::Result result = juce::Result::ok();

    if (arguments.size() == 5 && arguments[0] == "--vst3" && arguments[2].length() == 4 && arguments[3].length() == 4)
        result = writeVst3Presets (
            juce::File (arguments[1]),
            { tinrack::ProductInfo::name, arguments[4], tinrack::vst3ComponentClassId (arguments[2], arguments[3]) },
            list.presets);
    else
        return usage();

    if (result.failed())
    {
        std::cerr << "tinrack5-presets: " << result.getErrorMessage() << "\n";
        return 1;
    }

    return 0;
}
