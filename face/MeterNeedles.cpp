#include "MeterNeedles.h"

#include "processing/engine/ParameterTable.h"

namespace tinrack
{
namespace
{
constexpr float needleRepaintDegrees = 0.05f;
constexpr float defaultHubDiameter = 8.6f;

// A needle this close to its rest (degrees), turning slower than this
// (degrees a second), rests: the spring's last creep is far below a pixel.
constexpr float needleRestDegrees = 0.01f;
constexpr float needleRestSpeed = 0.1f;

// A needle is repainted when it has moved far enough to show, and once more
// when it comes to rest, so that a needle at rest is drawn exactly there and
// not where its last visible move left it.
bool needleNeedsRepaint (float angle, float drawnAngle, float target)
{
    constexpr auto atRest = 0.001f;
    return std::abs (angle - drawnAngle) >= needleRepaintDegrees
           || (std::abs (angle - target) < atRest && std::abs (drawnAngle - target) >= atRest);
}
} // namespace

MeterNeedles::Dial MeterNeedles::Dial::of (const FaceLayout& layout, const juce::String& prefix)
{
    const auto hubName = prefix + "NeedleHub";
    return { layout.rect (prefix + "Window"), layout.rect (prefix + "NeedlePivot").getPosition(),
             layout.rect (prefix + "NeedleLength").getX(),
             layout.has (hubName) ? layout.rect (hubName).getX() : defaultHubDiameter,
             MeterScale::from (layout.rect (prefix + "NeedleAngles")) };
}

void MeterNeedles::Dial::paint (juce::Graphics& g, const juce::AffineTransform& designToEditor, float angle) const
{
    drawNeedle (g, designToEditor, window, pivot, length, hub, angle);
}

juce::Rectangle<int> MeterNeedles::Dial::sweptArea (float fromDegrees, float toDegrees,
                                                    const juce::AffineTransform& designToEditor) const
{
    // Only where the needle was and where it is now, never the whole meter.
    const auto swept =
        needleArea (pivot, length, hub, fromDegrees).getUnion (needleArea (pivot, length, hub, toDegrees));
    const auto clip = window.expanded (1.0f).transformedBy (designToEditor).getSmallestIntegerContainer();
    return swept.transformedBy (designToEditor).getSmallestIntegerContainer().expanded (1).getIntersection (clip);
}

bool MeterNeedles::Dial::meetsClip (juce::Graphics& g, const juce::AffineTransform& designToEditor) const
{
    return g.clipRegionIntersects (window.transformedBy (designToEditor).getSmallestIntegerContainer());
}

MeterNeedles::MeterNeedles (const FaceLayout& layout, const MeterFeed& meterFeed,
                            const juce::AudioProcessorValueTreeState& parameters)
    : feed (meterFeed)
    , compInValue (parameters.getRawParameterValue (idOf (Param::compIn)))
    , grDial (Dial::of (layout, "gr"))
    , vuDial (Dial::of (layout, "vu"))
    , vuShown (layout.has ("vuNeedlePivot") && layout.has ("vuWindow"))
    , gr { grDial.scale.rest, grDial.scale.rest }
{
}

bool MeterNeedles::compressorIn() const noexcept
{
    return (compInValue != nullptr ? compInValue->load (std::memory_order_relaxed) : (float) defaultOf (Param::compIn))
           > 0.5f;
}

std::array<juce::Rectangle<int>, 2> MeterNeedles::advance (float dt, bool meterFresh, bool stageThree,
                                                           const juce::AffineTransform& designToEditor)
{
    std::array<juce::Rectangle<int>, 2> repaints;

    const auto compGainDb = feed.compGainDb.load (std::memory_order_relaxed);
    const auto grTarget = grNeedleTarget (grDial.scale, compressorIn(), meterFresh, compGainDb);
    gr.angle = easeGrNeedle (gr.angle, grTarget, dt);

    if (needleNeedsRepaint (gr.angle, gr.drawnAngle, grTarget))
    {
        repaints[0] = grDial.sweptArea (gr.drawnAngle, gr.angle, designToEditor);
        gr.drawnAngle = gr.angle;
    }

    if (! vuShown)
        return repaints;

    if (! vuDrawn)
        vu.angle = vuDial.scale.rest;

    const auto meanSquare = feed.outputMeanSquare.load (std::memory_order_relaxed);
    const auto vuTarget = vuNeedleTarget (vuDial.scale, meterFresh, meanSquare, stageThree);
    vu.advance (dt, vuTarget, vuDial.scale);

    if (! vuDrawn || needleNeedsRepaint (vu.angle, vuDrawnAngle, vuTarget))
    {
        repaints[1] = vuDrawn
                          ? vuDial.sweptArea (vuDrawnAngle, vu.angle, designToEditor)
                          : vuDial.window.expanded (1.0f).transformedBy (designToEditor).getSmallestIntegerContainer();
        vuDrawnAngle = vu.angle;
        vuDrawn = true;
    }

    return repaints;
}

void MeterNeedles::paint (juce::Graphics& g, const juce::AffineTransform& designToEditor) const
{
    // The needles where their last repaint was asked for: a repaint of
    // something else over them never shows a step too small to repaint.
    if (grDial.meetsClip (g, designToEditor))
        grDial.paint (g, designToEditor, gr.drawnAngle);

    if (vuShown && vuDial.meetsClip (g, designToEditor))
        vuDial.paint (g, designToEditor, vuDrawn ? vuDrawnAngle : vu.angle);
}

bool MeterNeedles::keepBusy (bool meterFresh) const
{
    // A host that runs silence through the strip while its transport is
    // stopped keeps the feed fresh; only signal that a needle shows, or a
    // needle not yet back at rest, needs the busy rate.
    const auto signal = meterFresh
                        && ((vuShown && feed.outputMeanSquare.load (std::memory_order_relaxed) > 0.0f)
                            || (compressorIn() && feed.compGainDb.load (std::memory_order_relaxed) < 0.0f));
    const auto vuRest = vuNeedleTarget (vuDial.scale, false, 0.0f, false);
    const auto vuAway =
        vuShown && vuDrawn
        && (std::abs (vu.angle - vuRest) >= needleRestDegrees || std::abs (vu.velocity) >= needleRestSpeed);
    return signal || vuAway || gr.angle != grDial.scale.rest;
}

} // namespace tinrack
