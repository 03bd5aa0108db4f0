/*
 * Runs dk::parseResourceName over a table of names, one test for each row, and compares the stem,
 * scale and extension it returns, or checks that it returns nothing.
 */
#include "dk/ArtSource.h"

#include <gtest/gtest.h>

namespace
{
struct NameCase
{
    const char* name;
    bool parses;
    const char* stem;
    int scale;
    const char* extension;
};

// Lets GoogleTest print a failing row by its name instead of its raw bytes.
std::ostream& operator<< (std::ostream& out, const NameCase& nameCase) { return out << nameCase.name; }

// A scale counts only as 1, 2 or 3 with a lowercase x after a non-empty stem; otherwise it stays
// in the stem and the scale is 1, as in knob4x. An underscore before the scale is dropped, so
// _2x_png has no stem left and fails.
const NameCase nameCases[] = {
    { "knobDrive3x_png", true, "knobDrive", 3, "png" },
    { "knobDrive1x_png", true, "knobDrive", 1, "png" },
    { "art_json", true, "art", 1, "json" },
    { "charset_json", true, "charset", 1, "json" },
    { "stem_2x_png", true, "stem", 2, "png" },
    { "logo2x_PNG", true, "logo", 2, "png" },
    { "knob4x_png", true, "knob4x", 1, "png" },
    { "stem_4x_png", true, "stem_4x", 1, "png" },
    { "knob0x_png", true, "knob0x", 1, "png" },
    { "knob3X_png", true, "knob3X", 1, "png" },
    { "2x_png", true, "2x", 1, "png" },
    { "noUnderscore", false, "", 0, "" },
    { "_png", false, "", 0, "" },
    { "_2x_png", false, "", 0, "" },
};

class ResourceNames : public ::testing::TestWithParam<NameCase>
{
};
} // namespace

TEST_P (ResourceNames, SplitIntoStemScaleAndExtension)
{
    const auto& expected = GetParam();
    const auto parsed = dk::parseResourceName (expected.name);

    // This has to be an ASSERT, since the lines below dereference parsed.
    ASSERT_EQ (parsed.has_value(), expected.parses);

    if (! expected.parses)
        return;

    EXPECT_EQ (parsed->stem, expected.stem);
    EXPECT_EQ (parsed->scale, expected.scale);
    EXPECT_EQ (parsed->extension, expected.extension);
}

INSTANTIATE_TEST_SUITE_P (Table, ResourceNames, ::testing::ValuesIn (nameCases));
