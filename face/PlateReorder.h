#pragma once

#include "PlateBay.h"
#include "SectionPlate.h"

#include "dk/EditorBase.h"

#include <functional>

namespace tinrack
{
// The order of the five section plates in the editor's bay, and every way it
// changes: a plate dragged by its grip (raised over the others with a shadow
// while the others make room), moved by the keyboard or a screen reader, or
// set from outside by automation, undo or a restored state. A move by the user
// is written to the order parameter as one gesture and announced to screen
// readers; the keyboard visits the plates in processing order; the plates
// slide to their places. Positions are design pixels, mouse positions editor
// pixels relative to the editor.
class PlateReorder
{
public:
    using Plates = std::array<std::unique_ptr<SectionPlate>, numSections>;

    // The focus order of the first plate; the others follow in processing order.
    static constexpr int firstPlateFocusOrder = 2;

    // The plates stand in the editor where the layout paints them, which makes
    // the bay; a dragged plate is raised to just behind `raisedUnder`. Without
    // an order parameter the order is the face's own.
    PlateReorder (dk::EditorBase& editor, const Plates& plates, juce::Component& raisedUnder,
                  juce::RangedAudioParameter* orderParameter);

    // Measures the bay and puts the plates in the order the parameter holds,
    // once they all exist.
    void takeInitialOrder();
    // Places the plates' components where they are shown now, at the editor's scale.
    void layoutPlates();

    void beginPlateDrag (int section, juce::Point<int> mouse);
    void dragPlateTo (juce::Point<int> mouse);
    void endPlateDrag();
    void cancelPlateDrag();
    bool isDraggingPlate() const noexcept { return dragIndex >= 0; }
    // Painted on the editor under the plates while a plate is dragged.
    void paintDragShadow (juce::Graphics& g) const;

    // A move by the keyboard or a screen reader, to a slot 0..4 (clamped) or by
    // a number of places; ignored during a drag.
    void movePlateTo (int section, int slot);
    void movePlateBy (int section, int delta);
    // The section's place 0..4 in the order shown.
    int slotOfSection (int section) const;

    // Follows a change of the order parameter from outside; once a frame.
    void syncOrder();
    // Moves the plates a frame's step towards their places; whether any moved.
    bool slidePlates (float dt);

    const SectionOrder& getCommittedOrder() const noexcept { return committedOrder; }
    // During a drag, the order the plates make room for.
    const SectionOrder& getShownOrder() const noexcept { return isDraggingPlate() ? liveOrder : committedOrder; }
    // Where each plate's top is on its slide, and where it is sliding to.
    float plateY (int section) const noexcept { return currentY[(size_t) section]; }
    float plateTargetY (int section) const noexcept { return targetY[(size_t) section]; }
    bool isSliding() const noexcept { return currentY != targetY; }

    // Called when a new order is committed: the plates slide from the next frame.
    std::function<void()> onCommit;

    // How a move's announcement reaches screen readers: through JUCE's
    // accessibility layer, unless someone else wants to hear it.
    std::function<void (const juce::String&, juce::AccessibilityHandler::AnnouncementPriority)> postAnnouncement =
        juce::AccessibilityHandler::postAnnouncement;

private:
    SectionPlate& plate (int section) const { return *plates[(size_t) section]; }
    int orderParameterIndex() const;
    void computeTargets (const SectionOrder& order);
    void commitOrder (const SectionOrder& order);
    void announceMove (int section);
    void updateFocusOrder();

    dk::EditorBase& editor;
    const Plates& plates;
    juce::Component& raisedUnder;
    juce::RangedAudioParameter* const orderParameter;

    float bayTop = 0.0f, bayBottom = 0.0f;
    PlateHeights plateHeight {};
    SectionOrder committedOrder = orderTable[0];
    SectionOrder liveOrder = orderTable[0];
    std::array<float, numSections> currentY {}, targetY {};
    int lastOrderIndex = 0;
    int dragIndex = -1;
    float dragY = 0.0f;
    float grabOffset = 0.0f;
    juce::Rectangle<int> shadowArea;

    JUCE_DECLARE_NON_COPYABLE (PlateReorder)
};

} // namespace tinrack
