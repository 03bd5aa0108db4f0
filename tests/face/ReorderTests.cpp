/*
 * Drives plate reordering through a whole editor by mouse, arrow keys, Tab, automation and the
 * accessibility interface. The tests keep two orders apart: the shown one, which follows a drag at
 * once, and the committed one, which belongs to the order parameter. A drop, an arrow key or a
 * screen reader's value commits and announces a move, while automation changes the order silently.
 * Plates slide to their targets over several frames, so positions are read after running frames,
 * except where the slide or a drag itself is under test.
 */
#include "FaceFixtures.h"

using namespace tinrack;

namespace
{
// Where a section's grip is on the editor now.
juce::Point<float> gripCentre (FaceHarness& face, int section)
{
    // The point is taken through the handle's present place, so it differs from call to call while
    // a plate slides or is dragged.
    auto& handle = face.editor->plate (section).getHandle();
    return face.editor->getLocalPoint (&handle, handle.getLocalBounds().getCentre().toFloat());
}

// Drags a plate by its grip: press, move in steps, and release unless asked not to.
void dragGrip (FaceHarness& face, int section, float dy, bool releaseIt = true)
{
    // Taken once, before the press: the grip moves along with the drag, and asking again at each
    // step would add up the distances.
    const auto start = gripCentre (face, section);

    face.press (start);

    // Eight equal steps, so a drag of 120 px moves 15 px at a time and the last step lands on the
    // full distance.
    for (int step = 1; step <= 8; ++step)
        face.move (start.translated (0.0f, dy * (float) step / 8.0f));

    // Without the release the drag stays open, and the caller can look at the layout in mid-drag
    // before ending it.
    if (releaseIt)
        face.release (start.translated (0.0f, dy));
}

// The result is null when nothing follows. The traverser is a temporary, but the component it
// finds belongs to the editor, so the pointer stays good.
juce::Component* nextInTabOrder (juce::Component& from)
{
    return from.createKeyboardFocusTraverser()->getNextComponent (&from);
}
} // namespace

