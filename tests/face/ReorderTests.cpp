/*
 * Checks how the five plates are put in a new order by mouse, arrow keys, automation and screen
 * reader. Three things are told apart throughout: the order shown while a plate is dragged, the
 * committed order, and the order parameter, which a drag writes only on its drop. The plates'
 * positions follow by sliding, so tests that read a final place run frames first. Other tests
 * compare pictures of the editor to see that shadows and focus rings appear and go.
 */
#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
// Where a section's grip is on the editor now.
juce::Point<float> gripCentre (FaceHarness& face, int section)
{
    // The grip travels with its plate, so this is worked out afresh on each call and a result kept
    // from before a move is out of date.
    auto& handle = face.editor->plate (section).getHandle();
    return face.editor->getLocalPoint (&handle, handle.getLocalBounds().getCentre().toFloat());
}

// Drags a plate by its grip: press, move in steps, and release unless asked not to.
void dragGrip (FaceHarness& face, int section, float dy, bool releaseIt = true)
{
    // Taken once, before the press, because the grip moves during the drag and the steps are
    // measured from where it began.
    const auto start = gripCentre (face, section);

    face.press (start);

    // Eight equal moves, the last exactly dy away: for 120 px they are 15, 30 and so on up to 120.
    // Without the release the drag stays open, and the caller can look at it before ending it.
    for (int step = 1; step <= 8; ++step)
        face.move (start.translated (0.0f, dy * (float) step / 8.0f));

    if (releaseIt)
        face.release (start.translated (0.0f, dy));
}

juce::Component* nextInTabOrder (juce::Component& from)
{
    // Gives null after the last component, so a loop over this has to test for it.
    return from.createKeyboardFocusTraverser()->getNextComponent (&from);
}

using Priority = juce::AccessibilityHandler::AnnouncementPriority;

// What the face asks JUCE's accessibility layer to announce to screen readers.
struct Announcements
{
    explicit Announcements (PlateReorder& reorder)
    {
        // Takes the place of the function that posts through JUCE, so the texts land here instead.
        // The callback holds this object's address, so the object must not be copied or moved
        // afterwards.
        reorder.postAnnouncement = [this] (const juce::String& text, Priority priority)
        {
            texts.add (text);
            EXPECT_EQ (priority, Priority::high) << text;
        };
    }

    juce::StringArray texts;
};
} // namespace

