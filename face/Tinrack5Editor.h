#pragma once

#include "AlienIdle.h"
#include "FaceArt.h"
#include "FaceControls.h"
#include "FaceLayout.h"
#include "LcdReadout.h"
#include "MeterNeedles.h"
#include "PlateReorder.h"
#include "SectionPlate.h"
#include "StageThreeEffects.h"
#include "WindowOnScreen.h"

#include "dk/EditorBase.h"
#include "processing/shell/Tinrack5Processor.h"

#include <functional>

namespace tinrack
{
// The plug-in's editor: one picture of the rack, 634 x 840 design pixels,
// with 34 controls bound to the parameters, five section plates that can be
// dragged into a new processing order, lamps, the fader and a frame clock
// that runs everything that moves.
class Tinrack5Editor : public dk::EditorBase, private juce::Slider::Listener, private juce::AsyncUpdater
{
public:
    // The face's own embedded art, unless a test gives other art.
    explicit Tinrack5Editor (Tinrack5Processor& processor, const dk::ArtSource& art = faceArt());
    ~Tinrack5Editor() override;

    // The processor's editor factory for the plug-in's entry points.
    static juce::AudioProcessorEditor* createFor (Tinrack5Processor& processor);

    //==============================================================================
    // Design pixels and the art.
    juce::Rectangle<float> faceRect (const juce::String& name) const { return layout.rect (name); }
    juce::Rectangle<float> designToEditor (juce::Rectangle<float> design) const;
    juce::AffineTransform designTransform() const;
    void repaintDesign (juce::Rectangle<float> design, float grow);
    void drawLayer (juce::Graphics& g, const juce::String& layer, juce::Rectangle<float> rect,
                    juce::AffineTransform transform, float alpha);
    const dk::Skin& getSkin() const noexcept { return skin; }

    //==============================================================================
    // What the face shows and the frame clock.
    void logoStarted();
    void updateLamps();
    bool stageThreeActive() const;
    void refreshFaderCap();
    juce::Rectangle<float> faderCapRect() const;
    // The frame clock wakes only when a frame is due: at 60 or 30 frames a
    // second while things move, otherwise at the next feeler step or glance,
    // and at the hidden rate off the screen. This brings the next frame
    // forward when something needs it sooner (a touch, a logo, a new order).
    void updateAnimatorRate();
    void animationFrame();

    // The window's own repaint timer only catches what the frames and touches
    // do not paint themselves (see slowWindowRepaintTimers); while the face
    // is off the screen there is nothing to catch.
    static constexpr double windowRepaintsPerSecond = 10.0;
    static constexpr double hiddenWindowRepaintsPerSecond = 1.0;

    // Off the screen, a frame comes this often only to look whether the face
    // is back; where the window system brings news of that, only this rarely.
    static constexpr int hiddenFramePeriodMs = 500;
    static constexpr int hiddenFramePeriodWithNewsMs = 2000;

    // The meters and the LCD.
    void updateNeedles (float dt, bool meterFresh, bool stageThreeRunning);
    void refreshLcd();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    // OnScreenWatch keeps the window system's answer for up to 500 ms. Its forget() exists for the
    // changes that this override and the next one report, so that a stale answer does not outlive
    // them.
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void layoutContent (juce::Rectangle<int> content) override;

    //==============================================================================
    // The look of the fader slider: nothing; the overlay draws the cap.
    class Blank : public juce::LookAndFeel_V4
    {
    public:
        // Empty on purpose: a look only draws, so the slider still takes the mouse and holds its
        // value. Only the linear styles come through here; a slider set to a rotary style would be
        // drawn by LookAndFeel_V4 again.
        void drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider::SliderStyle,
                               juce::Slider&) override
        {
        }
    };

    // The fader: an invisible vertical slider over the painted travel; with
    // shift held a drag moves it at a fifth of the mouse's speed.
    class FaderSlider : public juce::Slider
    {
    public:
        FaderSlider();
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseDrag (const juce::MouseEvent& event) override;

    private:
        // Slowing a drag needs the step since the previous event, so these values live on between
        // calls. At a fifth of the speed a step of 10 pixels counts as 2.
        float lastMouseY = 0.0f;
        float virtualMouseY = 0.0f;
    };

    // Everything drawn above the plates: the fader cap and the meter needles.
    class Overlay : public juce::Component
    {
    public:
        explicit Overlay (Tinrack5Editor& owner);
        void paint (juce::Graphics& g) override;

    private:
        // Not owned. The editor's overlay is a member of the editor it refers to, so the reference
        // holds for the overlay's whole life. As a nested class it may also call the editor's
        // private paint methods.
        Tinrack5Editor& editor;
    };

    // The frame clock's timer; each frame sets the time to the next.
    class Animator : public juce::Timer
    {
    public:
        // JUCE runs timer callbacks on the message thread, which also delivers mouse and paint
        // calls, so a frame does not start in the middle of one of those and needs no lock against
        // them.
        void timerCallback() override
        {
            // Calling an empty std::function throws, so a tick that comes before onFrame is set,
            // or after it is cleared, has to do nothing.
            if (onFrame != nullptr)
                onFrame();
        }

        std::function<void()> onFrame;
    };

    //==============================================================================
    // Reached by the tests and by the plates and handles.
    SectionPlate& plate (int section) { return *plates[(size_t) section]; }
    PlateReorder& getPlateReorder() noexcept { return plateReorder; }
    const StageThreeEffects& getStageThree() const noexcept { return *stageThree; }
    const LcdReadout& getLcd() const noexcept { return lcd; }
    const MeterNeedles& getNeedles() const noexcept { return needles; }
    csface::CapKnob& getInputKnob() noexcept { return inputKnob; }
    FaderSlider& getFaderSlider() noexcept { return faderSlider; }
    Animator& getAnimator() noexcept { return animator; }
    bool isBusy() const noexcept { return busy; }
    const AlienIdle& getAlien() const noexcept { return alien; }

