/*
 * Draws one section's plate with its lamps and pressed switches, and places the controls that
 * stand on it. Controls, lamps and pressable switches are registered first; after that, layout,
 * repaints and painting all go through the registered lists. Layout rectangles are in design
 * pixels and assume the plate's home place, so designToPlate turns them into the plate's own
 * pixels, allowing for where it is shown now. That needs shownY and the component's bounds to
 * agree, which is why PlateReorder sets shownY just before the bounds. A missing picture is
 * replaced by plain shapes.
 */
#include "SectionPlate.h"

#include "SectionTitles.h"
#include "Tinrack5Editor.h"

#include "dk/ArtText.h"
#include "dk/EditorFit.h"
#include "dk/Palette.h"

namespace tinrack
{
namespace
{
constexpr double keyboardFlashMs = 140.0;

juce::Rectangle<int> grownContainer (juce::Rectangle<float> area, int grow)
{
    return area.getSmallestIntegerContainer().expanded (grow);
}
} // namespace

// The section number indexes the tables unchecked, so it must be a valid section. The plate is
// taken to be shown at its home place until it is told otherwise.
SectionPlate::SectionPlate (Tinrack5Editor& owner, int sectionNumber, juce::AudioProcessorValueTreeState& parameters)
    : handle (owner.getPlateReorder(), owner, sectionNumber)
    , section (sectionNumber)
    , plateRect (owner.faceRect (sectionParts[(size_t) sectionNumber].plateLayer))
    , shownY (plateRect.getY())
    , editor (owner)
{
    const auto& parts = sectionParts[(size_t) section];
    const juce::String title = sectionTitles[(size_t) section];
    auto* inParameter = parameters.getParameter (idOf (parts.inParameter));

    // Without the parameter the switch is still set up below, but nothing ties it to the
    // processor.
    if (inParameter != nullptr)
        inAttachment = std::make_unique<juce::ButtonParameterAttachment> (*inParameter, inButton, nullptr);

    setTitle (title + " section");
    setDescription (title + " section of the strip");
    // As a focus container the plate keeps its children's focus numbers to itself, so every plate
    // can count from 1.
    setFocusContainerType (FocusContainerType::focusContainer);

    csface::setControlParameter (handle, parameters.getParameter (idOf (Param::order)));

    csface::setUpSwitch (inButton, title + " in",
                         "Puts the " + title.toLowerCase()
                             + " section in the signal path. Out, it is bypassed exactly: not run at all.");
    csface::setControlParameter (inButton, inParameter);

    // The order of these two calls makes the grip the first stop for the keyboard and the in
    // switch the second.
    addPlateChild (handle, parts.gripLayer, false);
    addPlateChild (inButton, parts.inLayer, false);
}

// Keeps a plain pointer, so the child stays owned by the caller. The number is taken after the
// push and so starts at 1, since JUCE reads 0 as no explicit order. Bounds come only with the next
// resized().
void SectionPlate::addPlateChild (juce::Component& child, const juce::String& layer, bool grow)
{
    children.push_back ({ &child, layer, grow });
    child.setExplicitFocusOrder ((int) children.size());
    addAndMakeVisible (child);
}

// The index returned is the lamp's handle for setLamp and lampLevel. The lamp starts dark.
int SectionPlate::addLamp (const juce::String& layer)
{
    lamps.push_back ({ layer, editor.faceRect (layer), 0.0f });
    return (int) lamps.size() - 1;
}

void SectionPlate::setLamp (int index, float level)
{
    if (index < 0 || index >= (int) lamps.size())
        return;

    auto& lamp = lamps[(size_t) index];
    const auto clamped = juce::jlimit (0.0f, 1.0f, level);

    // Steps too small to see between two lit levels are not repainted.
    if (clamped == lamp.level || (clamped > 0.0f && lamp.level > 0.0f && std::abs (clamped - lamp.level) < 0.004f))
        return;

    // The level is stored only when a repaint follows, so small steps add up: from 0.500, 0.503 is
    // dropped but 0.505 passes. A step to or from 0 passes whatever its size, so a fading lamp
    // ends fully dark.
    lamp.level = clamped;
    repaint (grownContainer (designToPlate (lamp.area), 1));
}

float SectionPlate::lampLevel (int index) const
{
    return index >= 0 && index < (int) lamps.size() ? lamps[(size_t) index].level : 0.0f;
}

// The area kept is what gets repainted, so it must cover the pressed picture as well as the
// switch. An empty area means the picture's own rectangle.
void SectionPlate::addPressable (juce::Button& button, juce::Rectangle<float> area, const juce::String& layer)
{
    auto shown = area;

    if (editor.getSkin().find (layer) != nullptr)
    {
        const auto pressedArt = editor.faceRect (layer);

        if (area.isEmpty())
            shown = pressedArt;
        else if (! pressedArt.isEmpty())
            shown = area.getUnion (pressedArt);
    }

    // The callbacks hold an index, not a pointer, because a later push may move the vector's
    // elements. They replace any onStateChange and onClick the button already had.
    const auto index = pressables.size();
    pressables.push_back ({ &button, shown, 0.0, layer });
    button.onStateChange = [this, index] { repaintPressable (index); };
    button.onClick = [this, index] { flashPressable (index); };
}

bool SectionPlate::isPressedArtShown (int index) const
{
    if (index < 0 || index >= (int) pressables.size())
        return false;

    const auto& pressable = pressables[(size_t) index];
    // A key press can also put a button down; asking for the mouse button as well leaves keyboard
    // presses to the timed flash.
    const auto held = pressable.button->isDown() && pressable.button->isMouseButtonDown();
    return held || editor.clockMs() < pressable.flashUntilMs;
}

void SectionPlate::repaintPressable (size_t index)
{
    repaint (grownContainer (designToPlate (pressables[index].area), 2));
}

void SectionPlate::flashPressable (size_t index)
{
    auto& pressable = pressables[index];

    // A press from the keyboard or a screen reader has no mouse button to hold
    // the switch down: show it pressed for a moment.
    if (! pressable.button->hasKeyboardFocus (false) || pressable.button->isMouseButtonDown())
        return;

    // Pressed at 1000 ms, the switch shows pressed until 1140, and the repaint 160 ms after the
    // press finds that time past and draws it released. A delay shorter than the flash would leave
    // the pressed picture standing.
    pressable.flashUntilMs = editor.clockMs() + keyboardFlashMs;
    repaintPressable (index);

    juce::Timer::callAfterDelay (160,
                                 [plate = juce::Component::SafePointer<SectionPlate> (this), index]
                                 {
                                     // The plate may be deleted before the delay is over; the safe
                                     // pointer is null then.
                                     if (plate != nullptr)
                                         plate->repaintPressable (index);
                                 });
}

// Shifts by the plate's distance from home, scales to editor pixels, then subtracts the
// component's position. At scale 2 with the origin at 0, a plate at home at 100 but shown at 300
// has its component at 600; design y 110 gives (110 + 200) * 2 - 600 = 20.
juce::Rectangle<float> SectionPlate::designToPlate (juce::Rectangle<float> design) const
{
    const auto s = editor.scale();
    const auto origin = editor.fittedBounds().getTopLeft().toFloat();
    return { design.getX() * s + origin.x - (float) getX(),
             (design.getY() + shownY - plateRect.getY()) * s + origin.y - (float) getY(), design.getWidth() * s,
             design.getHeight() * s };
}

// The same mapping as designToPlate in transform form; change the two together. The shift comes
// before the scaling because it is in design pixels.
juce::AffineTransform SectionPlate::plateTransform() const
{
    const auto s = editor.scale();
    const auto origin = editor.fittedBounds().getTopLeft().toFloat();
    return juce::AffineTransform::translation (0.0f, shownY - plateRect.getY())
        .scaled (s)
        .translated (origin.x - (float) getX(), origin.y - (float) getY());
}

// Later layers cover earlier ones, so a lit lamp stays visible over a pressed switch.
void SectionPlate::paint (juce::Graphics& g)
{
    const auto displayScale = editor.getSkin().scaleFor (g);
    paintPlate (g, displayScale);
    drawLogo (g, displayScale);

    for (size_t i = 0; i < pressables.size(); ++i)
        if (isPressedArtShown ((int) i))
            paintPressed (g, pressables[i], displayScale);

    for (const auto& lamp : lamps)
        if (lamp.level > 0.0f && g.clipRegionIntersects (designToPlate (lamp.area).getSmallestIntegerContainer()))
            paintLamp (g, lamp, displayScale);
}

void SectionPlate::paintPlate (juce::Graphics& g, float displayScale)
{
    const auto bounds = getLocalBounds().toFloat();

    if (auto* art = editor.getSkin().find (sectionParts[(size_t) section].plateLayer);
        art != nullptr && art->draw (g, bounds, displayScale))
        return;

    // Without its picture the plate is a plain panel with its name.
    const auto s = editor.scale();
    g.setColour (dk::Palette::slate);
    g.fillRect (bounds);
    g.setColour (dk::Palette::line);
    g.drawRect (bounds, 1.0f);

    // At scale 1 the borders take 180 pixels, so a plate 150 wide would get a text width of -30;
    // the jmax below makes it 0.
    const auto border = (float) dk::roundHalfEven (90.0 * s);
    g.setColour (dk::Palette::cream);
    g.setFont (dk::boldFont (13.0f * s));
    g.drawText (juce::String (sectionTitles[(size_t) section]).toUpperCase(),
                juce::Rectangle<float> { bounds.getX() + border, bounds.getY() + 4.0f,
                                         juce::jmax (bounds.getWidth() - 2.0f * border, 0.0f),
                                         juce::jmax (bounds.getHeight() - 8.0f, 0.0f) },
                juce::Justification::topLeft, true);
}

void SectionPlate::paintPressed (juce::Graphics& g, const Pressable& pressable, float displayScale)
{
    if (auto* art = editor.getSkin().find (pressable.layer);
        art != nullptr && art->draw (g, designToPlate (editor.faceRect (pressable.layer)), displayScale))
        return;

    // Without the pressed picture, a shaded dip over the switch.
    const auto s = editor.scale();
    // The registered area is used here because the layer may have no picture to take a rectangle
    // from.
    const auto area = designToPlate (pressable.area);
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRoundedRectangle (area, 3.0f * s);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.45f), area.getY(),
                                                       juce::Colours::transparentBlack, area.getY() + 6.0f * s));
    g.fillRoundedRectangle (area, 3.0f * s);
}