TEST (Reorder, DraggingDriveBelowGateWritesOneGestureAndAnnouncesTheMove)
{
    FaceHarness face;
    GestureCounter gestures { face.parameter (Param::order) };

    dragGrip (face, driveSection, 120.0f, false);
    // Drive's top is dragged from 200 to 320. The slots among the other plates start at 200, 277
    // and 357, and 320 is 37 from the third but 43 from the second, so Drive takes the third.
    EXPECT_EQ (face.editor->getShownOrder(), (SectionOrder { 1, 2, 0, 3, 4 })) << "the others make room";
    EXPECT_EQ (gestures.begun, 0) << "nothing is written while dragging";

    face.release (gripCentre (face, driveSection));
    // Orders are numbered as sorted permutations: Filters first skips 24, Gate as the second of
    // the four left skips 6 more, and Drive next skips none, which makes 30.
    EXPECT_EQ (face.value (Param::order), 30.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_EQ (face.editor->lastAnnouncement(), "Drive moved to position 3: Filters, Gate, Drive, EQ, Compressor");

    // The plates slide to their new places.
    face.frames (30);
    // Filters and Gate now stand above Drive: 200 + 77 + 80 = 357.
    EXPECT_EQ (face.editor->plateY (driveSection), 357.0f);
    EXPECT_EQ (face.editor->plateY (filtersSection), 200.0f);
    EXPECT_EQ (face.editor->plate (driveSection).getY(), 357);
}

TEST (Reorder, ADropInTheStartingSlotOrAnEscapeWritesNothing)
{
    FaceHarness face;
    GestureCounter gestures { face.parameter (Param::order) };

    // At 230 the plate is still nearer to its own slot at 200 than to the next at 277, so the drop
    // changes nothing.
    dragGrip (face, driveSection, 30.0f);
    EXPECT_EQ (gestures.begun, 0);
    EXPECT_EQ (face.editor->lastAnnouncement(), "");

    dragGrip (face, driveSection, 200.0f, false);
    EXPECT_NE (face.editor->getShownOrder(), face.editor->getCommittedOrder());
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (face.editor->isDraggingPlate());
    EXPECT_EQ (face.editor->getShownOrder(), (SectionOrder { 0, 1, 2, 3, 4 }));
    // The button is still down after Escape, so its later release must not commit the abandoned
    // drag.
    face.release (gripCentre (face, driveSection));

    EXPECT_EQ (gestures.begun, 0);
    EXPECT_EQ (face.value (Param::order), 0.0f);
    EXPECT_EQ (face.editor->lastAnnouncement(), "");

    face.frames (30);
    EXPECT_EQ (face.editor->plateY (driveSection), 200.0f) << "slid back";

    // Without a drag, Escape is passed on.
    face.editor->plate (driveSection).getHandle().grabKeyboardFocus();
    EXPECT_FALSE (face.key (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST (Reorder, APlateIsDraggedNoHigherThanTheBayAndTwelvePixelsBelowIt)
{
    FaceHarness face;

    // Comp starts at 595 as the last plate, so 300 px down runs into the lower limit.
    dragGrip (face, compSection, 300.0f, false);
    EXPECT_EQ (face.editor->plate (compSection).getY(), 595 + 12);
    face.move (gripCentre (face, compSection).translated (0.0f, -900.0f));
    EXPECT_EQ (face.editor->plate (compSection).getY(), 200);
    EXPECT_EQ (face.editor->getShownOrder(), (SectionOrder { 4, 0, 1, 2, 3 }));
    // The pointer is let go far above the bay, yet the drop counts as the first slot, as the plate
    // was held at the top.
    face.release (gripCentre (face, compSection).translated (0.0f, -900.0f));
    EXPECT_EQ (face.value (Param::order), (float) orderIndexOf ({ 4, 0, 1, 2, 3 }));
}

TEST (Reorder, ArrowKeysOnAFocusedGripMoveItsSectionOnePlace)
{
    FaceHarness face;
    auto& driveHandle = face.editor->plate (driveSection).getHandle();
    driveHandle.grabKeyboardFocus();
    ASSERT_TRUE (driveHandle.hasKeyboardFocus (false));

    // The key is used up even though Drive cannot go higher; nothing is written or announced.
    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::upKey))) << "consumed at the top";
    EXPECT_EQ (face.value (Param::order), 0.0f);
    EXPECT_EQ (face.editor->lastAnnouncement(), "");

    EXPECT_TRUE (face.key (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (face.editor->getCommittedOrder(), (SectionOrder { 1, 0, 2, 3, 4 }));
    EXPECT_EQ (face.editor->lastAnnouncement(), "Drive moved to position 2: Filters, Drive, Gate, EQ, Compressor");
    EXPECT_TRUE (driveHandle.hasKeyboardFocus (false)) << "focus stays on the moved grip";

    EXPECT_FALSE (face.key (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)))
        << "with a modifier the key is passed on";

    // Tab goes on through the sections in the new processing order.
    auto* next = nextInTabOrder (driveHandle);
    EXPECT_EQ (next, &face.editor->plate (driveSection).getInButton());
    juce::Component* afterDrive = next;

    for (int i = 0; i < 5; ++i)
        afterDrive = nextInTabOrder (*afterDrive); // knob, three stage buttons, then the next plate's grip

    // Gate follows because the order is now Filters, Drive, Gate; in the old order Filters would
    // have come next.
    EXPECT_EQ (afterDrive, &face.editor->plate (gateSection).getHandle());
}

TEST (Reorder, TabVisitsInputThenEverySectionInProcessingOrderThenTheFader)
{
    FaceHarness face;
    face.setValue (Param::order, (float) orderIndexOf ({ 4, 3, 2, 1, 0 }));
    // The editor takes up a changed parameter on a frame, so the tab order is read after one.
    face.frame();

    std::vector<juce::Component*> handles;
    juce::Component* current = &face.editor->getInputKnob().getSlider();

    // Other controls on the way are passed over, and a null ends the walk too, so the check below
    // tells whether the fader was really reached.
    while ((current = nextInTabOrder (*current)) != nullptr && current != &face.editor->getFaderSlider())
        if (auto* handle = dynamic_cast<DragHandle*> (current))
            handles.push_back (handle);

    ASSERT_EQ (current, &face.editor->getFaderSlider());
    ASSERT_EQ (handles.size(), 5u);

    // In the reversed order position 0 holds section 4, hence 4 - position.
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ (handles[(size_t) position], &face.editor->plate (4 - position).getHandle());
}

TEST (Reorder, AutomationSlidesThePlatesWithoutAnAnnouncementAndLeavesADragAlone)
{
    FaceHarness face;
    face.setValue (Param::order, 119.0f); // Comp, EQ, Gate, Filters, Drive
    face.frame();
    // The target changes at once and the drawn position follows, so the two differ after a single
    // frame.
    EXPECT_EQ (face.editor->plateTargetY (compSection), 200.0f);
    EXPECT_NE (face.editor->plateY (compSection), 200.0f) << "it slides, it does not jump";
    face.frames (30);
    EXPECT_EQ (face.editor->plateY (compSection), 200.0f);
    EXPECT_EQ (face.editor->lastAnnouncement(), "");

    // During a drag the committed order changes under it; the dragged layout stays.
    dragGrip (face, driveSection, -30.0f, false);
    // Drive is last, at 589. Dragged up to 559 it is still nearer to that slot than to the one at
    // 512, so the shown order stays reversed while the parameter goes back to 0.
    const auto shown = face.editor->getShownOrder();
    face.setValue (Param::order, 0.0f);
    face.frame();
    EXPECT_EQ (face.editor->getShownOrder(), shown);
    EXPECT_EQ (face.editor->getCommittedOrder(), (SectionOrder { 0, 1, 2, 3, 4 }));
}

TEST (Reorder, ScreenReadersSeeEachGripAsItsPositionAndCanSetIt)
{
    FaceHarness face;
    auto& handle = face.editor->plate (gateSection).getHandle();
    auto* accessibility = handle.getAccessibilityHandler();
    ASSERT_NE (accessibility, nullptr);
    EXPECT_EQ (accessibility->getRole(), juce::AccessibilityRole::slider);

    auto* value = accessibility->getValueInterface();
    ASSERT_NE (value, nullptr);
    // Positions count from 1 here, while sections and slots count from 0: Gate is section 2 and
    // stands third.
    EXPECT_EQ (value->getCurrentValue(), 3.0);
    EXPECT_EQ (value->getCurrentValueAsString(), "position 3 of 5");

    value->setValueAsString ("position 1");
    // A value set this way commits at once, with no drag or frame needed, and is announced like a
    // drop.
    EXPECT_EQ (face.editor->getCommittedOrder(), (SectionOrder { 2, 0, 1, 3, 4 }));
    EXPECT_EQ (face.editor->lastAnnouncement(), "Gate moved to position 1: Gate, Drive, Filters, EQ, Compressor");

    value->setValue (9.0);
    EXPECT_EQ (value->getCurrentValue(), 5.0) << "clamped to the last place";
    value->setValueAsString ("position 2 of 5");
    EXPECT_EQ (value->getCurrentValue(), 2.0) << "the first number is the position";
    value->setValueAsString ("none");
    EXPECT_EQ (value->getCurrentValue(), 1.0) << "no digits reads as the first place";
}