    // The time the frame clock reads, in milliseconds; tests give their own.
    std::function<double()> clockMs = [] { return juce::Time::getMillisecondCounterHiRes(); };

private:
    void createControls();
    void createEqKnobs();
    void setUpKnob (csface::CapKnob& knob, Param parameter, const juce::String& layer, const juce::String& help);
    void setUpControls();
    void setUpStageButtons();
    void setUpFader();
    void addPlateContents();
    void fillTouchTable();
    void trackTouch (const juce::MouseEvent& event, bool held);

    void setUpAnimations();
    void advanceLogos();
    void advanceAlien (float dt);
    void advanceFeelers();
    float feelerStepDegrees (size_t feeler) const;
    double secondsToNextFeelerStep (double horizon) const;
    void paintAlien (juce::Graphics& g);
    void paintFeelers (juce::Graphics& g);
    juce::AffineTransform feelerTurn (size_t feeler, float degrees) const;
    juce::Rectangle<int> feelerArea (size_t feeler, float degrees) const;

    void updateGateLed (float dt, bool meterFresh);
    bool meterFreshness();
    int nextFrameDelayMs() const;
    void paintPendingRepaints();
    void sliderValueChanged (juce::Slider* slider) override;
    bool lookOnScreen(); // whether the face was on the screen before this look
    std::optional<double> windowRepaintRate() const;
    void handleAsyncUpdate() override; // retimes the window's repaint timer
    void settleAfterResize();
    float rawValue (Param parameter) const;
    void paintOverlay (juce::Graphics& g);
    bool meetsClip (juce::Graphics& g, juce::Rectangle<float> design) const;

    //==============================================================================
    bool logoAnimating = false;

    Tinrack5Processor& processor;
    FaceLayout layout;

    // The meters and what the LCD shows.
    LcdReadout lcd;
    MeterNeedles needles;

    csface::CapKnob inputKnob;
    // Declared before faderSlider so that it is destroyed after it: JUCE does not allow a look to
    // go while a component still uses it.
    Blank blankLook;
    FaderSlider faderSlider;
    // Must stay below faderSlider: the attachment listens to the slider and has to detach in its
    // destructor while the slider still exists. The other attachments follow their buttons for the
    // same reason.
    std::unique_ptr<juce::SliderParameterAttachment> faderAttachment;
    csface::CapKnob driveKnob;
    std::array<csface::HitButton, 3> stageButtons;
    // One attachment for three buttons: they share a single parameter, whereas a
    // ButtonParameterAttachment ties one button to one parameter, as for the bells and the auto
    // button.
    std::unique_ptr<juce::ParameterAttachment> driveStageAttachment;
    csface::CapKnob hpfKnob, lpfKnob;
    // Null until the knobs are created, unlike the knobs held by value, so nothing may dereference
    // these earlier.
    std::array<std::unique_ptr<csface::CapKnob>, 5> gateKnobs;
    std::array<std::unique_ptr<csface::CapKnob>, 4> eqGainKnobs, eqFrequencyKnobs;
    csface::HitButton lowBellButton, highBellButton;
    std::unique_ptr<juce::ButtonParameterAttachment> lowBellAttachment, highBellAttachment;
    std::array<std::unique_ptr<csface::CapKnob>, 5> compKnobs;
    csface::HitButton autoButton;
    std::unique_ptr<juce::ButtonParameterAttachment> autoAttachment;
    // Declared after the controls, so the plates are destroyed first, while the controls still
    // exist.
    std::array<std::unique_ptr<SectionPlate>, numSections> plates;
    Overlay overlay;

    // The plate lamps the frame sets, as indices on their plates.
    struct LampIndices
    {
        // -1 marks a lamp without an index yet; 0 would be a valid index.
        int driveIn = -1, scorch = -1, jewel = -1;
        std::array<int, 3> stage { -1, -1, -1 };
        int filtersIn = -1, gateIn = -1, gateLed = -1, eqIn = -1, lowBell = -1, highBell = -1, compIn = -1,
            autoMakeup = -1;
    } lamps;

    PlateReorder plateReorder;

    // The frame clock.
    OnScreenWatch onScreenWatch;
    bool onScreen = false;
    // The window whose repaint timer was slowed while the face is off the
    // screen (compared, never reached through).
    const juce::ComponentPeer* slowedWindow = nullptr;
    double lastFrameMs = 0.0;
    double nextFrameDueMs = 0.0;
    int framesToSettle = 0;
    bool controlMoved = false; // a knob or the fader moved since the last frame
    double totalSeconds = 0.0;
    bool busy = true;
    float frameSeconds = 1.0f / 30.0f;

    std::uint32_t seenBlockCount = 0;
    int staleFrames = 0;
    float gateLedLevel = 0.0f;
    float faderCapPosition = -1.0f;

    // The alien, its feelers and stage 3's effects.
    juce::StringArray alienFrames;
    AlienIdle alien;
    std::array<float, 2> feelerAngles {}; // left, right, degrees as drawn

    // Made once the drive plate has its lamps.
    std::unique_ptr<StageThreeEffects> stageThree;

    juce::Random animationRandom;

    // Kept as the last data member so that it is destroyed first. A juce::Timer stops in its
    // destructor, so no frame can reach members that are already gone.
    Animator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tinrack5Editor)
};

} // namespace tinrack