TEST (Reorder, DraggingDriveBelowGateWritesOneGestureAndAnnouncesTheMove)
{
    FaceHarness face;
    auto& reorder = face.editor->getPlateReorder();
    Announcements heard { reorder };
    GestureCounter gestures { face.parameter (Param::order) };

    // Drive starts at 200 and is dragged to 320. With Drive lifted out the slots start at 200,
    // 277, 357, 497 and 589, and 357 is the nearest, 37 px away against 43 for 277. That is slot
    // 2, the third place.
    dragGrip (face, driveSection, 120.0f, false);
    EXPECT_EQ (reorder.getShownOrder(), (SectionOrder { 1, 2, 0, 3, 4 })) << "the others make room";
    EXPECT_EQ (gestures.begun, 0) << "nothing is written while dragging";

    face.release (gripCentre (face, driveSection));
    // Orders are numbered as sorted permutations. Filters first skips the 24 orders that start
    // with Drive, Gate second skips the 6 that go on with Drive, and the rest is in ascending
    // order: 24 + 6 = 30.
    EXPECT_EQ (face.value (Param::order), 30.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_EQ (heard.texts, juce::StringArray { "Drive moved to position 3: Filters, Gate, Drive, EQ, Compressor" });

    // The plates slide to their new places.
    face.frames (30);
    // Filters and Gate now lie above Drive: 200 + 77 + 80 = 357.
    EXPECT_EQ (reorder.plateY (driveSection), 357.0f);
    EXPECT_EQ (reorder.plateY (filtersSection), 200.0f);
    EXPECT_EQ (face.editor->plate (driveSection).getY(), 357);
}

TEST (Reorder, ADropInTheStartingSlotOrAnEscapeWritesNothing)
{
    FaceHarness face;
    auto& reorder = face.editor->getPlateReorder();
    Announcements heard { reorder };
    GestureCounter gestures { face.parameter (Param::order) };

    // Drive reaches 230, short of 238.5, the middle between the first two slots, so it falls back
    // to where it was.
    dragGrip (face, driveSection, 30.0f);
    EXPECT_EQ (gestures.begun, 0);
    EXPECT_TRUE (heard.texts.isEmpty());

    // This time it reaches 400 and the shown order does change, which gives Escape something to
    // undo.
    dragGrip (face, driveSection, 200.0f, false);
    EXPECT_NE (reorder.getShownOrder(), reorder.getCommittedOrder());
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (reorder.isDraggingPlate());
    EXPECT_EQ (reorder.getShownOrder(), (SectionOrder { 0, 1, 2, 3, 4 }));
    // The button is still down after Escape. Letting it go must not count as a drop, so the
    // gestures and the value are checked after it.
    face.release (gripCentre (face, driveSection));

    EXPECT_EQ (gestures.begun, 0);
    EXPECT_EQ (face.value (Param::order), 0.0f);
    EXPECT_TRUE (heard.texts.isEmpty());

    face.frames (30);
    EXPECT_EQ (reorder.plateY (driveSection), 200.0f) << "slid back";

    // Without a drag, Escape is passed on.
    face.editor->plate (driveSection).getHandle().grabKeyboardFocus();
    EXPECT_FALSE (face.key (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST (Reorder, APlateIsDraggedNoHigherThanTheBayAndTwelvePixelsBelowIt)
{
    FaceHarness face;

    // Compressor rests at 595 in the last slot, so 300 px of dragging are cut to 12.
    dragGrip (face, compSection, 300.0f, false);
    EXPECT_EQ (face.editor->plate (compSection).getY(), 595 + 12);
    // Still the same drag: the pointer goes far above the bay and the plate stops at its top edge,
    // 200.
    face.move (gripCentre (face, compSection).translated (0.0f, -900.0f));
    EXPECT_EQ (face.editor->plate (compSection).getY(), 200);
    EXPECT_EQ (face.editor->getPlateReorder().getShownOrder(), (SectionOrder { 4, 0, 1, 2, 3 }));
    face.release (gripCentre (face, compSection).translated (0.0f, -900.0f));
    EXPECT_EQ (face.value (Param::order), (float) orderIndexOf ({ 4, 0, 1, 2, 3 }));
}

TEST (Reorder, ArrowKeysOnAFocusedGripMoveItsSectionOnePlace)
{
    FaceHarness face;
    auto& reorder = face.editor->getPlateReorder();
    Announcements heard { reorder };
    auto& driveHandle = face.editor->plate (driveSection).getHandle();
    driveHandle.grabKeyboardFocus();
    ASSERT_TRUE (driveHandle.hasKeyboardFocus (false));

    // Drive is already first, so nothing can move, yet the key is still taken and not passed on.
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::upKey))) << "consumed at the top";
    EXPECT_EQ (face.value (Param::order), 0.0f);
    EXPECT_TRUE (heard.texts.isEmpty());

    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::downKey)));
    // An arrow key commits at once, with no drop to wait for, and makes an announcement as a drop
    // does.
    EXPECT_EQ (reorder.getCommittedOrder(), (SectionOrder { 1, 0, 2, 3, 4 }));
    EXPECT_EQ (heard.texts, juce::StringArray { "Drive moved to position 2: Filters, Drive, Gate, EQ, Compressor" });
    EXPECT_TRUE (driveHandle.hasKeyboardFocus (false)) << "focus stays on the moved grip";

    EXPECT_FALSE (face.key (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)))
        << "with a modifier the key is passed on";

    // Tab goes on through the sections in the new processing order.
    auto* next = nextInTabOrder (driveHandle);
    EXPECT_EQ (next, &face.editor->plate (driveSection).getInButton());
    juce::Component* afterDrive = next;

    for (int i = 0; i < 5; ++i)
        afterDrive = nextInTabOrder (*afterDrive); // knob, three stage buttons, then the next plate's grip

    EXPECT_EQ (afterDrive, &face.editor->plate (gateSection).getHandle());
}

