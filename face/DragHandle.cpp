/*
 * Turns mouse and key input on a section's grip into calls on a PlateReorder, and offers the same
 * moves to screen readers through GripValue. The reorder holds the drag state: mouseDown begins a
 * drag, and the later handlers ask whether one still runs, since Escape can cancel it while the
 * button is down. The focus callbacks leave their findings in showRing and lackedFocus for paint,
 * keyPressed and mouseUp.
 */
#include "DragHandle.h"

#include "FaceControls.h"
#include "PlateReorder.h"
#include "SectionTitles.h"

namespace tinrack
{
namespace
{
// The grip as screen readers see it: a slider holding the section's position.
class GripValue : public juce::AccessibilityValueInterface
{
public:
    GripValue (PlateReorder& plateReorder, int sectionNumber)
        : reorder (plateReorder)
        , section (sectionNumber)
    {
    }

    bool isReadOnly() const override { return false; }
    // Slots count from 0 and positions from 1, so slot 0 reads as 1; setValue takes the 1 off
    // again.
    double getCurrentValue() const override { return reorder.slotOfSection (section) + 1; }

    juce::String getCurrentValueAsString() const override
    {
        return "position " + juce::String (reorder.slotOfSection (section) + 1) + " of " + juce::String (numSections);
    }

    void setValue (double position) override { reorder.movePlateTo (section, juce::roundToInt (position) - 1); }

    // A screen reader may hand back the whole text it shows ("position 2 of 5"):
    // the first number is the position, and a text without one means the first.
    void setValueAsString (const juce::String& text) override
    {
        // "position 2 of 5" has its first digit at index 9; of the cut text "2 of 5" only "2" is
        // kept, so setValue gets 2.0 and asks for slot 1.
        const auto digits = text.indexOfAnyOf ("0123456789");
        setValue (digits < 0 ? 0.0
                             : text.substring (digits).initialSectionContainingOnly ("0123456789").getDoubleValue());
    }

    AccessibleValueRange getRange() const override { return { { 1.0, (double) numSections }, 1.0 }; }

private:
    PlateReorder& reorder;
    const int section;
};

// Coordinates relative to a component that stays put do not shift when the grip itself moves under
// the mouse.
juce::Point<int> relativeTo (juce::Component& component, const juce::MouseEvent& event)
{
    return event.getEventRelativeTo (&component).getPosition();
}
} // namespace

DragHandle::DragHandle (PlateReorder& plateReorder, juce::Component& owner, int sectionNumber)
    : reorder (plateReorder)
    , editor (owner)
    , section (sectionNumber)
{
    setWantsKeyboardFocus (true);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    setTitle (juce::String (sectionTitles[(size_t) section]) + " section");
    setHelpText ("Drag up or down to move this section in the strip. With the handle focused, the Up and Down "
                 "arrow keys move it one place. Escape cancels a drag.");
}

void DragHandle::mouseDown (const juce::MouseEvent& event)
{
    // JUCE focuses a clicked grip before this is called; focusGained noted
    // whether it lacked the focus.
    showRing = false;
    repaint();
    reorder.beginPlateDrag (section, relativeTo (editor, event));
}

void DragHandle::mouseDrag (const juce::MouseEvent& event)
{
    if (reorder.isDraggingPlate())
        reorder.dragPlateTo (relativeTo (editor, event));
}

void DragHandle::mouseUp (const juce::MouseEvent&)
{
    // After Escape the button comes up with no drag left to end.
    if (reorder.isDraggingPlate())
        reorder.endPlateDrag();

    // A plain mouse drag leaves no focused grip behind.
    if (lackedFocus)
        giveAwayKeyboardFocus();

    // A press on a grip that already has the focus brings no focusGained, so a flag left set would
    // make that press drop the focus.
    lackedFocus = false;
}

void DragHandle::paint (juce::Graphics& g)
{
    if (showRing && hasKeyboardFocus (false))
        csface::drawFocusRing (g, getLocalBounds().toFloat(), 5.0f);
}

bool DragHandle::keyPressed (const juce::KeyPress& key)
{
    if (! showRing)
    {
        showRing = true;
        repaint();
    }

    // Keys with a modifier go unhandled, so a shortcut such as Ctrl+Up can reach the parent
    // components.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::escapeKey)
    {
        if (! reorder.isDraggingPlate())
            return false;

        reorder.cancelPlateDrag();
        return true;
    }

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        reorder.movePlateBy (section, code == juce::KeyPress::upKey ? -1 : 1);
        return true;
    }

    return false;
}

void DragHandle::focusGained (FocusChangeType cause)
{
    showRing = cause == focusChangedByTabKey;
    lackedFocus = cause == focusChangedByMouseClick;
    repaint();
}

// showRing stays as it was: paint checks the focus itself, and the next focusGained sets the flag
// anew.
void DragHandle::focusLost (FocusChangeType) { repaint(); }

std::unique_ptr<juce::AccessibilityHandler> DragHandle::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::slider, juce::AccessibilityActions {},
        juce::AccessibilityHandler::Interfaces { std::make_unique<GripValue> (reorder, section) });
}

void DragHandle::notifyPositionChanged()
{
    // The handler is null while the grip has no native window; then there is nobody to tell.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

} // namespace tinrack
