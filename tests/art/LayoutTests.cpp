/*
 * Checks the numbers in the layout document itself, without opening any picture. Some tests pin
 * exact values, others test relations between entries, such as plates that tile a bay or a fader
 * cap that covers its rest position. The names to check come from a hand-kept list joined with the
 * rectangles of the layer table, so a new layer is covered as soon as it has a row.
 */
#include "ArtFixtures.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

using namespace artfixtures;

namespace
{
// The layout names that the editor base and the face look up besides the
// rectangles of the layers they draw: points, hit areas, meter geometry.
const char* const otherNamesTheFaceReads[] = {
    "content",
    "logo",
    "feelerLPivot",
    "feelerRPivot",
    "grWindow",
    "grNeedlePivot",
    "grNeedleAngles",
    "grNeedleLength",
    "grNeedleHub",
    "vuWindow",
    "vuNeedlePivot",
    "vuNeedleAngles",
    "vuNeedleLength",
    "vuNeedleHub",
    "faderHit",
    "faderTravel",
    "faderRestY",
    "lcd",
    "lcdText",
    "gripDrive",
    "gripFilters",
    "gripGate",
    "gripEq",
    "gripComp",
    "s3SmokeRoot",
    "s3SparksCentre",
    "loBellHit",
    "hiBellHit",
    "logoHotpotLidPivot",
    "logoHotpotHit",
    "logoSievePivot",
    "logoSieveHit",
    "logoTollArmRest",
    "logoTollArmPivot",
    "logoTollHit",
    "logoTiltFigurePivot",
    "logoTiltHit",
    "logoTiltZone",
    "logoTiltPoseBAnchor",
    "logoTiltPoseCAnchor",
    "logoTiltPoseDAnchor",
    "logoTiltPoseEAnchor",
    "logoTiltPoseFAnchor",
    "logoViceBodyPivot",
    "logoViceHandlePivot",
    "logoViceKnobPivot",
    "logoViceHubPivot",
    "logoViceHit",
};

// Every layout name that the editor base and the face look up.
juce::StringArray namesTheFaceReads()
{
    // Several layers share a rectangle, and lcd is in the list above as well, so names are added
    // only once and a bad entry is reported once. The backdrop is skipped because it fills the
    // whole canvas and needs no rectangle lookup.
    juce::StringArray names (otherNamesTheFaceReads, (int) std::size (otherNamesTheFaceReads));
    for (const auto& layer : productLayers())
        if (layer.role != Role::backdrop)
            names.addIfNotAlreadyThere (layer.rectangle);
    return names;
}

TEST (Layout, TheDesignCanvasIs634By840)
{
    EXPECT_EQ ((int) artJson()["design"]["width"], 634);
    EXPECT_EQ ((int) artJson()["design"]["height"], 840);
}

TEST (Layout, EveryNameTheFaceReadsHoldsFourNumbers)
{
    for (const auto& name : namesTheFaceReads())
        EXPECT_TRUE (hasBox (name)) << name;
}

TEST (Layout, EveryEntryHoldsFourNumbersAndThereAre148)
{
    const auto names = layoutNames();
    for (const auto& name : names)
        EXPECT_TRUE (hasBox (name)) << name;
    // The count catches entries that were added or dropped without anyone noticing; change it
    // together with art.json.
    EXPECT_EQ (names.size(), 148);
}

// One expected entry. The four numbers are compared by position, so for pivots, angles and lengths
// they are plain slots and not a rectangle.
struct Fixed
{
    const char* name;
    double x, y, w, h;
};

TEST (Layout, TheFixedValuesAreKeptExactly)
{
    const Fixed fixed[] = {
        { "content", 0, 0, 634, 840 },
        { "logo", 584, 790, 44, 44 },
        { "plateDrive", 14, 200, 606, 98 },
        { "plateFilters", 14, 298, 606, 77 },
        { "plateGate", 14, 375, 606, 80 },
        { "plateEq", 14, 455, 606, 140 },
        { "plateComp", 14, 595, 606, 92 },
        { "grWindow", 244.76, 96.06, 119.34, 45.97 },
        { "grNeedlePivot", 305.16, 139.26, 0, 0 },
        { "grNeedleAngles", -71.8, -71.8, 71.6, 0 },
        { "grNeedleLength", 34.18, 0, 0, 0 },
        { "grNeedleHub", 0, 0, 0, 0 },
        { "vuWindow", 400.63, 96.65, 105.78, 45.97 },
        { "vuNeedlePivot", 453.67, 138.93, 0, 0 },
        { "vuNeedleAngles", -72.7, -68.7, 36.6, 70.9 },
        { "vuNeedleLength", 33.0, 0, 0, 0 },
        { "vuNeedleHub", 0, 0, 0, 0 },
        { "lcd", 396, 734, 112, 32 },
        { "lcdText", 417.15, 742.49, 78.33, 13.39 },
    };

    for (const auto& f : fixed)
    {
        const auto b = box (f.name);
        // Exact equality is meant here: both sides come from the same decimal text, so even a
        // small edit to the document should show.
        EXPECT_EQ (b.x, f.x) << f.name;
        EXPECT_EQ (b.y, f.y) << f.name;
        EXPECT_EQ (b.w, f.w) << f.name;
        EXPECT_EQ (b.h, f.h) << f.name;
    }

    // These two sizes decide the pixel size of the alien pictures, 264 by 78 at 1x after rounding.
    EXPECT_EQ (box ("alienRest").w, 264.01);
    EXPECT_EQ (box ("alienRest").h, 77.79);
}

TEST (Layout, TheAlienFramesShareTheRestingFramesRectangle)
{
    const auto rest = box ("alienRest");
    for (const auto& frame : layersWithRole (Role::alienFrame))
    {
        // Looks the frame up by its stem, not by its rectangle field, which is alienRest in each
        // alien row and would only compare the entry with itself.
        const auto b = box (frame.stem);
        EXPECT_TRUE (b.x == rest.x && b.y == rest.y && b.w == rest.w && b.h == rest.h) << frame.stem;
    }
}

TEST (Layout, ThePlatesTileTheBayInPaintedOrder)
{
    const char* const painted[] = { "plateDrive", "plateFilters", "plateGate", "plateEq", "plateComp" };
    const auto bay = box ("bay");
    // Carries the bottom of one plate to the top of the next, so a gap or an overlap fails at the
    // plate where it starts: 200 + 98 = 298, + 77 = 375, + 80 = 455, + 140 = 595, + 92 = 687.
    // These are whole numbers, which a double holds exactly, so they can be compared without a
    // tolerance.
    double y = 200;
    for (const auto* name : painted)
    {
        const auto plate = box (name);
        EXPECT_TRUE (plate.x >= bay.x && plate.right() <= bay.right() && plate.y >= bay.y
                     && plate.bottom() <= bay.bottom())
            << name << " is not inside the bay";
        EXPECT_EQ (plate.y, y) << name;
        EXPECT_EQ (plate.x, box ("plateDrive").x) << name;
        EXPECT_EQ (plate.w, box ("plateDrive").w) << name;
        y = plate.bottom();
    }
    EXPECT_EQ (y, 687);
}

TEST (Layout, EverythingAPlateCarriesLiesInsideIt)
{
    // Besides the layers it carries: its grip, points and hit areas.
    std::map<juce::String, juce::StringArray> carried {
        { "plateDrive", { "gripDrive", "s3SmokeRoot", "s3SparksCentre", "logoHotpotLidPivot", "logoHotpotHit" } },
        { "plateFilters", { "gripFilters", "logoSievePivot", "logoSieveHit" } },
        { "plateGate", { "gripGate", "logoTollArmPivot", "logoTollHit" } },
        { "plateEq",
          { "gripEq", "loBellHit", "hiBellHit", "logoTiltFigurePivot", "logoTiltHit", "logoTiltZone",
            "logoTiltPoseBAnchor", "logoTiltPoseCAnchor", "logoTiltPoseDAnchor", "logoTiltPoseEAnchor",
            "logoTiltPoseFAnchor" } },
        { "plateComp",
          { "gripComp", "logoViceBodyPivot", "logoViceHandlePivot", "logoViceKnobPivot", "logoViceHubPivot",
            "logoViceHit" } },
    };
    // Adds the layers to the hand-written names under the same plate key. The smoke layer has no
    // plate and may reach beyond plateDrive, but its root point is listed above and has to stay
    // inside.
    for (const auto& layer : productLayers())
        if (layer.plate != nullptr)
            carried[layer.plate].add (layer.rectangle);

    for (const auto& [plateName, children] : carried)
    {
        const auto plate = box (plateName);
        for (const auto& child : children)
        {
            const auto c = box (child);
            // Touching the plate's edge is allowed. An entry whose w and h are 0 has right() equal
            // to x and bottom() equal to y, so the same test works for a point.
            EXPECT_TRUE (c.x >= plate.x && c.y >= plate.y && c.right() <= plate.right() && c.bottom() <= plate.bottom())
                << child << " is not inside " << plateName;
        }
    }
}

TEST (Layout, TheFaderTravelsAbout99DesignPixelsAndRestsOnIt)
{
    const auto travel = box ("faderTravel");
    EXPECT_EQ (travel.x, travel.w) << "a vertical travel: [x, top, x, bottom]";
    // The slots hold two end points, so the length is the last slot minus the second, and w and h
    // are not sizes here. A length from 97 to 101 passes.
    EXPECT_NEAR (travel.h - travel.y, 99.0, 2.0);
    // Only the first slot of this entry is used, and it holds a y position.
    const auto rest = box ("faderRestY").x;
    EXPECT_TRUE (rest > travel.y && rest < travel.h);
    const auto cap = box ("faderCap");
    EXPECT_TRUE (cap.y < rest && cap.bottom() > rest);
}

TEST (Layout, TheEqFigureLandsOnTheEqPlatesLogo)
{
    // A fixed landing point that has to lie strictly inside all three areas. In plateEq, which
    // runs from 455 to 595, it leaves 20.6 pixels below it.
    const double landingX = 102.8, landingY = 574.4;
    for (const auto* area : { "plateEq", "logoTiltZone", "logoTiltHit" })
    {
        const auto b = box (area);
        EXPECT_TRUE (landingX > b.x && landingX < b.right() && landingY > b.y && landingY < b.bottom()) << area;
    }
}
} // namespace
