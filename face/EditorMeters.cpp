// The meters and the LCD: the GR and VU needles and the dot-matrix display
// that shows the value of the control last touched.

#include "LcdFont.h"
#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
// Smaller moves add up against the last drawn angle until they reach this threshold, so a slow
// needle still gets redrawn.
constexpr float needleRepaintDegrees = 0.05f;
constexpr double lcdHoldSeconds = 2.0;

const juce::Colour litInk { 0xFF075A4C };
const juce::Colour dimInk = juce::Colour (0xFF6FE8C8).withMultipliedAlpha (0.55f);
const juce::Colour glowColour { 0xFF3DFFD0 };
const juce::Colour litGlass { 0xFFA8B878 };
const juce::Colour dimGlass { 0xFF66705A };

// Taken from the editor's clockMs, the same clock that times the frames.
double nowSeconds (const Tinrack5Editor& editor) { return editor.clockMs() / 1000.0; }

// A needle is repainted when it has moved far enough to show, and once more
// when it comes to rest, so that a needle at rest is drawn exactly there and
// not where its last visible move left it.
bool needleNeedsRepaint (float angle, float drawnAngle, float target)
{
    // Say the needle was drawn at 9.97 and eases to 9.9995 with its target at 10. The move is
    // below 0.05, but it has come within 0.001 of the target and the drawn angle had not, so it is
    // painted. The next frame finds the drawn angle at rest and stays quiet.
    constexpr auto atRest = 0.001f;
    return std::abs (angle - drawnAngle) >= needleRepaintDegrees
           || (std::abs (angle - target) < atRest && std::abs (drawnAngle - target) >= atRest);
}
} // namespace

// Eases grAngle on every frame, but repaints only on a visible move. grDrawnAngle remembers the
// angle of the last repaint request, not of the last frame.
void Tinrack5Editor::updateGrNeedle (float dt, bool meterFresh)
{
    const auto compGainDb = processor.meterFeed().compGainDb.load (std::memory_order_relaxed);
    const auto target = grNeedleTarget (grScale, rawValue (Param::compIn) > 0.5f, meterFresh, compGainDb);
    grAngle = easeGrNeedle (grAngle, target, dt);

    if (needleNeedsRepaint (grAngle, grDrawnAngle, target))
    {
        // Both angles are needed to erase the old needle and draw the new one, so grDrawnAngle is
        // overwritten only afterwards.
        repaintNeedle ("gr", grDrawnAngle, grAngle);
        grDrawnAngle = grAngle;
    }
}

void Tinrack5Editor::updateVuNeedle (float dt, bool meterFresh, bool stageThreeRunning)
{
    if (! hasVuMeter())
        return;

    // A drawn angle this large marks a needle that has not been painted yet; it starts from its
    // rest position.
    if (vuDrawnAngle > 1.0e8f)
        vu.angle = vuScale.rest;

    const auto meanSquare = processor.meterFeed().outputMeanSquare.load (std::memory_order_relaxed);
    const auto target = vuNeedleTarget (vuScale, meterFresh, meanSquare, stageThreeRunning);
    vu.advance (dt, target, vuScale);

    if (needleNeedsRepaint (vu.angle, vuDrawnAngle, target))
    {
        // The first time there is no real old angle to build an area from, so the whole window is
        // repainted. The huge marker also makes needleNeedsRepaint true, which ensures this branch
        // is reached.
        if (vuDrawnAngle > 1.0e8f)
            repaintDesign (faceRect ("vuWindow"), 1.0f);
        else
            repaintNeedle ("vu", vuDrawnAngle, vu.angle);

        vuDrawnAngle = vu.angle;
    }
}

float Tinrack5Editor::needleHub (const juce::String& prefix) const
{
    // The hub radius is optional in a skin. Like the needle length, it is a single number stored
    // as the x of a named rectangle.
    return skin.hasRect (prefix + "NeedleHub") ? faceRect (prefix + "NeedleHub").getX() : 8.6f;
}

