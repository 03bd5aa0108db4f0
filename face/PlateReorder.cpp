// Moving the section plates: dragging by the grips, moving by keyboard and
// screen reader, writing the new order to the host, and following the order
// when it changes from outside.

#include "PlateReorder.h"

#include "SectionTitles.h"

#include "dk/EditorFit.h"

namespace tinrack
{
namespace
{
constexpr float slideTimeConstant = 0.03f; // seconds
constexpr float slideSnapDistance = 0.3f;  // design pixels
constexpr float dragOvershoot = 12.0f;     // how far below its lowest slot a plate may be dragged

// The drag shadow: four stacked translucent layers, each wider and lower.
constexpr int shadowLayers = 4;
float shadowSpread (int layer) { return (float) (2 * layer + 1); }   // design pixels out on every side
float shadowDrop (int layer) { return 1.5f * (float) layer + 2.0f; } // design pixels down

// How far the shadow reaches out of the plate, in editor pixels: its lowest
// layer's bottom edge, and a pixel for the antialiasing.
int shadowReach (float scale)
{
    const auto lowest = shadowLayers - 1;
    return (int) std::ceil ((shadowSpread (lowest) + shadowDrop (lowest)) * scale) + 1;
}
} // namespace

PlateReorder::PlateReorder (dk::EditorBase& owner, const Plates& platesInBay, juce::Component& raisedOver,
                            juce::RangedAudioParameter* order)
    : editor (owner)
    , plates (platesInBay)
    , raisedUnder (raisedOver)
    , orderParameter (order)
{
}

int PlateReorder::orderParameterIndex() const
{
    if (orderParameter == nullptr)
        return lastOrderIndex;

    const auto value = orderParameter->convertFrom0to1 (orderParameter->getValue());
    return juce::jlimit (0, numOrders - 1, (int) std::nearbyint (value));
}

void PlateReorder::takeInitialOrder()
{
    for (int section = 0; section < numSections; ++section)
        plateHeight[(size_t) section] = plate (section).getPlateRect().getHeight();

    bayTop = plates.front()->getPlateRect().getY();
    bayBottom = plates.back()->getPlateRect().getBottom();

    lastOrderIndex = orderParameterIndex();
    committedOrder = liveOrder = orderPermutation (lastOrderIndex);
    computeTargets (committedOrder);
    currentY = targetY;
    updateFocusOrder();
}

void PlateReorder::computeTargets (const SectionOrder& order) { targetY = plateTops (order, plateHeight, bayTop); }

void PlateReorder::layoutPlates()
{
    const auto s = editor.scale();
    const auto origin = editor.fittedBounds().getTopLeft().toFloat();

    for (int section = 0; section < numSections; ++section)
    {
        auto& p = plate (section);
        const auto y = section == dragIndex ? dragY : currentY[(size_t) section];
        p.setShownY (y);

        const auto& r = p.getPlateRect();
        const auto left = dk::roundHalfEven (origin.x + s * r.getX());
        const auto top = dk::roundHalfEven (origin.y + s * y);
        const juce::Rectangle<int> bounds { left, top,
                                            dk::roundHalfEven (origin.x + s * r.getX() + s * r.getWidth()) - left,
                                            dk::roundHalfEven (origin.y + s * y + s * r.getHeight()) - top };

        if (bounds != p.getBounds())
            p.setBounds (bounds);
    }

    if (! isDraggingPlate())
        return;

    const auto area = plate (dragIndex).getBounds().expanded (shadowReach (s));
    editor.repaint (shadowArea.isEmpty() ? area : area.getUnion (shadowArea));
    shadowArea = area;
}

void PlateReorder::paintDragShadow (juce::Graphics& g) const
{
    const auto s = editor.scale();
    const auto bounds = plate (dragIndex).getBounds().toFloat();

    // A soft shadow wherever the bay wall is bare; what the editor paints
    // after it keeps its own colour and opacity.
    juce::Graphics::ScopedSaveState saved (g);
    g.setColour (juce::Colours::black.withAlpha (0.11f));

    for (int i = 0; i < shadowLayers; ++i)
    {
        const auto e = shadowSpread (i) * s;
        g.fillRoundedRectangle (bounds.getX() - e, bounds.getY() + shadowDrop (i) * s - e,
                                juce::jmax (bounds.getWidth() + 2.0f * e, 0.0f),
                                juce::jmax (bounds.getHeight() + 2.0f * e, 0.0f), (float) (2 * i + 3) * s);
    }
}

void PlateReorder::beginPlateDrag (int section, juce::Point<int> mouse)
{
    dragIndex = section;
    liveOrder = committedOrder;
    grabOffset = ((float) mouse.y - (float) editor.fittedBounds().getY()) / editor.scale() - currentY[(size_t) section];
    dragY = currentY[(size_t) section];

    // Over the other plates, under everything the overlay draws.
    plate (section).toBehind (&raisedUnder);
    shadowArea = {};
    layoutPlates();
}

void PlateReorder::dragPlateTo (juce::Point<int> mouse)
{
    const auto wanted = ((float) mouse.y - (float) editor.fittedBounds().getY()) / editor.scale() - grabOffset;
    const auto lowest = bayBottom - plateHeight[(size_t) dragIndex] + dragOvershoot;
    dragY = wanted < bayTop ? bayTop : juce::jmin (lowest, wanted);

    const auto slot = nearestSlot (committedOrder, dragIndex, dragY, plateHeight, bayTop);
    liveOrder = withSectionAt (committedOrder, dragIndex, slot);
    computeTargets (liveOrder);
    layoutPlates();
}

void PlateReorder::endPlateDrag()
{
    const auto section = dragIndex;
    currentY[(size_t) section] = dragY; // it slides on from where it was dropped
    dragIndex = -1;
    editor.repaint (shadowArea);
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

void PlateReorder::cancelPlateDrag()
{
    currentY[(size_t) dragIndex] = dragY;
    dragIndex = -1;
    editor.repaint (shadowArea);
    shadowArea = {};
    liveOrder = committedOrder;
    computeTargets (committedOrder);
    layoutPlates();
}

int PlateReorder::slotOfSection (int section) const { return juce::jmax (0, positionIn (getShownOrder(), section)); }

void PlateReorder::movePlateBy (int section, int delta) { movePlateTo (section, slotOfSection (section) + delta); }

void PlateReorder::movePlateTo (int section, int slot)
{
    if (isDraggingPlate())
        return;

    const auto wanted = juce::jlimit (0, numSections - 1, slot);

    if (wanted == juce::jmax (0, positionIn (committedOrder, section)))
        return;

    commitOrder (withSectionAt (committedOrder, section, wanted));
    announceMove (section);
    plate (section).getHandle().grabKeyboardFocus();
}

void PlateReorder::commitOrder (const SectionOrder& order)
{
    const auto index = orderIndexOf (order);

    // One complete gesture, for the host's automation and undo.
    if (orderParameter != nullptr)
    {
        orderParameter->beginChangeGesture();
        orderParameter->setValueNotifyingHost (orderParameter->convertTo0to1 ((float) index));
        orderParameter->endChangeGesture();
    }

    lastOrderIndex = index;
    committedOrder = liveOrder = order;
    computeTargets (order);
    updateFocusOrder();

    if (onCommit != nullptr)
        onCommit();
}

void PlateReorder::announceMove (int section)
{
    juce::StringArray titles;

    for (const auto s : committedOrder)
        titles.add (sectionTitles[(size_t) s]);

    postAnnouncement (juce::String (sectionTitles[(size_t) section]) + " moved to position "
                          + juce::String (slotOfSection (section) + 1) + ": " + titles.joinIntoString (", "),
                      juce::AccessibilityHandler::AnnouncementPriority::high);
    plate (section).getHandle().notifyPositionChanged();
}

void PlateReorder::updateFocusOrder()
{
    for (int position = 0; position < numSections; ++position)
        plate (committedOrder[(size_t) position]).setExplicitFocusOrder (firstPlateFocusOrder + position);
}

void PlateReorder::syncOrder()
{
    const auto index = orderParameterIndex();

    if (index == lastOrderIndex)
        return;

    // A change from outside (automation, undo, a restored state): the plates
    // slide there without an announcement; a drag in progress keeps its layout.
    lastOrderIndex = index;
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

bool PlateReorder::slidePlates (float dt)
{
    const auto step = 1.0f - std::exp (-dt / slideTimeConstant);
    auto moved = false;

    for (size_t i = 0; i < currentY.size(); ++i)
    {
        if (currentY[i] == targetY[i])
            continue;

        currentY[i] += step * (targetY[i] - currentY[i]);

        if (std::abs (targetY[i] - currentY[i]) < slideSnapDistance)
            currentY[i] = targetY[i];

        moved = true;
    }

    if (moved)
        layoutPlates();

    return moved;
}

} // namespace tinrack
