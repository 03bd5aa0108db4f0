#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tinrack
{
// A meter's scale in degrees clockwise from twelve o'clock about its pivot:
// the needle's rest and the marks after it (GR: first and last tick; VU: the
// -20, 0 and +3 VU marks), as the layout packs them in one entry.
struct MeterScale
{
    float rest;
    std::array<float, 3> marks;

    static MeterScale from (juce::Rectangle<float> entry)
    {
        return { entry.getX(), { entry.getY(), entry.getWidth(), entry.getHeight() } };
    }
};

// Where the GR needle heads: its rest with the compressor out, otherwise a
// square-root law of the gain reduction (5 dB halfway, 20 dB on the last tick).
float grNeedleTarget (const MeterScale& scale, bool compressorIn, bool meterFresh, float compGainDb);

// One frame of the GR needle's ease: 20 ms towards more reduction, 300 ms back.
float easeGrNeedle (float angle, float target, float dt);

// Where the VU needle heads for the output's mean square (0 VU is an RMS 18 dB
// below full scale), linear in amplitude between the marks, limited to +6 VU;
// thrown past the last mark while drive stage 3 burns.
float vuNeedleTarget (const MeterScale& scale, bool meterFresh, float meanSquare, bool stageThree);

// The VU needle's moving coil: a critically damped spring (22.1 rad/s) with
// end stops 2 degrees below rest and 12 beyond the last mark.
struct VuBallistics
{
    float angle = 0.0f;
    float velocity = 0.0f;

    void advance (float dt, float target, const MeterScale& scale);
};

// A needle turned about its pivot, clipped to its meter's window; all in
// design pixels, drawn through the design-to-editor transform. A hub of 0 is
// not drawn.
void drawNeedle (juce::Graphics& g, const juce::AffineTransform& designToEditor, juce::Rectangle<float> window,
                 juce::Point<float> pivot, float length, float hub, float angleDegrees);

// What drawNeedle covers at an angle, before the window's clip: design pixels.
juce::Rectangle<float> needleArea (juce::Point<float> pivot, float length, float hub, float angleDegrees);

} // namespace tinrack
