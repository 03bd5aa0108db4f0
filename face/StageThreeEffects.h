#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tinrack
{
class SectionPlate;
class Tinrack5Editor;

// What stage 3 shows while the drive is in: the scorch mark and the jewel lamp
// on the drive plate, flickering, and over the face smoke rising from the pot
// and bursts of sparks, both following the drive plate wherever it is shown.
// The smoke and sparks are repainted where they were and where they are, so
// they leave nothing behind.
class StageThreeEffects
{
public:
    // The lamps are the drive plate's; the random source is the face's, shared
    // with its other idle motion.
    StageThreeEffects (Tinrack5Editor& editor, SectionPlate& drivePlate, int scorchLamp, int jewelLamp,
                       juce::Random& random);

    // One frame: on (stage 3 with the drive in) or off, dt seconds on.
    void advance (bool active, float dt);

    // Where the smoke and the sparks are drawn now, in design pixels.
    juce::Rectangle<float> smokeArea() const;
    juce::Rectangle<float> sparksArea() const;
    // 0 between bursts.
    float sparkAlpha() const noexcept { return sparkShownAlpha; }

    void paintSmoke (juce::Graphics& g) const;
    void paintSparks (juce::Graphics& g) const;

private:
    float drivePlateOffset() const;

    Tinrack5Editor& editor;
    SectionPlate& drive;
    const int scorchLamp, jewelLamp;
    juce::Random& random;

    bool shown = false;
    double seconds = 0.0; // the smoke's clock
    float jewelLevel = 1.0f, jewelTarget = 1.0f, jewelTimeToNext = 0.0f;
    float sparkTimeLeft = 0.0f, sparkGap = 0.3f, sparkAngle = 0.0f, sparkScale = 1.0f, sparkShownAlpha = 0.0f;
    juce::Rectangle<int> smokeRepainted, sparksRepainted;

    JUCE_DECLARE_NON_COPYABLE (StageThreeEffects)
};

} // namespace tinrack
