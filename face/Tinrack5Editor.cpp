/*
 * Builds the face, fits its design pixels to the window and turns touches into LCD updates and
 * earlier frames. Positions are kept in design pixels, and designTransform is the one path from
 * there to editor pixels, for drawing, repainting and placing controls alike. The editor's own
 * paint lies beneath its child components, while the overlay, added last, draws what must lie
 * above the plates. Mouse events on the controls arrive through a listener and end in trackTouch,
 * which refreshes the LCD, retimes the frame clock and paints at once.
 */
#include "Tinrack5Editor.h"

#include "SectionTitles.h"

#include "dk/EditorFit.h"

namespace tinrack
{
namespace
{
constexpr int faceWidth = 634;
constexpr int faceHeight = 840;

// Component bounds for a rectangle in editor pixels: its edges rounded.
juce::Rectangle<int> roundedEdges (juce::Rectangle<float> r)
{
    const auto x = dk::roundHalfEven (r.getX());
    const auto y = dk::roundHalfEven (r.getY());
    // The size comes from the rounded edges, not from rounding the width, so rectangles that share
    // an edge still meet. With x 10.4 and width 5.4 the edges are 10 and 16, giving 6 where
    // rounding the width would give 5.
    return { x, y, dk::roundHalfEven (r.getRight()) - x, dk::roundHalfEven (r.getBottom()) - y };
}
} // namespace

juce::AudioProcessorEditor* Tinrack5Editor::createFor (Tinrack5Processor& processor)
{
    return new Tinrack5Editor (processor);
}

// The plate reorder is handed the plates array while its pointers are still null; the body fills
// it before takeInitialOrder is called.
Tinrack5Editor::Tinrack5Editor (Tinrack5Processor& processorToEdit, const dk::ArtSource& art)
    : dk::EditorBase (processorToEdit, art, productIdentity(), faceWidth, faceHeight)
    , processor (processorToEdit)
    , layout (skin)
    , lcd (*this, layout)
    , needles (layout, processorToEdit.meterFeed(), processorToEdit.parameters)
    , inputKnob (processorToEdit.parameters, idOf (Param::input), "Input")
    , driveKnob (processorToEdit.parameters, idOf (Param::drive), "Drive")
    , hpfKnob (processorToEdit.parameters, idOf (Param::hpf), "High-pass")
    , lpfKnob (processorToEdit.parameters, idOf (Param::lpf), "Low-pass")
    , overlay (*this)
    , plateReorder (*this, plates, overlay, processorToEdit.parameters.getParameter (idOf (Param::order)))
{
    createControls();

    for (int section = 0; section < numSections; ++section)
    {
        auto& plate = plates[(size_t) section];
        plate = std::make_unique<SectionPlate> (*this, section, processor.parameters);
        addAndMakeVisible (*plate);
    }

    createEqKnobs();
    setUpControls();
    addPlateContents();
    setUpAnimations();

    addAndMakeVisible (inputKnob);
    setUpFader();
    addAndMakeVisible (faderSlider);
    refreshFaderCap();

    fillTouchTable();

    // Every touch of a control reaches the editor, which tells the LCD.
    addMouseListener (this, true);
    // Added after the plates and the fader, so it is drawn on top of them.
    addAndMakeVisible (overlay);

    plateReorder.takeInitialOrder();
    // Leaves numSections focus places between the input knob and the fader, which keeps the knob
    // first and the fader last in whatever order the plates stand.
    inputKnob.setExplicitFocusOrder (PlateReorder::firstPlateFocusOrder - 1);
    faderSlider.setExplicitFocusOrder (PlateReorder::firstPlateFocusOrder + numSections);
    seenBlockCount = processor.meterFeed().blockCount.load (std::memory_order_acquire);
    updateLamps();
    refreshLcd();

    if (const auto rate = windowRepaintRate())
        slowWindowRepaintTimers (*rate);

    animator.onFrame = [this] { animationFrame(); };
    onScreenWatch.onNews = [this] { updateAnimatorRate(); };
    plateReorder.onCommit = [this] { updateAnimatorRate(); };
    animator.startTimerHz (30);

    // Sizing the editor can run layoutContent, which places the overlay, the knob, the fader and
    // the plates, so all of them must exist by now.
    setInitialSize();
}

Tinrack5Editor::~Tinrack5Editor()
{
    // Frames stop first, so none can run during teardown. The slider does not own its look, so it
    // lets go of it before the members are destroyed.
    animator.stopTimer();
    removeMouseListener (this);
    faderSlider.setLookAndFeel (nullptr);
}

//==============================================================================
juce::Rectangle<float> Tinrack5Editor::designToEditor (juce::Rectangle<float> design) const
{
    return design.transformedBy (designTransform());
}

juce::AffineTransform Tinrack5Editor::designTransform() const
{
    const auto origin = fittedBounds().getTopLeft().toFloat();
    // Scale first, then move: at scale 1.5 with the origin at (10, 0), design point (100, 200)
    // lands on (160, 300).
    return juce::AffineTransform::scale (scale()).translated (origin);
}

void Tinrack5Editor::repaintDesign (juce::Rectangle<float> design, float grow)
{
    // A negative grow shrinks the area, and the size stops at 0. The result is rounded outwards,
    // so edge pixels that are only partly covered are repainted too.
    const juce::Rectangle<float> grown { design.getX() - grow, design.getY() - grow,
                                         juce::jmax (design.getWidth() + 2.0f * grow, 0.0f),
                                         juce::jmax (design.getHeight() + 2.0f * grow, 0.0f) };
    repaint (designToEditor (grown).getSmallestIntegerContainer());
}

void Tinrack5Editor::drawLayer (juce::Graphics& g, const juce::String& layer, juce::Rectangle<float> rect,
                                juce::AffineTransform transform, float alpha)
{
    auto* art = skin.find (layer);

    if (art == nullptr || alpha <= 0.0f || rect.isEmpty())
        return;

    // A layer drawn larger picks a denser picture.
    const auto resolution = std::sqrt (std::abs (transform.getDeterminant())) * skin.scaleFor (g);

    juce::Graphics::ScopedSaveState saved (g);
    // The layer's own motion applies first, in design pixels, and the fit to the window second.
    // Callers can therefore turn or shift a layer without knowing the scale.
    g.addTransform (transform.followedBy (designTransform()));
    g.setOpacity (juce::jmin (alpha, 1.0f));
    art->draw (g, rect, resolution);
}

bool Tinrack5Editor::meetsClip (juce::Graphics& g, juce::Rectangle<float> design) const
{
    // Tests only the rectangle given, so for a layer that moves the caller must pass the whole
    // area it can reach, as with smokeArea.
    return g.clipRegionIntersects (designToEditor (design).getSmallestIntegerContainer());
}

float Tinrack5Editor::rawValue (Param parameter) const { return processor.rawValue (parameter); }

//==============================================================================
void Tinrack5Editor::layoutContent (juce::Rectangle<int>)
{
    // Covering the whole editor gives the overlay the same origin, so designTransform serves its
    // drawing unchanged.
    overlay.setBounds (getLocalBounds());

    // The margin is added after scaling, so it stays 6 editor pixels at any window size.
    const auto knob = designToEditor (faceRect ("knobInput")).expanded (6.0f);
    inputKnob.setBounds (dk::roundHalfEven (knob.getX()), dk::roundHalfEven (knob.getY()),
                         dk::roundHalfEven (knob.getWidth()), dk::roundHalfEven (knob.getHeight()));

    faderSlider.setBounds (roundedEdges (designToEditor (faceRect ("faderHit"))));

    // A drag over the painted travel sweeps the fader's whole range.
    const auto travel = faceRect ("faderTravel"); // x, top y, x, bottom y
    // This layout entry holds two points, not a size, so its height is the bottom y. With top 100,
    // bottom 400 and scale 1.5, a drag of 450 pixels covers the range. The floor of 20 keeps the
    // sensitivity positive in a tiny window.
    faderSlider.setMouseDragSensitivity (
        juce::jmax (20, dk::roundHalfEven (scale() * (travel.getHeight() - travel.getY()))));

    plateReorder.layoutPlates();
    settleAfterResize();
}

//==============================================================================
void Tinrack5Editor::paint (juce::Graphics& g)
{
    dk::EditorBase::paint (g);

    if (meetsClip (g, faceRect ("alienRest")))
        paintAlien (g);

    paintFeelers (g);

    // Drawn here, the shadow falls on the face but stays beneath every plate, because child
    // components paint after this method.
    if (plateReorder.isDraggingPlate())
        plateReorder.paintDragShadow (g);

    if (meetsClip (g, lcd.area()))
        lcd.paint (g, skin, designTransform());
}

Tinrack5Editor::Overlay::Overlay (Tinrack5Editor& owner)
    : editor (owner)
{
    // The overlay lies over every control, so it must let clicks through or none of them could be
    // reached.
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    setWantsKeyboardFocus (false);
}

void Tinrack5Editor::Overlay::paint (juce::Graphics& g) { editor.paintOverlay (g); }

void Tinrack5Editor::paintOverlay (juce::Graphics& g)
{
    const auto cap = faderCapRect();

    if (meetsClip (g, cap))
        drawLayer (g, "faderCap", cap, {}, 1.0f);

    // Read once, so smoke and sparks agree within one paint. The smoke goes behind the needles and
    // the sparks in front of them.
    const auto stageThreeBurns = stageThreeActive();

    if (stageThreeBurns && meetsClip (g, stageThree->smokeArea()))
        stageThree->paintSmoke (g);

    needles.paint (g, designTransform());

    if (stageThreeBurns && stageThree->sparkAlpha() > 0.0f && meetsClip (g, stageThree->sparksArea()))
        stageThree->paintSparks (g);
}

//==============================================================================
void Tinrack5Editor::mouseDown (const juce::MouseEvent& event) { trackTouch (event, true); }
void Tinrack5Editor::mouseDrag (const juce::MouseEvent& event) { trackTouch (event, true); }
void Tinrack5Editor::mouseUp (const juce::MouseEvent& event) { trackTouch (event, false); }
void Tinrack5Editor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    // A wheel turn has no release, so it counts as a touch that is not held.
    trackTouch (event, false);
}

