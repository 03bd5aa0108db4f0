// tinrack5-lv2-describe: writes the LV2 bundle's description (manifest.ttl,
// dsp.ttl, ui.ttl, presets.ttl) from the parameter table and the factory
// presets at build time, and fails the build when a preset file is not a
// complete preset.
//
//   tinrack5-lv2-describe BUNDLE-DIRECTORY

#include "Lv2Description.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: tinrack5-lv2-describe BUNDLE-DIRECTORY\n";
        return 2;
    }

    const auto& list = tinrack::factoryPresets();

    if (! list.problems.isEmpty())
    {
        for (const auto& problem : list.problems)
            std::cerr << "tinrack5-lv2-describe: " << problem << "\n";

        return 1;
    }

    const juce::File bundle (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! bundle.createDirectory())
    {
        std::cerr << "tinrack5-lv2-describe: cannot create " << bundle.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& file : tinrack::lv2::describeBundle (list.presets))
    {
        if (! bundle.getChildFile (file.name).replaceWithText (file.text, false, false, "\n"))
        {
            std::cerr << "tinrack5-lv2-describe: cannot write " << file.name << " in " << bundle.getFullPathName()
                      << "\n";
            return 1;
        }
    }

    return 0;
}
