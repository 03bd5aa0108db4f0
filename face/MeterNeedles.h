#pragma once

#include "FaceLayout.h"
#include "Meters.h"

#include "processing/engine/MeterFeed.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace tinrack
{
// The GR and the VU needle: where each heads for the meter feed, how it moves
// there, what a move repaints, and their painting. A layout without the VU's
// pivot or window has no VU meter: nothing of it moves or is drawn.
class MeterNeedles
{
public:
    // The compressor's in switch is read from the parameters; a processor
    // without it counts as the switch at its default.
    MeterNeedles (const FaceLayout& layout, const MeterFeed& feed,
                  const juce::AudioProcessorValueTreeState& parameters);

    // One frame of dt seconds. Returns the areas to repaint, in editor
    // pixels: the GR needle's and the VU needle's, each empty when its needle
    // has not moved far enough to show.
    std::array<juce::Rectangle<int>, 2> advance (float dt, bool meterFresh, bool stageThree,
                                                 const juce::AffineTransform& designToEditor);

    // Each needle where its last repaint was asked for, when its window
    // meets the clip.
    void paint (juce::Graphics& g, const juce::AffineTransform& designToEditor) const;

    // Whether the needles keep the face at its busy frame rate: a fresh feed
    // that carries signal, or a needle away from rest that still has to come
    // back.
    bool keepBusy (bool meterFresh) const;

    bool hasVuMeter() const noexcept { return vuShown; }
    float grAngle() const noexcept { return gr.angle; }
    float vuAngle() const noexcept { return vu.angle; }

private:
    // One meter's needle in design pixels.
    struct Dial
    {
        juce::Rectangle<float> window;
        juce::Point<float> pivot;
        float length, hub;
        MeterScale scale;

        static Dial of (const FaceLayout& layout, const juce::String& prefix);
        void paint (juce::Graphics& g, const juce::AffineTransform& designToEditor, float angle) const;
        juce::Rectangle<int> sweptArea (float fromDegrees, float toDegrees,
                                        const juce::AffineTransform& designToEditor) const;
        bool meetsClip (juce::Graphics& g, const juce::AffineTransform& designToEditor) const;
    };

    bool compressorIn() const noexcept;

    const MeterFeed& feed;
    const std::atomic<float>* const compInValue; // null when the processor lacks the switch
    const Dial grDial, vuDial;
    const bool vuShown;

    struct GrNeedle
    {
        float angle, drawnAngle;
    } gr;

    VuBallistics vu;
    float vuDrawnAngle = 0.0f;
    bool vuDrawn = false; // the first move puts the needle at rest and repaints the whole window
};

} // namespace tinrack
