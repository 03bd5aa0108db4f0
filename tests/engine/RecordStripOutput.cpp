// Writes RecordedStripOutput.h from the engine as it is built: the recording
// the whole-strip test compares with. Run it only on purpose, when the sound is
// meant to change (cmake --build <build> --target record-strip-output), and
// say in the commit why the sound moved.

#include "ReferenceRender.h"

#include <cstdio>

int main (int argc, char** argv)
{
    using namespace tinrack::referencerender;

    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s RecordedStripOutput.h\n", argv[0]);
        return 2;
    }

    auto* out = std::fopen (argv[1], "w");

    if (out == nullptr)
    {
        std::fprintf (stderr, "cannot write %s\n", argv[1]);
        return 1;
    }

    std::fputs ("#pragma once\n\n#include \"ReferenceRender.h\"\n\n"
                "// The strip's output for each case of ReferenceRender.h, every kept sample,\n"
                "// written by RecordStripOutput.cpp.\n\n"
                "namespace tinrack::referencerender\n{\n"
                "constexpr float recordedOutput[numCases][2][keptPerChannel] = {\n",
                out);

    for (const auto& c : cases)
    {
        std::fputs ("{\n", out);

        for (const auto& channel : render (c))
        {
            std::fputs ("{\n", out);

            for (const auto sample : channel)
                std::fprintf (out, "%af,\n", (double) sample);

            std::fputs ("},\n", out);
        }

        std::fputs ("},\n", out);
    }

    std::fputs ("};\n} // namespace tinrack::referencerender\n", out);
    return std::fclose (out) == 0 ? 0 : 1;
}