TEST (Reorder, TabVisitsInputThenEverySectionInProcessingOrderThenTheFader)
{
    FaceHarness face;
    face.setValue (Param::order, (float) orderIndexOf ({ 4, 3, 2, 1, 0 }));
    face.frame();

    std::vector<juce::Component*> handles;
    juce::Component* current = &face.editor->getInputKnob().getSlider();

    // Ends at the fader, or on null if the order runs out before it. The assertion after the loop
    // tells the two apart.
    while ((current = nextInTabOrder (*current)) != nullptr && current != &face.editor->getFaderSlider())
        if (auto* handle = dynamic_cast<DragHandle*> (current))
            handles.push_back (handle);

    ASSERT_EQ (current, &face.editor->getFaderSlider());
    ASSERT_EQ (handles.size(), 5u);

    // The order was reversed, so position 0 holds section 4 and position 4 holds section 0.
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ (handles[(size_t) position], &face.editor->plate (4 - position).getHandle());
}

TEST (Reorder, AutomationSlidesThePlatesWithoutAnAnnouncementAndLeavesADragAlone)
{
    FaceHarness face;
    auto& reorder = face.editor->getPlateReorder();
    Announcements heard { reorder };
    // The last of the 120 orders, counted from 0, is the full reversal.
    face.setValue (Param::order, 119.0f); // Comp, EQ, Gate, Filters, Drive
    face.frame();
    // The target jumps to the new place in the first frame while the drawn position trails behind
    // it.
    EXPECT_EQ (reorder.plateTargetY (compSection), 200.0f);
    EXPECT_NE (reorder.plateY (compSection), 200.0f) << "it slides, it does not jump";
    face.frames (30);
    EXPECT_EQ (reorder.plateY (compSection), 200.0f);
    EXPECT_TRUE (heard.texts.isEmpty());

    // During a drag the committed order changes under it; the dragged layout stays.
    dragGrip (face, driveSection, -30.0f, false);
    const auto shown = reorder.getShownOrder();
    face.setValue (Param::order, 0.0f);
    face.frame();
    EXPECT_EQ (reorder.getShownOrder(), shown);
    EXPECT_EQ (reorder.getCommittedOrder(), (SectionOrder { 0, 1, 2, 3, 4 }));
}

TEST (Reorder, ScreenReadersSeeEachGripAsItsPositionAndCanSetIt)
{
    FaceHarness face;
    auto& reorder = face.editor->getPlateReorder();

    // Left alone, the face posts its announcements through JUCE.
    using Post = void (*) (const juce::String&, Priority);
    // target gives null unless the stored callable is exactly a function pointer of this type.
    // This has to come before Announcements, which replaces the callable.
    ASSERT_NE (reorder.postAnnouncement.target<Post>(), nullptr);
    EXPECT_EQ (*reorder.postAnnouncement.target<Post>(), &juce::AccessibilityHandler::postAnnouncement);

    Announcements heard { reorder };
    auto& handle = face.editor->plate (gateSection).getHandle();
    auto* accessibility = handle.getAccessibilityHandler();
    ASSERT_NE (accessibility, nullptr);
    EXPECT_EQ (accessibility->getRole(), juce::AccessibilityRole::slider);

    auto* value = accessibility->getValueInterface();
    ASSERT_NE (value, nullptr);
    // Positions count from 1 for screen readers, while sections and slots count from 0: Gate is
    // section 2 and stands at position 3.
    EXPECT_EQ (value->getCurrentValue(), 3.0);
    EXPECT_EQ (value->getCurrentValueAsString(), "position 3 of 5");

    // The text needs no "of 5" to be understood. The change goes on to the committed order and is
    // announced like any other move.
    value->setValueAsString ("position 1");
    EXPECT_EQ (reorder.getCommittedOrder(), (SectionOrder { 2, 0, 1, 3, 4 }));
    EXPECT_EQ (heard.texts, juce::StringArray { "Gate moved to position 1: Gate, Drive, Filters, EQ, Compressor" });

    value->setValue (9.0);
    EXPECT_EQ (value->getCurrentValue(), 5.0) << "clamped to the last place";
    value->setValueAsString ("position 2 of 5");
    EXPECT_EQ (value->getCurrentValue(), 2.0) << "the first number is the position";
    value->setValueAsString ("none");
    EXPECT_EQ (value->getCurrentValue(), 1.0) << "no digits reads as the first place";
}