void Tinrack5Editor::paintNeedle (juce::Graphics& g, const juce::String& prefix, float angle)
{
    drawNeedle (g, designTransform(), faceRect (prefix + "Window"), faceRect (prefix + "NeedlePivot").getPosition(),
                faceRect (prefix + "NeedleLength").getX(), needleHub (prefix), angle);
}

void Tinrack5Editor::repaintNeedle (const juce::String& prefix, float fromDegrees, float toDegrees)
{
    // Only where the needle was and where it is now, never the whole meter.
    const auto pivot = faceRect (prefix + "NeedlePivot").getPosition();
    const auto length = faceRect (prefix + "NeedleLength").getX();
    const auto hub = needleHub (prefix);
    // The union is one rectangle around both needle positions, so it also takes in the space
    // between them.
    const auto swept =
        needleArea (pivot, length, hub, fromDegrees).getUnion (needleArea (pivot, length, hub, toDegrees));
    const auto window = designToEditor (faceRect (prefix + "Window").expanded (1.0f)).getSmallestIntegerContainer();
    // Rounded outwards and grown by a pixel for soft edges, then cut to the meter window so that
    // nothing around the meter is redrawn.
    repaint (designToEditor (swept).getSmallestIntegerContainer().expanded (1).getIntersection (window));
}

// Climbs from the component through its parents, so a child inside a control finds the control's
// row. Returns -1 for null, or when the climb reaches the editor without a match.
int Tinrack5Editor::touchRowOf (juce::Component* component) const
{
    for (; component != nullptr && component != this; component = component->getParentComponent())
    {
        const auto row = std::find_if (touchTable.begin(), touchTable.end(),
                                       [component] (const TouchRow& r) { return r.component == component; });

        if (row != touchTable.end())
            return (int) (row - touchTable.begin());
    }

    return -1;
}

// Works out which control's value to show and whether the display is lit, then stores that for
// paintLcd. It repaints only when something shown has changed, or when the next glitch is due.
void Tinrack5Editor::refreshLcd()
{
    const auto now = nowSeconds (*this);
    const auto mouseDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    // A value changed from the keyboard while its control has focus counts as a touch.
    const auto focusRow = touchRowOf (juce::Component::getCurrentlyFocusedComponent());

    if (focusRow >= 0)
    {
        const auto value = touchParameter (focusRow).getValue();

        // The row must also have had focus on the previous frame. Otherwise focusValue belongs to
        // another control, and merely tabbing to a new one would count as a touch.
        if (focusRow == focusIndex && value != focusValue)
        {
            touchedIndex = focusRow;
            // A keyboard change does not start a hold; it only keeps one whose mouse button is
            // still down.
            touchHeld = touchHeld && mouseDown;
            touchTime = now;
        }

        focusValue = value;
    }

    focusIndex = focusRow;

    if (touchHeld && ! mouseDown)
        touchHeld = false;

    // Unless held, a touch at 10.0 s keeps the display lit until just before 12.0 s.
    const auto lit = touchedIndex >= 0 && (touchHeld || now - touchTime < lcdHoldSeconds);
    // With no recent touch the last row of the table is shown, dimmed, so the table must never be
    // empty.
    const auto row = lit ? touchedIndex : (int) touchTable.size() - 1;
    const auto& parameter = touchParameter (row);
    // Stages are stored from zero but shown from one: a stored 2 reads "3".
    const auto text = touchTable[(size_t) row].parameterId == idOf (Param::driveStage)
                          ? juce::String ((int) std::nearbyint (parameter.convertFrom0to1 (parameter.getValue())) + 1)
                          : parameter.getCurrentValueAsText();
    const auto& label = touchTable[(size_t) row].label;

    if (! stageThreeActive())
    {
        // Out of the glitches the normal text is stored and shown at once.
        if (lcdGlitching)
        {
            // Dropping the stored label makes the comparison below see a change, so the scrambled
            // picture is replaced even if the value itself has stayed the same.
            lcdGlitching = false;
            shownLabel = {};
        }

        if (label != shownLabel || text != shownText || lit != lcdLit)
        {
            shownLabel = label;
            shownText = text;
            lcdLit = lit;
            repaintDesign (faceRect ("lcd"), 1.0f);
        }

        return;
    }

    // A new scramble is made on entering stage three, when nextTime is reached, or at once when
    // the text or the lighting changes, so that a glitch never hides a fresh value behind old
    // text.
    if (! lcdGlitching || now >= glitch.nextTime || lit != lcdLit || text != shownText)
    {
        lcdGlitching = true;
        shownLabel = label;
        shownText = text;
        lcdLit = lit;
        glitch.scramble (lcdRandom, lit, text, now);
        repaintDesign (faceRect ("lcd"), 1.0f);
    }
}