void Tinrack5Editor::trackTouch (const juce::MouseEvent& event, bool held)
{
    // The event component is the control that was touched, not the editor, which is how the LCD
    // can tell them apart. The frame clock reads milliseconds and the LCD takes seconds.
    if (lcd.touch (event.eventComponent, held, clockMs() / 1000.0))
        refreshLcd();

    // A touch, a drag or a plate picked up wants frames now, not at the next
    // feeler step, and what it changed painted now, not at the window's next
    // repaint tick.
    updateAnimatorRate();
    paintPendingRepaints();
}

void Tinrack5Editor::refreshLcd()
{
    if (lcd.refresh (clockMs() / 1000.0, stageThreeActive()))
        repaintDesign (lcd.area(), 1.0f);
}

void Tinrack5Editor::updateNeedles (float dt, bool meterFresh, bool stageThreeRunning)
{
    // These areas are already in editor pixels, so they go straight to repaint, unlike the LCD's
    // design area.
    for (const auto& area : needles.advance (dt, meterFresh, stageThreeRunning, designTransform()))
        if (! area.isEmpty())
            repaint (area);
}

void Tinrack5Editor::visibilityChanged()
{
    onScreenWatch.forget();
    updateAnimatorRate();
}

void Tinrack5Editor::parentHierarchyChanged()
{
    onScreenWatch.forget();
    updateAnimatorRate();
}

} // namespace tinrack
