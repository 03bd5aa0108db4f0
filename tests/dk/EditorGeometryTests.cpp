/*
 * Tests how the editor turns a window size into a layout, and how it picks its first window size.
 * The fit tests set a size and compare the fitted canvas, the scale and the badge with worked
 * values; the fallback tests do the same with the panel, the layout or the design size left out.
 * The first-size tests pass lists of usable screen areas to setInitialSize and read back the size
 * and limits. Unless a test says otherwise the design is 634 x 840.
 */
#include "TestEditor.h"

#include <gtest/gtest.h>

namespace
{
// The layout a product with a panel gives: the whole canvas as content and
// the badge in the bottom right corner.
void addProductLayout (FixtureTable& table)
{
    table.png ("panel1x_png", solidImage (4, 4, juce::Colours::green))
        .png ("logo1x_png", solidImage (4, 4, juce::Colours::orange))
        .json ("art_json", R"({ "layout": { "content": [0, 0, 634, 840], "logo": [584, 790, 44, 44] } })");
}

struct FitCase
{
    int width, height;
    juce::Rectangle<int> fitted;
    float scale;
    juce::Rectangle<int> logo;
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// raw bytes.
std::ostream& operator<< (std::ostream& out, const FitCase& fitCase)
{
    return out << fitCase.width << " x " << fitCase.height;
}

class EditorFit : public ::testing::TestWithParam<FitCase>
{
};
} // namespace

TEST_P (EditorFit, FitsTheCanvasKeepingItsShapeAndMapsTheLayout)
{
    const auto& expected = GetParam();
    FixtureTable table;
    addProductLayout (table);
    FixtureProcessor processor;
    // Declared last so that it is destroyed first, while the processor and the table it was built
    // on still exist.
    TestEditor editor { processor, table.source() };

    editor.setSize (expected.width, expected.height);

    EXPECT_EQ (editor.fittedBounds(), expected.fitted);
    EXPECT_FLOAT_EQ (editor.scale(), expected.scale);
    // The skin's zoom has to follow the editor's scale, as art is drawn with the one and laid out
    // with the other.
    EXPECT_FLOAT_EQ (editor.editorSkin().zoom, expected.scale);
    EXPECT_EQ (editor.rectFor ("logo", {}), expected.logo);
    EXPECT_EQ (editor.logoBounds(), expected.logo);
    EXPECT_EQ (editor.logoBadge().getBounds(), expected.logo);
    EXPECT_TRUE (editor.logoBadge().isVisible());
    EXPECT_EQ (editor.contentBounds(), expected.fitted);
}

// The smaller of width / 634 and height / 840 decides the scale. For 700 x 700 that is 700 / 840,
// giving a width of 528.3, rounded to 528 and centred at (700 - 528) / 2 = 86. The expected scale
// is then 528 / 634, taken from the rounded width: the badge's x is 584 times that, 486, plus 86,
// and its side of 44 becomes 37.
INSTANTIATE_TEST_SUITE_P (
    WindowSizes, EditorFit,
    ::testing::Values (FitCase { 634, 840, { 0, 0, 634, 840 }, 1.0f, { 584, 790, 44, 44 } },
                       FitCase { 900, 840, { 133, 0, 634, 840 }, 1.0f, { 717, 790, 44, 44 } },
                       FitCase { 1268, 1680, { 0, 0, 1268, 1680 }, 2.0f, { 1168, 1580, 88, 88 } },
                       FitCase { 951, 1260, { 0, 0, 951, 1260 }, 1.5f, { 876, 1185, 66, 66 } },
                       FitCase { 700, 700, { 86, 0, 528, 700 }, 528.0f / 634.0f, { 86 + 486, 658, 37, 37 } }));

TEST (EditorFallbacks, WithoutArtTheContentSitsBelowATitleBarWithTheBadgeAtItsEnd)
{
    FixtureTable table;
    table.png ("logo1x_png", solidImage (4, 4, juce::Colours::orange));
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };

    editor.setSize (1268, 1680);

    // At scale 2 this is (12, 42, 610, 786) in design units: a 12-unit border on the sides and
    // bottom, and 12 units below a 30-unit title bar.
    EXPECT_EQ (editor.contentBounds(), juce::Rectangle<int> (24, 84, 1220, 1572));
    // In design units (598, 3, 24, 24): it ends at 622, level with the content's right edge, and
    // has 3 units above and below it in the title bar.
    EXPECT_EQ (editor.logoBounds(), juce::Rectangle<int> (1196, 6, 48, 48));
    EXPECT_TRUE (editor.logoBadge().isVisible());
}

