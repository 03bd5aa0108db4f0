#pragma once

#include "AlienIdle.h"
#include "FaceArt.h"
#include "FaceControls.h"
#include "FaceLayout.h"
#include "LcdGlitch.h"
#include "Meters.h"
#include "PlateBay.h"
#include "SectionPlate.h"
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
class Tinrack5Editor : public dk::EditorBase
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
    // Reordering the plates (design pixels; mouse positions relative to the editor).
    void beginPlateDrag (int section, juce::Point<int> mouse);
    void dragPlateTo (juce::Point<int> mouse);
    void endPlateDrag();
    void cancelPlateDrag();
    bool isDraggingPlate() const noexcept { return dragIndex >= 0; }
    void movePlateTo (int section, int slot);
    void movePlateBy (int section, int delta);
    int slotOfSection (int section) const;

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
    // do not paint themselves (see slowWindowRepaintTimers).
    static constexpr double windowRepaintsPerSecond = 10.0;

    // The meters and the LCD.
    void updateGrNeedle (float dt, bool meterFresh);
    void updateVuNeedle (float dt, bool meterFresh, bool stageThreeRunning);
    void refreshLcd();
    void paintLcd (juce::Graphics& g);

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void layoutContent (juce::Rectangle<int> content) override;

    //==============================================================================
    // The look of the fader slider: nothing; the overlay draws the cap.
    class Blank : public juce::LookAndFeel_V4
    {
    public:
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
        Tinrack5Editor& editor;
    };

    // The frame clock's timer; each frame sets the time to the next.
    class Animator : public juce::Timer
    {
    public:
        void timerCallback() override
        {
            if (onFrame != nullptr)
                onFrame();
        }

        std::function<void()> onFrame;
    };

    // A control the user can touch, with the parameter it shows on the LCD.
    struct TouchRow
    {
        juce::Component* component;
        juce::String parameterId;
        juce::String label;
        juce::RangedAudioParameter* parameter;
    };

    //==============================================================================
    // Reached by the tests and by the plates and handles.
    SectionPlate& plate (int section) { return *plates[(size_t) section]; }
    const juce::Rectangle<float>& getPlateRect (int section) const { return plates[(size_t) section]->getPlateRect(); }
    const std::vector<TouchRow>& getTouchTable() const noexcept { return touchTable; }
    int getTouchedIndex() const noexcept { return touchedIndex; }
    bool isTouchHeld() const noexcept { return touchHeld; }
    const SectionOrder& getCommittedOrder() const noexcept { return committedOrder; }
    const SectionOrder& getShownOrder() const noexcept { return dragIndex >= 0 ? liveOrder : committedOrder; }
    float plateY (int section) const noexcept { return currentY[(size_t) section]; }
    float plateTargetY (int section) const noexcept { return targetY[(size_t) section]; }
    const juce::String& lastAnnouncement() const noexcept { return announced; }
    csface::CapKnob& getInputKnob() noexcept { return inputKnob; }
    FaderSlider& getFaderSlider() noexcept { return faderSlider; }
    Animator& getAnimator() noexcept { return animator; }
    bool isBusy() const noexcept { return busy; }
    const AlienIdle& getAlien() const noexcept { return alien; }
    juce::Random& getAnimationRandom() noexcept { return animationRandom; }
    float getSparkAlpha() const noexcept { return stageThree.sparkAlpha; }
    float getGrAngle() const noexcept { return grAngle; }
    float getVuAngle() const noexcept { return vu.angle; }
    bool isLcdLit() const noexcept { return lcdLit; }
    bool isLcdGlitching() const noexcept { return lcdGlitching; }
    const juce::String& getLcdText() const noexcept { return lcdGlitching ? glitch.text : shownText; }
    const LcdGlitch& getLcdGlitch() const noexcept { return glitch; }
    juce::Random& getLcdRandom() noexcept { return lcdRandom; }
    Overlay& getOverlay() noexcept { return overlay; }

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
    int touchRowOf (juce::Component* component) const;
    const juce::RangedAudioParameter& touchParameter (int row) const;
    void paintLcdText (juce::Graphics& g);
    void paintNeedle (juce::Graphics& g, const juce::String& prefix, float angle);
    float needleHub (const juce::String& prefix) const;
    void repaintNeedle (const juce::String& prefix, float fromDegrees, float toDegrees);

    void setUpAnimations();
    void advanceLogos();
    void advanceAlien (float dt);
    void advanceFeelers();
    float feelerStepDegrees (size_t feeler) const;
    double secondsToNextFeelerStep (double horizon) const;
    void advanceStageThree (bool active, float dt);
    void paintAlien (juce::Graphics& g);
    void paintFeelers (juce::Graphics& g);
    juce::AffineTransform feelerTurn (size_t feeler, float degrees) const;
    juce::Rectangle<int> feelerArea (size_t feeler, float degrees) const;
    void paintSmoke (juce::Graphics& g);
    void paintSparks (juce::Graphics& g);
    float drivePlateOffset();
    juce::Rectangle<float> smokeArea();
    juce::Rectangle<float> sparksArea();

    void takeInitialOrder();
    void layoutPlates();
    void computeTargets (const SectionOrder& order);
    void commitOrder (const SectionOrder& order);
    void announceMove (int section);
    void updateFocusOrder();
    void syncOrder();
    bool slidePlates (float dt);
    int orderParameterIndex() const;

    void updateGateLed (float dt, bool meterFresh);
    bool meterFreshness();
    bool metersLive (bool meterFresh) const;
    int nextFrameDelayMs() const;
    void paintPendingRepaints();
    void settleAfterResize();
    bool hasVuMeter() const;
    float rawValue (Param parameter) const;
    void paintDragShadow (juce::Graphics& g);
    void paintOverlay (juce::Graphics& g);
    bool meetsClip (juce::Graphics& g, juce::Rectangle<float> design) const;

    //==============================================================================
    // The meters and what the LCD shows.
    VuBallistics vu;
    float vuDrawnAngle = 1.0e9f; // never drawn
    std::vector<TouchRow> touchTable;
    int touchedIndex = -1;
    bool touchHeld = false;
    double touchTime = -100.0;
    int focusIndex = -1;
    float focusValue = 0.0f;
    juce::String shownLabel, shownText;
    bool lcdLit = false;
    bool lcdGlitching = false;
    LcdGlitch glitch;
    juce::Random lcdRandom;
    bool logoAnimating = false;

    Tinrack5Processor& processor;
    juce::RangedAudioParameter* orderParameter = nullptr;
    FaceLayout layout;

    csface::CapKnob inputKnob;
    Blank blankLook;
    FaderSlider faderSlider;
    std::unique_ptr<juce::SliderParameterAttachment> faderAttachment;
    csface::CapKnob driveKnob;
    std::array<csface::HitButton, 3> stageButtons;
    std::unique_ptr<juce::ParameterAttachment> driveStageAttachment;
    csface::CapKnob hpfKnob, lpfKnob;
    std::array<std::unique_ptr<csface::CapKnob>, 5> gateKnobs;
    std::array<std::unique_ptr<csface::CapKnob>, 4> eqGainKnobs, eqFrequencyKnobs;
    csface::HitButton lowBellButton, highBellButton;
    std::unique_ptr<juce::ButtonParameterAttachment> lowBellAttachment, highBellAttachment;
    std::array<std::unique_ptr<csface::CapKnob>, 5> compKnobs;
    csface::HitButton autoButton;
    std::unique_ptr<juce::ButtonParameterAttachment> autoAttachment;
    std::array<std::unique_ptr<SectionPlate>, numSections> plates;
    Overlay overlay;

    // The plate lamps the frame sets, as indices on their plates.
    struct LampIndices
    {
        int driveIn = -1, scorch = -1, jewel = -1;
        std::array<int, 3> stage { -1, -1, -1 };
        int filtersIn = -1, gateIn = -1, gateLed = -1, eqIn = -1, lowBell = -1, highBell = -1, compIn = -1,
            autoMakeup = -1;
    } lamps;

    // The bay and the drag.
    float bayTop = 0.0f, bayBottom = 0.0f;
    PlateHeights plateHeight {};
    SectionOrder committedOrder = orderTable[0];
    SectionOrder liveOrder = orderTable[0];
    std::array<float, numSections> currentY {}, targetY {};
    int lastOrderIndex = 0;
    int dragIndex = -1;
    float dragY = 0.0f;
    float grabOffset = 0.0f;
    juce::Rectangle<int> shadowArea;
    juce::String announced;

    // The frame clock.
    OnScreenWatch onScreenWatch;
    bool onScreen = false;
    double lastFrameMs = 0.0;
    double nextFrameDueMs = 0.0;
    int framesToSettle = 0;
    double totalSeconds = 0.0;
    bool busy = true;
    float frameSeconds = 1.0f / 30.0f;

    std::uint32_t seenBlockCount = 0;
    int staleFrames = 0;
    MeterScale grScale {}, vuScale {};
    float grAngle = 0.0f, grDrawnAngle = 0.0f;
    float gateLedLevel = 0.0f;
    float faderCapPosition = -1.0f;

    // The alien, its feelers and stage 3's effects.
    juce::StringArray alienFrames;
    AlienIdle alien;
    std::array<float, 2> feelerAngles {}; // left, right, degrees as drawn

    struct StageThreeEffects
    {
        bool shown = false;
        float jewelLevel = 1.0f, jewelTarget = 1.0f, jewelTimeToNext = 0.0f;
        float sparkTimeLeft = 0.0f, sparkGap = 0.3f, sparkAngle = 0.0f, sparkScale = 1.0f, sparkAlpha = 0.0f;
        juce::Rectangle<int> smokeRepainted, sparksRepainted;
    } stageThree;

    juce::Random animationRandom;

    Animator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Tinrack5Editor)
};

} // namespace tinrack
