#pragma once

#include "DragHandle.h"
#include "FaceControls.h"
#include "LogoMotion.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace tinrack
{
class Tinrack5Editor;

// One of the five movable plates of the bay: the plate picture with the
// controls, lamps and pressed switch art it carries. Everything on it is
// placed at its painted position in the layout and moves with the plate.
class SectionPlate : public juce::Component
{
public:
    SectionPlate (Tinrack5Editor& editor, int section, juce::AudioProcessorValueTreeState& parameters);

    // A control on the plate, placed on a layout layer (grown by 6 px on every
    // side when asked); children take focus in the order they are added.
    void addPlateChild (juce::Component& child, const juce::String& layer, bool grow);

    // A lamp drawn from a layer at a level 0..1 under the controls; returns its
    // index on this plate.
    int addLamp (const juce::String& layer);
    void setLamp (int index, float level);
    float lampLevel (int index) const;

    // A button whose pressed picture the plate draws while it is held, or for a
    // short flash when it is pressed from the keyboard.
    void addPressable (juce::Button& button, juce::Rectangle<float> area, const juce::String& layer);
    bool isPressedArtShown (int index) const;

    juce::Rectangle<float> designToPlate (juce::Rectangle<float> design) const;
    juce::AffineTransform plateTransform() const;

    // The plate's logo machine: its kind, the layout rectangle a click starts
    // it in, and its moving layers in drawing order.
    void setLogo (LogoKind kind, const juce::String& hitLayer, const juce::StringArray& layers);
    bool isLogoRunning() const noexcept { return logoStart >= 0.0; }
    // Repaints a running logo, and stops it once its time is up.
    void advanceLogo (double nowSeconds);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;

    DragHandle& getHandle() noexcept { return handle; }
    csface::HitButton& getInButton() noexcept { return inButton; }
    int getSection() const noexcept { return section; }

    // The plate's painted place in the layout (design pixels), and the design y
    // its top is shown at now.
    const juce::Rectangle<float>& getPlateRect() const noexcept { return plateRect; }
    float getShownY() const noexcept { return shownY; }
    void setShownY (float y) noexcept { shownY = y; }

private:
    struct Child
    {
        juce::Component* component;
        juce::String layer;
        bool grow;
    };

    struct Pressable
    {
        juce::Button* button;
        juce::Rectangle<float> area;
        double flashUntilMs;
        juce::String layer;
    };

    struct Lamp
    {
        juce::String layer;
        juce::Rectangle<float> area;
        float level;
    };

    void repaintPressable (size_t index);
    void flashPressable (size_t index);
    void paintPlate (juce::Graphics& g, float displayScale);
    void paintPressed (juce::Graphics& g, const Pressable& pressable, float displayScale);
    void paintLamp (juce::Graphics& g, const Lamp& lamp, float displayScale);
    void drawLogo (juce::Graphics& g, float displayScale);
    void drawLogoLayer (juce::Graphics& g, const juce::String& layer, const juce::AffineTransform& motion,
                        float displayScale);
    void drawViceBody (juce::Graphics& g, const juce::String& layer, float angle, float displayScale);
    void drawFigure (juce::Graphics& g, float t, float displayScale);
    void drawSpatter (juce::Graphics& g, float t);
    void repaintLogo();
    bool hasLogoArt (const juce::String& layer) const;

    DragHandle handle;
    csface::HitButton inButton;
    const int section;
    const juce::Rectangle<float> plateRect;
    float shownY;
    Tinrack5Editor& editor;
    std::vector<Child> children;
    std::vector<Pressable> pressables;
    std::vector<Lamp> lamps;
    std::unique_ptr<juce::ButtonParameterAttachment> inAttachment;

    LogoKind logoKind = LogoKind::none;
    juce::Rectangle<float> logoHit, logoArea;
    juce::StringArray logoLayers;
    double logoStart = -1.0; // seconds, -1 while idle

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SectionPlate)
};

} // namespace tinrack