TEST (Reorder, ADraggedPlateIsRaisedWithAShadowThatLeavesNothingBehind)
{
    enum class Ending
    {
        dropInItsSlot,
        dropInAnother,
        escape
    };

    for (const auto ending : { Ending::dropInItsSlot, Ending::dropInAnother, Ending::escape })
    {
        SCOPED_TRACE ((int) ending);
        FaceHarness face;
        auto& drive = face.editor->plate (driveSection);
        auto& filters = face.editor->plate (filtersSection);
        // The reference for the end of the test, so it has to be taken before anything is pressed.
        const auto resting = face.shownPicture();
        const auto restingBounds = drive.getBounds();
        // The area from the top plate to the bottom one in editor pixels, with a margin of 10 so
        // that traces of a shadow beside the plates are covered too.
        const auto bay =
            face.editor
                ->designToEditor (drive.getPlateRect().getUnion (face.editor->plate (compSection).getPlateRect()))
                .getSmallestIntegerContainer()
                .expanded (10);

        // Down over the filters plate, which has not made room yet: 30 px stays
        // in the drive's slot, 60 px lands it below the filters.
        dragGrip (face, driveSection, ending == Ending::dropInAnother ? 60.0f : 30.0f, false);
        const auto dragged = face.shownPicture();
        // Compares what is on the screen with a fresh picture of the whole editor. A difference
        // would be a spot that changed but was not repainted.
        EXPECT_TRUE (differingPixelsIn (dragged, face.snapshot(), dragged.getBounds()).isEmpty())
            << "repainted where it changed";

        // Raised: where the two plates overlap, the dragged one's picture shows
        // wherever it is opaque.
        const auto overlap = drive.getBounds().getIntersection (filters.getBounds());
        // No frames have run since the drag, so the filters plate is still at 298. Drive is 98 px
        // high and now starts at 230 or 260, so it reaches over it.
        ASSERT_FALSE (overlap.isEmpty());
        // The plate is pictured by itself so that its pixels can be compared one by one.
        // See-through pixels are skipped, because there the plate below shows.
        const auto drivePicture = drive.createComponentSnapshot (drive.getLocalBounds());
        auto opaquePixels = 0;

        for (auto y = overlap.getY(); y < overlap.getBottom(); ++y)
            for (auto x = overlap.getX(); x < overlap.getRight(); ++x)
                if (const auto own = drivePicture.getPixelAt (x - drive.getX(), y - drive.getY()); own.isOpaque())
                {
                    EXPECT_EQ (dragged.getPixelAt (x, y), own) << x << ", " << y;
                    ++opaquePixels;
                }

        // Makes sure the comparison covered more than half of the overlap and did not pass for
        // lack of opaque pixels.
        EXPECT_GT (opaquePixels, overlap.getWidth() * overlap.getHeight() / 2);

        // The shadow darkens the bare bay wall beside the plate, which at rest
        // shows the same wall.
        for (const auto x : { drive.getX() - 2, drive.getRight() + 1 })
            for (auto y = drive.getY() + 10; y < drive.getBottom() - 10; ++y)
            {
                // The columns checked lie just outside the dragged plate. They must also lie
                // outside its resting place, or the earlier picture would show the plate there and
                // not the wall.
                ASSERT_FALSE (restingBounds.contains (x, y));
                const auto before = resting.getPixelAt (x, y);
                const auto now = dragged.getPixelAt (x, y);
                EXPECT_LT (now.getRed() + now.getGreen() + now.getBlue(),
                           before.getRed() + before.getGreen() + before.getBlue())
                    << x << ", " << y;
            }

        if (ending == Ending::escape)
        {
            EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::escapeKey)));
        }

        // Drops the plate in two of the endings. After Escape the drag is already over and this
        // only lets the button go.
        face.release (gripCentre (face, driveSection));
        face.frames (30);

        const auto shown = face.shownPicture();
        EXPECT_TRUE (differingPixelsIn (shown, face.snapshot(), shown.getBounds()).isEmpty())
            << "no shadow or plate left on the screen";

        if (ending == Ending::dropInAnother)
        {
            EXPECT_EQ (face.editor->getPlateReorder().getCommittedOrder(), (SectionOrder { 1, 0, 2, 3, 4 }));
        }
        else
        {
            // Both a drop in the same slot and Escape have to bring back the picture from before
            // the drag, pixel for pixel.
            EXPECT_TRUE (differingPixelsIn (shown, resting, bay).isEmpty()) << "the bay as it was";
        }
    }
}