const juce::RangedAudioParameter& Tinrack5Editor::touchParameter (int row) const
{
    // No range check here: row must be a valid index. refreshLcd passes only a focus row of 0 or
    // more, a touched row, or the last row.
    return *touchTable[(size_t) row].parameter;
}

void Tinrack5Editor::paintLcd (juce::Graphics& g)
{
    // Asked for before the design transform is added, so it sees the context as the caller passed
    // it in.
    const auto displayScale = skin.scaleFor (g);
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (designTransform());

    // During glitches kind 4 is always dark and kind 3 always lit; the other kinds follow lcdLit.
    // paintLcdText repeats the test inverted, and the two must agree or the ink will not suit the
    // glass.
    const auto lit = lcdGlitching ? ! (glitch.kind == 4 || (! lcdLit && glitch.kind != 3)) : lcdLit;
    auto* frame = skin.find (lit ? "lcdFrame" : "lcdFrameDim");

    // A skin without a dim frame uses the lit one; if no frame can be drawn, a plain coloured
    // glass stands in.
    if (frame == nullptr)
        frame = skin.find ("lcdFrame");

    const auto window = faceRect ("lcd");

    if (frame == nullptr || ! frame->draw (g, window, displayScale))
    {
        g.setColour (lit ? litGlass : dimGlass);
        g.fillRoundedRectangle (window, 2.0f);
    }

    paintLcdText (g);
}

void Tinrack5Editor::paintLcdText (juce::Graphics& g)
{
    auto area = faceRect ("lcdText");
    juce::Graphics::ScopedSaveState saved (g);
    const auto clipLeft = juce::roundToInt (area.getX() - 1.5f);
    const auto clipWidth = juce::roundToInt (juce::jmax (area.getWidth() + 3.0f, 0.0f));
    // The clip leaves 1.5 design pixels around the text on each side. It is set before kind 2
    // shifts the area, so shifted text is cut off at the display's usual edges.
    g.reduceClipRegion (clipLeft, juce::roundToInt (area.getY() - 1.5f), clipWidth,
                        juce::roundToInt (juce::jmax (area.getHeight() + 3.0f, 0.0f)));

    const auto dim = lcdGlitching ? glitch.kind == 4 || (! lcdLit && glitch.kind != 3) : ! lcdLit;
    auto ink = dim ? dimInk : litInk;
    auto glow = glowColour.withMultipliedAlpha (dim ? 0.1f : 0.3f);
    auto mirror = -1;

    if (lcdGlitching)
    {
        switch (glitch.kind)
        {
            case 1:
            {
                // Each band is 55 % of the height, so the two overlap in the middle. For a height
                // of 20 the upper one covers 0 to 11 and the lower one 9 to 20.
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
                glow = glowColour.withMultipliedAlpha (0.6f);
                break;
            case 4:
                // Leaves the glass blank; the saved state restores the clip on this path too.
                return;
            case 5:
                // For all other kinds mirror keeps its starting value of -1.
                mirror = glitch.mirror;
                break;
            default:
                break;
        }
    }

    drawLcdGlyphs (g, lcdGlitching ? glitch.text : shownText, area, ink, glow, mirror);
}

} // namespace tinrack
