#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tinrack
{
class PlateReorder;

// The grip of a section plate: dragged, it moves the plate to a new place in
// the processing order; focused, Up and Down move it one place and Escape
// cancels a drag. Screen readers see a slider whose value is the section's
// position, 1 to 5.
class DragHandle : public juce::Component
{
public:
    // Mouse positions reach the reorder relative to the editor.
    DragHandle (PlateReorder& reorder, juce::Component& editor, int section);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Tells screen readers that the section's position changed.
    void notifyPositionChanged();

private:
    PlateReorder& reorder;
    juce::Component& editor;
    const int section;
    bool lackedFocus = false; // it had no keyboard focus until the mouse press that holds it
    bool showRing = false;    // keyboard use shows the focus ring; a click does not

    JUCE_DECLARE_NON_COPYABLE (DragHandle)
};

} // namespace tinrack
