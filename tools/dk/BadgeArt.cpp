#include "BadgeArt.h"

#include "dk/Palette.h"

namespace
{
using dk::Palette::accent;
using dk::Palette::amber;
using dk::Palette::cream;
using dk::Palette::ink;
using dk::Palette::rust;
using dk::Palette::slate;

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);
}

// A leaflet: a pointed oval from its base along the direction, curving up.
juce::Path leaflet (juce::Point<float> base, float angle, float length, float width)
{
    juce::Path leaf;
    leaf.startNewSubPath (0.0f, 0.0f);
    leaf.cubicTo (0.30f * length, -width, 0.75f * length, -0.8f * width, length, -0.25f * width);
    leaf.cubicTo (0.70f * length, 0.35f * width, 0.30f * length, 0.55f * width, 0.0f, 0.0f);
    leaf.closeSubPath();
    leaf.applyTransform (juce::AffineTransform::rotation (angle).translated (base));
    return leaf;
}

// The frond: a stem bending to the right that rolls up into a fiddlehead,
// with pairs of leaflets shrinking toward the tip.
juce::Path frond (juce::Point<float> centre, float r)
{
    const juce::Point<float> root { centre.x - 0.14f * r, centre.y + 0.72f * r };
    const juce::Point<float> bend { centre.x - 0.08f * r, centre.y - 0.08f * r };
    const juce::Point<float> top { centre.x + 0.06f * r, centre.y - 0.46f * r };

    juce::Path stem;
    stem.startNewSubPath (root);
    stem.quadraticTo (bend, top);

    // The fiddlehead: a spiral of shrinking radius, starting at its left.
    const auto curlRadius = 0.19f * r;
    const juce::Point<float> curlCentre { top.x + curlRadius, top.y };

    for (auto step = 1; step <= 40; ++step)
    {
        const auto t = (float) step / 40.0f;
        const auto angle = juce::MathConstants<float>::pi * (1.5f + 2.3f * t);
        stem.lineTo (curlCentre.getPointOnCircumference (curlRadius * (1.0f - 0.72f * t), angle));
    }

    juce::Path shape;
    juce::PathStrokeType (0.07f * r, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (shape, stem);

    constexpr auto pairs = 7;

    for (auto pair = 0; pair < pairs; ++pair)
    {
        const auto t = 0.06f + 0.80f * (float) pair / (float) pairs;
        const auto point = root * (1.0f - t) * (1.0f - t) + bend * 2.0f * t * (1.0f - t) + top * t * t;
        const auto tangent = (bend - root) * 2.0f * (1.0f - t) + (top - bend) * 2.0f * t;
        const auto heading = std::atan2 (tangent.y, tangent.x);
        const auto length = r * (0.44f - 0.36f * (float) pair / (float) (pairs - 1));
        const auto spread = 1.2f;

        shape.addPath (leaflet (point, heading - spread, length, 0.30f * length));
        shape.addPath (leaflet (point, heading + spread, length, -0.30f * length));
    }

    return shape;
}
} // namespace

void drawBadge (juce::Graphics& g, float side)
{
    const juce::Point<float> centre { side / 2.0f, side / 2.0f - 0.01f * side };
    const auto outer = 0.47f * side;

    // A soft shadow where the badge meets the panel.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.fillEllipse (circle (centre.translated (0.0f, 0.012f * side), outer + 0.01f * side));

    // The pressed brass rim, lit from the top left, its inner bevel in shade.
    juce::ColourGradient brass (cream, centre.translated (-outer, -outer), rust.darker (0.7f),
                                centre.translated (outer, outer), false);
    brass.addColour (0.4, amber);
    g.setGradientFill (brass);
    g.fillEllipse (circle (centre, outer));
    g.setGradientFill (juce::ColourGradient (rust.darker (0.5f), centre.translated (-outer, -outer), amber,
                                             centre.translated (outer, outer), false));
    g.fillEllipse (circle (centre, 0.91f * outer));

    // The brake disc: dark enamel, drilled.
    const auto disc = 0.86f * outer;
    g.setGradientFill (juce::ColourGradient (slate.brighter (0.3f), centre.translated (0.0f, -disc), ink,
                                             centre.translated (0.0f, disc), false));
    g.fillEllipse (circle (centre, disc));

    const auto field = 0.74f * disc;
    const auto holeRadius = 0.026f * side;

    for (auto hole = 0; hole < 12; ++hole)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (float) hole / 12.0f + 0.26f;
        const auto spot = centre.getPointOnCircumference (0.5f * (disc + field) + 0.008f * side, angle);
        g.setColour (cream.withAlpha (0.3f));
        g.fillEllipse (circle (spot.translated (0.0f, 0.006f * side), holeRadius));
        g.setColour (ink.darker (0.7f));
        g.fillEllipse (circle (spot, holeRadius));
    }

    // The enamel field inside a thin gilt wire.
    g.setColour (amber);
    g.fillEllipse (circle (centre, field + 0.028f * side));
    g.setGradientFill (juce::ColourGradient (accent, centre.translated (-0.4f * field, -0.5f * field), rust,
                                             centre.translated (0.0f, field), true));
    g.fillEllipse (circle (centre, field));

    // The frond in cream enamel with a darker edge to lift it off the field.
    const auto fern = frond (centre, field);
    g.setColour (rust.darker (0.5f).withAlpha (0.8f));
    g.strokePath (fern, juce::PathStrokeType (0.035f * side), juce::AffineTransform::translation (0.0f, 0.01f * side));
    g.setColour (cream);
    g.fillPath (fern);

    // The glaze: a soft highlight over the top of the field.
    juce::Path glaze;
    glaze.addEllipse (circle (centre, field));
    g.saveState();
    g.reduceClipRegion (glaze);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.32f), centre.translated (0.0f, -field),
                                             juce::Colours::white.withAlpha (0.0f),
                                             centre.translated (0.0f, -0.1f * field), false));
    g.fillEllipse (circle (centre.translated (0.0f, -0.45f * field), 0.85f * field));
    g.restoreState();
}