TEST (EditorFallbacks, ALayoutContentRectangleCountsEvenWithoutAPanel)
{
    FixtureTable table;
    table.json ("art_json", R"({ "layout": { "content": [10, 20, 100, 200] } })");
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };

    editor.setSize (634, 840);

    EXPECT_EQ (editor.contentBounds(), juce::Rectangle<int> (10, 20, 100, 200));
    EXPECT_FALSE (editor.logoBadge().isVisible()) << "no logo art";
}

TEST (EditorFallbacks, ADesignWithoutSizeUsesTheWholeWindow)
{
    FixtureTable table;
    FixtureProcessor processor;
    // A design of 0 x 0 gives no ratio to divide by, so the window itself is the canvas and the
    // scale stays 1.
    TestEditor editor { processor, table.source(), 0, 0 };

    editor.setSize (300, 200);

    EXPECT_EQ (editor.fittedBounds(), juce::Rectangle<int> (0, 0, 300, 200));
    EXPECT_FLOAT_EQ (editor.scale(), 1.0f);
}

namespace
{
struct FirstSizeCase
{
    std::vector<juce::Rectangle<int>> usableAreas;
    int width, height;
};

std::ostream& operator<< (std::ostream& out, const FirstSizeCase& sizeCase)
{
    out << "usable";

    for (const auto& area : sizeCase.usableAreas)
        out << " " << area.getWidth() << " x " << area.getHeight();

    return out;
}

class FirstSize : public ::testing::TestWithParam<FirstSizeCase>
{
};
} // namespace

TEST_P (FirstSize, SuitsTheSmallestUsableDisplayArea)
{
    const auto& expected = GetParam();
    FixtureTable table;
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };

    editor.setInitialSize (expected.usableAreas);

    EXPECT_EQ (editor.getWidth(), expected.width);
    EXPECT_EQ (editor.getHeight(), expected.height);
    EXPECT_TRUE (editor.isResizable());

    // The minimum is the design at 0.6: 840 x 0.6 = 504, and 634 x 0.6 = 380.4, rounded to 380.
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 380);
    EXPECT_EQ (limits->getMinimumHeight(), 504);
    EXPECT_EQ (limits->getMaximumWidth(), 6000);
    EXPECT_EQ (limits->getMaximumHeight(), 6000);
}

// The numbers show several regimes. A usable height of 1040 keeps the design size; 1400 gives 980,
// or 70 per cent; 2080 stops at 1260, one and a half times the design. A height of 728 gives 655,
// about 90 per cent, and 500 ends at the minimum of 504. With two displays the smaller one
// decides, and an empty area or an empty list gives the largest size, 951 x 1260.
INSTANTIATE_TEST_SUITE_P (
    UsableAreas, FirstSize,
    ::testing::Values (FirstSizeCase { { { 0, 0, 1920, 1040 } }, 634, 840 },
                       FirstSizeCase { { { 0, 0, 2560, 1400 } }, 740, 980 },
                       FirstSizeCase { { { 0, 0, 3840, 2080 } }, 951, 1260 },
                       FirstSizeCase { { { 0, 0, 1366, 728 } }, 495, 655 },
                       FirstSizeCase { { { 0, 0, 3840, 2080 }, { 3840, 0, 1366, 728 } }, 495, 655 },
                       FirstSizeCase { { { 0, 0, 1024, 500 } }, 380, 504 },
                       FirstSizeCase { { { 0, 0, 0, 0 } }, 951, 1260 }, FirstSizeCase { {}, 951, 1260 }));

TEST (FirstSizeFromDisplays, FromTheMachinesOwnDisplaysKeepsTheDesignShapeWithinTheLimits)
{
    FixtureTable table;
    FixtureProcessor processor;
    TestEditor editor { processor, table.source() };

    // The result depends on the machine running the test, so only the lower limits and the shape
    // can be checked. The tolerance leaves room for rounding to whole pixels: 380 / 504 is 0.7540
    // against 0.7548.
    editor.setInitialSize();

    EXPECT_GE (editor.getWidth(), 380);
    EXPECT_GE (editor.getHeight(), 504);
    EXPECT_NEAR ((double) editor.getWidth() / editor.getHeight(), 634.0 / 840.0, 0.005);
}
