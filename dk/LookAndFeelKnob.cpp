/*
 * Draws rotary sliders, from the skin's art when possible and otherwise as a vector knob.
 * drawRotarySlider insets the area, turns the slider's 0 to 1 position into an angle and picks the
 * art by the slider's property. drawArtKnob returns false when it has drawn no picture, and only
 * then does the vector version run, so the two are not painted over each other.
 */
#include "LookAndFeel.h"

#include "EditorFit.h"
#include "Palette.h"

namespace dk
{
void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                    float startAngle, float endAngle, juce::Slider& slider)
{
    const auto margin = (float) slider.getProperties().getWithDefault (knobMarginProperty(), 6);
    // Clamping at zero keeps a slider smaller than twice its margin from giving a negative size.
    const juce::Rectangle<float> area { (float) x + margin, (float) y + margin,
                                        juce::jmax (0.0f, (float) width - 2.0f * margin),
                                        juce::jmax (0.0f, (float) height - 2.0f * margin) };
    // Angles are in radians clockwise from twelve o'clock: from 4 to 8, position 0.25 gives 5.
    const auto angle = startAngle + position * (endAngle - startAngle);

    if (skin != nullptr)
    {
        // The default name must match the one Knob::hasArt uses, or the knob would lay itself out
        // for art that is not drawn here.
        const auto artName = slider.getProperties().getWithDefault (knobArtProperty(), "knob").toString();

        if (auto* art = skin->find (artName))
            if (drawArtKnob (g, *art, artName, area, angle, position, slider))
                return;
    }

    drawVectorKnob (g, area, angle, startAngle, endAngle, position, slider);
}

bool LookAndFeel::drawArtKnob (juce::Graphics& g, Art& art, const juce::String& artName, juce::Rectangle<float> area,
                               float angle, float position, const juce::Slider& slider)
{
    const auto displayScale = skin->scaleFor (g);
    // The fallback of 0 sends art with no frame count to the single-picture branch, as a count of
    // 1 does.
    const auto frames = skin->frames (artName, 0);
    auto drawn = area;

    // Positions 0 and 1 land on the first and last frames. With 64 frames, position 0.5 gives
    // 31.5, which rounds to frame 32.
    if (frames >= 2)
    {
        // A filmstrip: one picture per position.
        if (! art.drawFrame (g, area, displayScale, roundHalfEven ((frames - 1) * (double) position), frames))
            return false;
    }
    else
    {
        // One picture pointing at twelve o'clock, turned to the angle.
        const auto side = juce::jmin (area.getWidth(), area.getHeight());
        drawn = juce::Rectangle<float> (side, side).withCentre (area.getCentre());
        const auto picture = art.image (displayScale);

        // An empty picture would make the scale below divide by zero, so the caller draws the
        // vector knob instead.
        if (picture.getWidth() < 1)
            return false;

        // Restores the graphics state on leaving the branch, so the resampling quality does not
        // affect later drawing.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // The order matters: the picture's centre goes to the origin first, so that scaling and
        // turning happen about it, and only then to the knob's centre. The scale follows the width
        // alone: 200 pixels into a side of 50 gives 0.25.
        g.drawImageTransformed (picture, juce::AffineTransform::translation (-0.5f * (float) picture.getWidth(),
                                                                             -0.5f * (float) picture.getHeight())
                                             .scaled (side / (float) picture.getWidth())
                                             .rotated (angle)
                                             .translated (drawn.getCentre()));
    }

    // The veil covers what was drawn: the whole area for a filmstrip, the centred square for a
    // single picture.
    if (! slider.isEnabled())
    {
        g.setColour (Palette::ink.withAlpha (0.55f));
        g.fillRect (drawn);
    }

    return true;
}

void LookAndFeel::drawVectorKnob (juce::Graphics& g, juce::Rectangle<float> area, float angle, float startAngle,
                                  float endAngle, float position, const juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto centre = area.getCentre();
    const auto radius = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto thickness = juce::jmax (3.0f, radius * 0.14f);
    // A stroke is centred on its path, so half the thickness comes off to keep the arc inside the
    // area. A radius of 50 gives thickness 7, arc radius 46.5 and, below, body radius 36.7.
    const auto arcRadius = radius - thickness / 2.0f;
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, endAngle, true);
    g.setColour (enabled ? Palette::rust : Palette::line);
    g.strokePath (track, stroke);

    // At zero the arc has no length, and its rounded caps could still leave a dot.
    if (position > 0.0f)
    {
        juce::Path value;
        value.addCentredArc (centre.x, centre.y, arcRadius, arcRadius, 0.0f, startAngle, angle, true);
        g.setColour (enabled ? Palette::accent : Palette::dim);
        g.strokePath (value, stroke);
    }

    const auto bodyRadius = arcRadius - 1.4f * thickness;
    const auto body = juce::Rectangle<float> (2.0f * bodyRadius, 2.0f * bodyRadius).withCentre (centre);
    g.setColour (Palette::slate);
    g.fillEllipse (body);
    g.setColour (Palette::line);
    g.drawEllipse (body, 1.5f);

    const auto pointerWidth = juce::jmax (3.0f, bodyRadius * 0.12f);
    juce::Path pointer;
    // Built pointing up around the origin, where negative y is up, so the rotation below turns it
    // about the knob's centre. Its tip stays 4 pixels inside the body's edge.
    pointer.addRoundedRectangle (-pointerWidth / 2.0f, 4.0f - bodyRadius, pointerWidth, bodyRadius * 0.45f,
                                 pointerWidth / 2.0f);
    g.setColour (Palette::cream);
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centre));
}

} // namespace dk
