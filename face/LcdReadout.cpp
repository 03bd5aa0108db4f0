/*
 * Turns touches and value changes into what the LCD shows, and draws it. touch() only notes the
 * row, whether it is held and the time; refresh() then picks the row to show, stores its text and
 * lit state and tells whether to repaint, and paint() draws from that stored state. touch() and
 * refresh() must be given times from the same clock, since the hold is measured between them.
 * While drive stage 3 burns, the real text is still stored for comparison, and the scramble is
 * drawn in its place.
 */
#include "LcdReadout.h"

#include "LcdFont.h"

#include "processing/engine/ParameterTable.h"

namespace tinrack
{
namespace
{
constexpr double lcdHoldSeconds = 2.0;

const juce::Colour litInk { 0xFF075A4C };
const juce::Colour dimInk = juce::Colour (0xFF6FE8C8).withMultipliedAlpha (0.55f);
const juce::Colour glowColour { 0xFF3DFFD0 };
const juce::Colour litGlass { 0xFFA8B878 };
const juce::Colour dimGlass { 0xFF66705A };
} // namespace

LcdReadout::LcdReadout (juce::Component& faceComponent, const FaceLayout& layout)
    : face (faceComponent)
    , frameRect (layout.rect ("lcd"))
    , textRect (layout.rect ("lcdText"))
{
}

void LcdReadout::addRow (Row row) { table.push_back (std::move (row)); }

// Climbs from the component towards the face, so a child inside a control finds the control's row.
// Rows without a parameter are passed over, so callers may use the parameter of any row from 0 up;
// null gives -1.
int LcdReadout::rowOf (juce::Component* component) const
{
    for (; component != nullptr && component != &face; component = component->getParentComponent())
    {
        const auto row =
            std::find_if (table.begin(), table.end(),
                          [component] (const Row& r) { return r.component == component && r.parameter != nullptr; });

        if (row != table.end())
            return (int) (row - table.begin());
    }

    return -1;
}

bool LcdReadout::touch (juce::Component* component, bool held, double now)
{
    const auto row = rowOf (component);

    if (row < 0)
        return false;

    touchedIndex = row;
    touchHeld = held;
    // A release restarts the time as well: let go at 10.0 s, the display stays lit until 12.0 s.
    touchTime = now;
    return true;
}

juce::String LcdReadout::textOf (int row) const
{
    if (row < 0 || table[(size_t) row].parameter == nullptr)
        return {};

    const auto& parameter = *table[(size_t) row].parameter;

    // The stages count from 0 in the parameter and from 1 on the display: 2 shows as "3".
    if (table[(size_t) row].parameterId == idOf (Param::driveStage))
        return juce::String ((int) std::nearbyint (parameter.convertFrom0to1 (parameter.getValue())) + 1);

    return parameter.getCurrentValueAsText();
}

bool LcdReadout::refresh (double now, bool stageThree)
{
    const auto mouseDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    // A value changed from the keyboard while its control has focus counts as a touch.
    const auto focusRow = rowOf (juce::Component::getCurrentlyFocusedComponent());

    if (focusRow >= 0)
    {
        const auto value = table[(size_t) focusRow].parameter->getValue();

        // Gaining focus is no touch, as the first look only stores the value. Any later change
        // counts while the focus stays, whatever caused it.
        if (focusRow == focusIndex && value != focusValue)
        {
            touchedIndex = focusRow;
            touchHeld = touchHeld && mouseDown;
            touchTime = now;
        }

        focusValue = value;
    }

    focusIndex = focusRow;

    // Ends the hold even when no release reached touch().
    if (touchHeld && ! mouseDown)
        touchHeld = false;

    const auto lit = touchedIndex >= 0 && (touchHeld || now - touchTime < lcdHoldSeconds);
    // The fader's row must therefore be added last. An empty table gives -1, which yields an empty
    // text and label.
    const auto row = lit ? touchedIndex : (int) table.size() - 1;
    const auto text = textOf (row);
    const auto label = row >= 0 ? table[(size_t) row].label : juce::String();

    if (! stageThree)
    {
        // Out of the glitches the normal text is stored and shown at once.
        if (glitching)
        {
            glitching = false;
            // Emptied so that the comparison below fails for a row with a label, and the scramble
            // is painted over even if text and light are unchanged.
            shownLabel = {};
        }

        if (label == shownLabel && text == shownText && lit == shownLit)
            return false;

        shownLabel = label;
        shownText = text;
        shownLit = lit;
        return true;
    }

    if (glitching && now < glitch.nextTime && lit == shownLit && text == shownText)
        return false;

    glitching = true;
    shownLabel = label;
    shownText = text;
    shownLit = lit;
    glitch.scramble (random, lit, text, now);
    return true;
}

void LcdReadout::paint (juce::Graphics& g, const dk::Skin& skin, const juce::AffineTransform& designToEditor) const
{
    const auto displayScale = skin.scaleFor (g);
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (designToEditor);

    // Kind 4 is dark even when lit, kind 3 bright even when dim; the others keep the stored light.
    // paintText() uses the exact opposite for its dim.
    const auto lit = glitching ? ! (glitch.kind == 4 || (! shownLit && glitch.kind != 3)) : shownLit;
    auto* frame = skin.find (lit ? "lcdFrame" : "lcdFrameDim");

    if (frame == nullptr)
        frame = skin.find ("lcdFrame");

    if (frame == nullptr || ! frame->draw (g, frameRect, displayScale))
    {
        g.setColour (lit ? litGlass : dimGlass);
        g.fillRoundedRectangle (frameRect, 2.0f);
    }

    paintText (g);
}

void LcdReadout::paintText (juce::Graphics& g) const
{
    auto area = textRect;
    juce::Graphics::ScopedSaveState saved (g);
    const auto clipLeft = juce::roundToInt (area.getX() - 1.5f);
    const auto clipWidth = juce::roundToInt (juce::jmax (area.getWidth() + 3.0f, 0.0f));
    // Set before kind 2 shifts the area, so the shifted text is cut off at the usual place.
    g.reduceClipRegion (clipLeft, juce::roundToInt (area.getY() - 1.5f), clipWidth,
                        juce::roundToInt (juce::jmax (area.getHeight() + 3.0f, 0.0f)));

    const auto dim = glitching ? glitch.kind == 4 || (! shownLit && glitch.kind != 3) : ! shownLit;
    auto ink = dim ? dimInk : litInk;
    auto glow = glowColour.withMultipliedAlpha (dim ? 0.1f : 0.3f);
    auto mirror = -1;

    if (glitching)
    {
        switch (glitch.kind)
        {
            case 1:
            {
                // For an area 20 high, the upper band covers 0 to 11 and the lower 9 to 20.
                const auto top = glitch.upperBand ? area.getY() : area.getY() + 0.45f * area.getHeight();
                g.reduceClipRegion (clipLeft, juce::roundToInt (top), clipWidth,
                                    juce::roundToInt (0.55f * area.getHeight()));
                break;
            }
            case 2:
                area.setX (area.getX() + glitch.shift);
                break;
            case 3:
                ink = litInk;
                // Kind 3 already has the lit ink, so the glow is what sets it apart: 0.6 instead
                // of 0.3.
                glow = glowColour.withMultipliedAlpha (0.6f);
                break;
            case 4:
                return;
            case 5:
                mirror = glitch.mirror;
                break;
            default:
                break;
        }
    }

    drawLcdGlyphs (g, displayedText(), area, ink, glow, mirror);
}

} // namespace tinrack
