/*
 * Compares the layout table compiled into the program with art.json, so that the two cannot drift
 * apart unnoticed.
 */
#include "ArtFixtures.h"

#include <FaceLayoutDefaults.h>

#include <gtest/gtest.h>

using namespace artfixtures;

namespace
{
TEST (LayoutDefaults, TheCompiledInTableEqualsArtJsonEntryForEntry)
{
    // The two names left out are content and logo: 148 layout entries give 146 in the table.
    EXPECT_EQ (faceLayoutDefaultsCount, layoutNames().size() - 2);

    for (const auto& entry : faceLayoutDefaults)
    {
        SCOPED_TRACE (entry.name);
        ASSERT_TRUE (hasBox (entry.name));
        const auto b = box (entry.name);
        // The JSON value is narrowed to float first, because a decimal such as 264.01 differs
        // between float and double.
        EXPECT_EQ (entry.x, (float) b.x);
        EXPECT_EQ (entry.y, (float) b.y);
        EXPECT_EQ (entry.w, (float) b.w);
        EXPECT_EQ (entry.h, (float) b.h);
    }
}

TEST (LayoutDefaults, TheEditorBasesOwnEntriesAreNotInTheTable)
{
    for (const auto& entry : faceLayoutDefaults)
    {
        EXPECT_STRNE (entry.name, "content");
        EXPECT_STRNE (entry.name, "logo");
    }
}
} // namespace