void SectionPlate::paintLamp (juce::Graphics& g, const Lamp& lamp, float displayScale)
{
    const auto area = designToPlate (lamp.area);
    juce::Graphics::ScopedSaveState saved (g);
    // Fades the picture with the level; the saved state keeps this opacity from reaching the next
    // lamp.
    g.setOpacity (lamp.level);

    if (auto* art = editor.getSkin().find (lamp.layer); art != nullptr && art->draw (g, area, displayScale))
        return;

    // Setting a colour replaces the opacity set above, so the level goes into the alpha again: 0.8
    // gives 0.4.
    g.setColour (dk::Palette::accent.withAlpha (lamp.level * 0.5f));
    g.fillRoundedRectangle (area.reduced (2.0f), 3.0f);
}

// Runs when the plate's size changes. A slide alone needs no new layout, as the children move with
// the plate.
void SectionPlate::resized()
{
    for (const auto& child : children)
    {
        auto area = designToPlate (editor.faceRect (child.layer));

        // The 6 pixels on each side are added after scaling, so the margin is the same at every
        // editor size: 20 wide becomes 32.
        if (child.grow)
            area = { area.getX() - 6.0f, area.getY() - 6.0f, juce::jmax (area.getWidth() + 12.0f, 0.0f),
                     juce::jmax (area.getHeight() + 12.0f, 0.0f) };

        child.component->setBounds (dk::roundHalfEven (area.getX()), dk::roundHalfEven (area.getY()),
                                    dk::roundHalfEven (area.getWidth()), dk::roundHalfEven (area.getHeight()));
    }
}

} // namespace tinrack
