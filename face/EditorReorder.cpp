// Moving the section plates: dragging by the grips, moving by keyboard and
// screen reader, writing the new order to the host, and following the order
// when it changes from outside.

#include "SectionTitles.h"
#include "Tinrack5Editor.h"

#include "dk/EditorFit.h"

namespace tinrack
{
namespace
{
// Each slide step covers 1 - exp(-dt / 0.03) of the way left, about 67 % in a frame of 1/30 s. A
// plate 100 px from its slot has 32.9, 10.8, 3.6, 1.2 and 0.4 px to go after five such frames and
// snaps home on the sixth.
constexpr float slideTimeConstant = 0.03f; // seconds
constexpr float slideSnapDistance = 0.3f;  // design pixels
constexpr float dragOvershoot = 12.0f;     // how far below its lowest slot a plate may be dragged
} // namespace

// Without a parameter this is the last known index, so syncOrder() sees no change.
int Tinrack5Editor::orderParameterIndex() const
{
    if (orderParameter == nullptr)
        return lastOrderIndex;

    // Rounded, not cut: the trip through 0..1 may bring 7 back as 6.9999995, which a plain cast
    // would turn into 6.
    const auto value = orderParameter->convertFrom0to1 (orderParameter->getValue());
    return juce::jlimit (0, numOrders - 1, (int) std::nearbyint (value));
}

// Puts the plates straight into their slots: with currentY equal to targetY, slidePlates() has
// nothing to move.
void Tinrack5Editor::takeInitialOrder()
{
    lastOrderIndex = orderParameterIndex();
    committedOrder = liveOrder = orderPermutation (lastOrderIndex);
    computeTargets (committedOrder);
    currentY = targetY;
    updateFocusOrder();
}

void Tinrack5Editor::computeTargets (const SectionOrder& order) { targetY = plateTops (order, plateHeight, bayTop); }

void Tinrack5Editor::layoutPlates()
{
    const auto s = scale();
    const auto origin = fittedBounds().getTopLeft().toFloat();

    for (int section = 0; section < numSections; ++section)
    {
        auto& p = plate (section);
        // The dragged plate's currentY goes on sliding towards its slot meanwhile, but dragY is
        // what shows.
        const auto y = section == dragIndex ? dragY : currentY[(size_t) section];
        p.setShownY (y);

        const auto& r = p.getPlateRect();
        const auto left = dk::roundHalfEven (origin.x + s * r.getX());
        const auto top = dk::roundHalfEven (origin.y + s * y);
        // Edges are rounded, not sizes, so that touching plates still meet. At scale 0.75 with the
        // origin at 0, a plate at 101 and 50 high spans 75.75 to 113.25, so 76 to 113, and the
        // next one, at 151, starts at 113. Its height of 37.5 rounded by itself would give 38 and
        // overlap.
        const juce::Rectangle<int> bounds { left, top,
                                            dk::roundHalfEven (origin.x + s * r.getX() + s * r.getWidth()) - left,
                                            dk::roundHalfEven (origin.y + s * y + s * r.getHeight()) - top };

        if (bounds != p.getBounds())
            p.setBounds (bounds);
    }

    if (! isDraggingPlate())
        return;

    const auto margin = dk::roundHalfEven (10.0 * s);
    const auto area = plate (dragIndex).getBounds().expanded (margin);
    // The area of the previous layout is included, so the place the plate has just left is painted
    // anew.
    repaint (shadowArea.isEmpty() ? area : area.getUnion (shadowArea));
    shadowArea = area;
}

void Tinrack5Editor::paintDragShadow (juce::Graphics& g)
{
    const auto s = scale();
    const auto bounds = plate (dragIndex).getBounds().toFloat();

    // Four stacked translucent layers, each wider and lower: a soft shadow
    // wherever the bay wall is bare.
    g.setColour (juce::Colours::black.withAlpha (0.11f));

    for (int i = 0; i < 4; ++i)
    {
        const auto e = (float) (2 * i + 1) * s;
        g.fillRoundedRectangle (bounds.getX() - e, bounds.getY() + (1.5f * (float) i + 2.0f) * s - e,
                                juce::jmax (bounds.getWidth() + 2.0f * e, 0.0f),
                                juce::jmax (bounds.getHeight() + 2.0f * e, 0.0f), (float) (2 * i + 3) * s);
    }
}

void Tinrack5Editor::beginPlateDrag (int section, juce::Point<int> mouse)
{
    dragIndex = section;
    liveOrder = committedOrder;
    // Where the plate was grabbed, in design pixels, so that it does not jump to the mouse. At
    // scale 2 with the face's top at 10, a press at 250 is design 120; for a plate at 100 the
    // offset is 20, and dragging to 270 puts it at 130 - 20 = 110.
    grabOffset = ((float) mouse.y - (float) fittedBounds().getY()) / scale() - currentY[(size_t) section];
    dragY = currentY[(size_t) section];

    // Over the other plates, under everything the overlay draws.
    plate (section).toBehind (&overlay);
    shadowArea = {};
    layoutPlates();
}

void Tinrack5Editor::dragPlateTo (juce::Point<int> mouse)
{
    const auto wanted = ((float) mouse.y - (float) fittedBounds().getY()) / scale() - grabOffset;
    const auto lowest = bayBottom - plateHeight[(size_t) dragIndex] + dragOvershoot;
    dragY = wanted < bayTop ? bayTop : juce::jmin (lowest, wanted);

    // Worked out from the committed order, not the live one, so the slot depends on where the
    // plate is now and not on its path.
    const auto slot = nearestSlot (committedOrder, dragIndex, dragY, plateHeight, bayTop);
    liveOrder = withSectionAt (committedOrder, dragIndex, slot);
    computeTargets (liveOrder);
    layoutPlates();
}

void Tinrack5Editor::endPlateDrag()
{
    const auto section = dragIndex;
    currentY[(size_t) section] = dragY; // it slides on from where it was dropped
    // Cleared before layoutPlates() runs, which from then on places this plate by currentY like
    // the others.
    dragIndex = -1;
    repaint (shadowArea);
    shadowArea = {};

    if (liveOrder != committedOrder)
    {
        commitOrder (liveOrder);
        announceMove (section);
    }
    else
    {
        computeTargets (committedOrder);
    }

    layoutPlates();
}

// Writes nothing to the host: the committed order's targets return, and the plate slides back from
// where it was let go.
void Tinrack5Editor::cancelPlateDrag()
{
    currentY[(size_t) dragIndex] = dragY;
    dragIndex = -1;
    repaint (shadowArea);
    shadowArea = {};
    liveOrder = committedOrder;
    computeTargets (committedOrder);
    layoutPlates();
}

int Tinrack5Editor::slotOfSection (int section) const { return juce::jmax (0, positionIn (getShownOrder(), section)); }

void Tinrack5Editor::movePlateBy (int section, int delta) { movePlateTo (section, slotOfSection (section) + delta); }

void Tinrack5Editor::movePlateTo (int section, int slot)
{
    if (isDraggingPlate())
        return;

    // A step past either end is clamped to the slot the plate already has, so the test below ends
    // it without a gesture or an announcement.
    const auto wanted = juce::jlimit (0, numSections - 1, slot);

    if (wanted == juce::jmax (0, positionIn (committedOrder, section)))
        return;

    commitOrder (withSectionAt (committedOrder, section, wanted));
    announceMove (section);
    plate (section).getHandle().grabKeyboardFocus();
}

void Tinrack5Editor::commitOrder (const SectionOrder& order)
{
    const auto index = orderIndexOf (order);

    // One complete gesture, for the host's automation and undo.
    if (orderParameter != nullptr)
    {
        orderParameter->beginChangeGesture();
        orderParameter->setValueNotifyingHost (orderParameter->convertTo0to1 ((float) index));
        orderParameter->endChangeGesture();
    }

    // Noted here so that the next syncOrder() does not take the face's own write for a change from
    // outside.
    lastOrderIndex = index;
    committedOrder = liveOrder = order;
    computeTargets (order);
    updateFocusOrder();
    updateAnimatorRate(); // the plates slide from the next frame
}

// Call it after commitOrder(), since the titles are read from committedOrder.
void Tinrack5Editor::announceMove (int section)
{
    juce::StringArray titles;

    for (const auto s : committedOrder)
        titles.add (sectionTitles[(size_t) s]);

    announced = juce::String (sectionTitles[(size_t) section]) + " moved to position "
                + juce::String (slotOfSection (section) + 1) + ": " + titles.joinIntoString (", ");
    juce::AccessibilityHandler::postAnnouncement (announced, juce::AccessibilityHandler::AnnouncementPriority::high);
    plate (section).getHandle().notifyPositionChanged();
}

// Follows the committed order, so the focus order stays put while a plate is being dragged.
void Tinrack5Editor::updateFocusOrder()
{
    inputKnob.setExplicitFocusOrder (1);

    for (int position = 0; position < numSections; ++position)
        plate (committedOrder[(size_t) position]).setExplicitFocusOrder (position + 2);

    faderSlider.setExplicitFocusOrder (numSections + 2);
}

void Tinrack5Editor::syncOrder()
{
    const auto index = orderParameterIndex();

    if (index == lastOrderIndex)
        return;

    // A change from outside (automation, undo, a restored state): the plates
    // slide there without an announcement; a drag in progress keeps its layout.
    lastOrderIndex = index;
    // During a drag, the next dragPlateTo() starts from this new order; a drop before that
    // compares liveOrder with it and commits the order shown.
    committedOrder = orderPermutation (index);

    if (! isDraggingPlate())
    {
        liveOrder = committedOrder;
        computeTargets (committedOrder);
    }

    updateFocusOrder();

    for (auto& p : plates)
        p->getHandle().notifyPositionChanged();
}

bool Tinrack5Editor::slidePlates (float dt)
{
    const auto step = 1.0f - std::exp (-dt / slideTimeConstant);
    auto moved = false;

    for (size_t i = 0; i < currentY.size(); ++i)
    {
        if (currentY[i] == targetY[i])
            continue;

        currentY[i] += step * (targetY[i] - currentY[i]);

        // The exponential alone only creeps nearer. The snap makes both values equal, which the
        // test above needs to let a plate rest and the frames slow down.
        if (std::abs (targetY[i] - currentY[i]) < slideSnapDistance)
            currentY[i] = targetY[i];

        // Set on the snapping frame too, so that the final position is laid out.
        moved = true;
    }

    if (moved)
        layoutPlates();

    return moved;
}

} // namespace tinrack