TEST (Reorder, AGripShowsItsFocusRingAfterTabButNotAfterAClick)
{
    FaceHarness face;
    const auto resting = face.shownPicture();
    const auto ringShown = [&] (int section)
    {
        auto& handle = face.editor->plate (section).getHandle();
        const auto area = face.editor->getLocalArea (&handle, handle.getLocalBounds());
        // Any difference from the resting picture within the grip's area counts as the ring. That
        // holds only while the plates stay in their places, so nothing in this test may reorder
        // them.
        return ! differingPixelsIn (face.shownPicture(), resting, area).isEmpty();
    };

    auto& driveHandle = face.editor->plate (driveSection).getHandle();
    face.editor->getInputKnob().getSlider().grabKeyboardFocus();
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::tabKey)));
    ASSERT_TRUE (driveHandle.hasKeyboardFocus (false)) << "the first plate's grip follows the input";
    EXPECT_TRUE (ringShown (driveSection)) << "after Tab";

    // A click on the focused grip hides the ring; it keeps the focus, and a
    // key shows the ring again.
    face.press (gripCentre (face, driveSection));
    EXPECT_FALSE (ringShown (driveSection)) << "held";
    face.release (gripCentre (face, driveSection));
    EXPECT_TRUE (driveHandle.hasKeyboardFocus (false));
    EXPECT_FALSE (ringShown (driveSection)) << "after the click";
    // Up on the first plate moves nothing, so the picture can differ only by the ring.
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_TRUE (ringShown (driveSection)) << "after a key";

    // A click on a grip without the focus shows no ring, held or after.
    auto& gateHandle = face.editor->plate (gateSection).getHandle();
    face.press (gripCentre (face, gateSection));
    EXPECT_TRUE (gateHandle.hasKeyboardFocus (false));
    EXPECT_FALSE (ringShown (gateSection)) << "held";
    face.release (gripCentre (face, gateSection));
    // Gate had no focus before the click and gives it up on release, whereas Drive, focused
    // beforehand, kept it through its click.
    EXPECT_FALSE (gateHandle.hasKeyboardFocus (false)) << "a plain click leaves no focused grip";
    EXPECT_FALSE (ringShown (gateSection)) << "after the click";
    EXPECT_FALSE (ringShown (driveSection)) << "the drive's grip lost the focus";
}
