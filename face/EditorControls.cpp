// The face's controls: what each is bound to, its picture, its texts, where it sits.

#include "SectionTitles.h"
#include "Tinrack5Editor.h"

#include <tuple>

namespace tinrack
{
namespace
{
// Creates the face's controls and gives each its parameter, picture layer, help text, place on a
// plate and LCD label. The constant tables describe the gate, compressor and EQ knobs; one index
// picks both a row and its knob in each loop, so reordering a table cannot mix up its knobs.
// createControls and createEqKnobs must run first, as setUpControls, addPlateContents and
// fillTouchTable dereference the knobs they make.
struct KnobRow
{
    Param parameter;
    const char* name;
    // Used twice: setUpKnob passes it on with the skin, and addPlateContents places the knob by
    // it.
    const char* layer;
    const char* help;
    // The complete label, unlike EqBandRow's lcdName, which gets " gain" or " freq" added.
    const char* lcdLabel;
};

const std::array<KnobRow, 5> gateKnobRows { {
    { Param::gateThr, "Gate threshold", "knobGateThresh", "Where the gate opens. It closes 4 dB below.",
      "gate thresh" },
    { Param::gateRange, "Gate range", "knobGateRange",
      "How far the signal drops when the gate is closed. 80 dB is effectively shut.", "gate range" },
    { Param::gateAtt, "Gate attack", "knobGateAttack", "How fast the gate opens.", "gate attack" },
    { Param::gateHold, "Gate hold", "knobGateHold",
      "How long the gate stays open after the signal falls below the threshold.", "gate hold" },
    { Param::gateRel, "Gate release", "knobGateRelease", "How fast the gate closes after the hold.", "gate release" },
} };

const std::array<KnobRow, 5> compKnobRows { {
    { Param::compThr, "Comp threshold", "knobCompThresh", "Where compression starts. Soft knee, 6 dB wide.",
      "comp thresh" },
    { Param::compRatio, "Comp ratio", "knobCompRatio", "How hard it compresses above the threshold.", "ratio" },
    { Param::compAtt, "Comp attack", "knobCompAttack", "How fast the compressor reacts to a peak.", "comp attack" },
    { Param::compRel, "Comp release", "knobCompRelease", "How fast it lets go.", "comp release" },
    { Param::compMakeup, "Makeup", "knobCompMakeup",
      "With Auto off, the make-up gain. With Auto on, a trim on top of the automatic level: 0 dB means as loud as "
      "it went in.",
      "makeup" },
} };

// The EQ's bands, low to high, with the layers and LCD labels of their two knobs.
struct EqBandRow
{
    const char* name;
    Param gain, frequency;
    const char* gainLayer;
    const char* frequencyLayer;
    // "lo mid" becomes "lo mid gain" and "lo mid freq" in fillTouchTable.
    const char* lcdName;
};

const std::array<EqBandRow, 4> eqBandRows { {
    { "Low", Param::eqLfGain, Param::eqLfFreq, "knobEqLowGain", "knobEqLowFreq", "low" },
    { "Low-mid", Param::eqLmfGain, Param::eqLmfFreq, "knobEqLoMidGain", "knobEqLoMidFreq", "lo mid" },
    { "High-mid", Param::eqHmfGain, Param::eqHmfFreq, "knobEqHiMidGain", "knobEqHiMidFreq", "hi mid" },
    { "High", Param::eqHfGain, Param::eqHfFreq, "knobEqHighGain", "knobEqHighFreq", "high" },
} };

const char* const stageHelp = "Which circuit is driven. 1: the input transformer, soft and warm, lows first. 2: the "
                              "line amp run hot, harder and brighter. 3: the console breaks.";

std::unique_ptr<csface::CapKnob> makeKnob (juce::AudioProcessorValueTreeState& parameters, Param parameter,
                                           const juce::String& name)
{
    return std::make_unique<csface::CapKnob> (parameters, idOf (parameter), name);
}
} // namespace

void Tinrack5Editor::createControls()
{
    auto& parameters = processor.parameters;

    // getParameter returns null for an ID the processor does not have, and the fader then goes
    // without an attachment. The attachment also gives the slider the parameter's range and
    // current value. It must be destroyed before the slider, since its destructor removes itself
    // as the slider's listener.
    if (auto* fader = parameters.getParameter (idOf (Param::fader)))
        faderAttachment = std::make_unique<juce::SliderParameterAttachment> (*fader, faderSlider, nullptr);

    for (size_t i = 0; i < gateKnobRows.size(); ++i)
        gateKnobs[i] = makeKnob (parameters, gateKnobRows[i].parameter, gateKnobRows[i].name);

    // The tuples hold addresses, so *attachment assigns the editor's own member even though the
    // tuple is a copy.
    for (auto [button, attachment, parameter] : { std::tuple (&lowBellButton, &lowBellAttachment, Param::eqLfBell),
                                                  std::tuple (&highBellButton, &highBellAttachment, Param::eqHfBell),
                                                  std::tuple (&autoButton, &autoAttachment, Param::compAuto) })
        if (auto* found = parameters.getParameter (idOf (parameter)))
            *attachment = std::make_unique<juce::ButtonParameterAttachment> (*found, *button, nullptr);

    for (size_t i = 0; i < compKnobRows.size(); ++i)
        compKnobs[i] = makeKnob (parameters, compKnobRows[i].parameter, compKnobRows[i].name);
}

void Tinrack5Editor::createEqKnobs()
{
    for (size_t band = 0; band < eqBandRows.size(); ++band)
    {
        const juce::String name = eqBandRows[band].name;
        eqGainKnobs[band] = makeKnob (processor.parameters, eqBandRows[band].gain, name + " gain");
        eqFrequencyKnobs[band] = makeKnob (processor.parameters, eqBandRows[band].frequency, name + " frequency");
    }
}

// Gives a knob the set-up that all of them share. The parameter is looked up for its default:
// getDefaultValue is normalised, from 0 to 1, while the slider counts in the parameter's units, so
// convertFrom0to1 has to come between. On an even range from -15 to 15, a default of 0.5 becomes
// 0.
void Tinrack5Editor::setUpKnob (csface::CapKnob& knob, Param parameter, const juce::String& layer,
                                const juce::String& help)
{
    knob.setSkin (&skin, layer);
    knob.setValueWindowEnabled (false);

    auto& slider = knob.getSlider();
    slider.setHelpText (help);
    slider.setWantsKeyboardFocus (true);
    slider.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    slider.addListener (this);

    // A double-click, or a click with alt held, returns the knob to its default.
    if (auto* found = processor.parameters.getParameter (idOf (parameter)))
        slider.setDoubleClickReturnValue (true, found->convertFrom0to1 (found->getDefaultValue()),
                                          juce::ModifierKeys::altModifier);
}

void Tinrack5Editor::setUpControls()
{
    setUpKnob (inputKnob, Param::input, "knobInput",
               "Level into the strip, before everything: how hard the drive, gate and compressor are hit. "
               "Double-click to reset.");
    setUpKnob (driveKnob, Param::drive, "knobDrive",
               "How hard the chosen stage is driven. At 0 the drive is out of the path. It gets louder as it is "
               "turned up, by no more than about 6 dB.");
    setUpKnob (hpfKnob, Param::hpf, "knobHpf",
               "High-pass filter, 12 dB per octave, 25 Hz to 3.15 kHz. Fully left is Off.");
    setUpKnob (lpfKnob, Param::lpf, "knobLpf",
               "Low-pass filter, 12 dB per octave, 160 Hz to 20 kHz. Fully right is Off.");

    for (size_t i = 0; i < gateKnobRows.size(); ++i)
        setUpKnob (*gateKnobs[i], gateKnobRows[i].parameter, gateKnobRows[i].layer, gateKnobRows[i].help);

    for (size_t band = 0; band < eqBandRows.size(); ++band)
    {
        const auto& row = eqBandRows[band];
        const juce::String name = row.name;
        setUpKnob (*eqGainKnobs[band], row.gain, row.gainLayer,
                   name + " band gain, plus or minus 15 dB. The bandwidth narrows as the gain goes up.");
        setUpKnob (*eqFrequencyKnobs[band], row.frequency, row.frequencyLayer, name + " band frequency.");
    }

    for (size_t i = 0; i < compKnobRows.size(); ++i)
        setUpKnob (*compKnobs[i], compKnobRows[i].parameter, compKnobRows[i].layer, compKnobRows[i].help);

    csface::setUpSwitch (lowBellButton, "Low bell", "Low band: bell instead of shelf.");
    csface::setUpSwitch (highBellButton, "High bell", "High band: bell instead of shelf.");
    csface::setUpSwitch (autoButton, "Auto makeup",
                         "Automatic make-up: holds the loudness as Threshold and Ratio move. Makeup then trims "
                         "from there.");

    const auto parameterOf = [this] (Param p) { return processor.parameters.getParameter (idOf (p)); };
    csface::setControlParameter (faderSlider, parameterOf (Param::fader));
    csface::setControlParameter (lowBellButton, parameterOf (Param::eqLfBell));
    csface::setControlParameter (highBellButton, parameterOf (Param::eqHfBell));
    csface::setControlParameter (autoButton, parameterOf (Param::compAuto));

    setUpStageButtons();
}

// Ties the buttons and the stage parameter together in both directions: onClick writes a click to
// the parameter, and the attachment's callback turns a change of the parameter into toggle states.
// Values count from 0, so the third button stands for value 2.
void Tinrack5Editor::setUpStageButtons()
{
    auto* stage = processor.parameters.getParameter (idOf (Param::driveStage));
    // Without the parameter the buttons still get names. Indexing a StringArray past its end gives
    // an empty string, so fewer texts than buttons would do no harm beyond a title without a
    // number.
    const auto stageNames = stage != nullptr ? stage->getAllValueStrings() : juce::StringArray { "1", "2", "3" };

    for (int n = 0; n < (int) stageButtons.size(); ++n)
    {
        auto& button = stageButtons[(size_t) n];
        const auto name = stageNames[n];
        csface::setUpSwitch (button, "Stage " + name, stageHelp);
        button.setDescription ("Drive stage: " + name);
        csface::setControlParameter (button, stage);
        // JUCE groups radio buttons by this number among the children of one parent, so the stage
        // buttons must share it and no other group beside them may use it.
        button.setRadioGroupId (17235, juce::sendNotification);
        button.onClick = [this, n]
        {
            // In a radio group the button being switched off can get a click as well, so only the
            // one now on writes its index. The attachment is null until the end of this method,
            // and stays null without the parameter. setValueAsCompleteGesture takes the plain
            // value, 0.0 for the first button, and brackets it with a gesture's begin and end for
            // the host.
            if (driveStageAttachment != nullptr && stageButtons[(size_t) n].getToggleState())
                driveStageAttachment->setValueAsCompleteGesture ((float) n);
        };
    }

    if (stage == nullptr)
        return;

    driveStageAttachment = std::make_unique<juce::ParameterAttachment> (
        *stage,
        [this] (float value)
        {
            // Rounding picks the nearest stage, so 1.9999 selects index 2 and no other.
            // dontSendNotification keeps onClick from running and writing the value back to the
            // parameter it came from.
            for (int n = 0; n < (int) stageButtons.size(); ++n)
                stageButtons[(size_t) n].setToggleState ((int) std::nearbyint (value) == n, juce::dontSendNotification);
        },
        nullptr);
    // The constructor does not call the callback, so without this no button would show the current
    // stage until the parameter next changed.
    driveStageAttachment->sendInitialUpdate();
}

void Tinrack5Editor::setUpFader()
{
    // The slider does not own its look, so blankLook has to live for as long as the slider uses
    // it.
    faderSlider.setLookAndFeel (&blankLook);
    // A press away from the thumb leaves the level alone; the drag then moves it from where it
    // stood.
    faderSlider.setSliderSnapsToMousePosition (false);
    faderSlider.setWantsKeyboardFocus (true);
    faderSlider.addListener (this);
    faderSlider.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    faderSlider.setTitle ("Fader");
    faderSlider.setDescription ("Fader");
    faderSlider.setHelpText (
        "Level out of the strip, last. 0 dB three-quarters up, +10 dB at the top. Double-click for 0 dB.");

    // The default is converted to the slider's units as in setUpKnob, and a click with alt held
    // resets the fader too.
    if (auto* fader = processor.parameters.getParameter (idOf (Param::fader)))
        faderSlider.setDoubleClickReturnValue (true, fader->convertFrom0to1 (fader->getDefaultValue()),
                                               juce::ModifierKeys::altModifier);

    // Runs for drags and for changes that arrive through the fader's attachment, so the cap
    // follows both.
    faderSlider.onValueChange = [this] { refreshFaderCap(); };
}

void Tinrack5Editor::addPlateContents()
{
    auto& drive = plate (driveSection);
    drive.addPlateChild (driveKnob, "knobDrive", true);

    // The layers count from 1, so index 0 uses "stage1Lit". A stage's button and its lamp, added
    // below, share that layer.
    for (size_t n = 0; n < stageButtons.size(); ++n)
        drive.addPlateChild (stageButtons[n], "stage" + juce::String (n + 1) + "Lit", false);

    lamps.scorch = drive.addLamp ("s3Scorch");
    lamps.driveIn = drive.addLamp ("driveInLit");

    for (size_t n = 0; n < lamps.stage.size(); ++n)
        lamps.stage[n] = drive.addLamp ("stage" + juce::String (n + 1) + "Lit");

    lamps.jewel = drive.addLamp ("s3Lamp");

    auto& filters = plate (filtersSection);
    filters.addPlateChild (hpfKnob, "knobHpf", true);
    filters.addPlateChild (lpfKnob, "knobLpf", true);
    lamps.filtersIn = filters.addLamp ("filtersInLit");

    auto& gate = plate (gateSection);

    for (size_t i = 0; i < gateKnobRows.size(); ++i)
        gate.addPlateChild (*gateKnobs[i], gateKnobRows[i].layer, true);

    lamps.gateIn = gate.addLamp ("gateInLit");
    lamps.gateLed = gate.addLamp ("gateLedLit");

    auto& eq = plate (eqSection);
    eq.addPlateChild (lowBellButton, "loBellHit", false);

    for (size_t band = 0; band < eqBandRows.size(); ++band)
    {
        eq.addPlateChild (*eqGainKnobs[band], eqBandRows[band].gainLayer, true);
        eq.addPlateChild (*eqFrequencyKnobs[band], eqBandRows[band].frequencyLayer, true);
    }

    eq.addPlateChild (highBellButton, "hiBellHit", false);
    lamps.eqIn = eq.addLamp ("eqInLit");
    lamps.lowBell = eq.addLamp ("loBellOn");
    lamps.highBell = eq.addLamp ("hiBellOn");

    // A bell switch shows its pressed picture over the part of its hit area
    // from the top of that picture down.
    for (auto [button, hitLayer, downLayer] : { std::tuple (&lowBellButton, "loBellHit", "loBellDown"),
                                                std::tuple (&highBellButton, "hiBellHit", "hiBellDown") })
    {
        const auto hit = faceRect (hitLayer);
        const auto down = faceRect (downLayer);
        // The band ends at the bottom of the hit area: with a hit area from 100 to 140 and a
        // picture starting at 110, it runs from 110 with a height of 30. A picture starting at 150
        // would give -10, which jmax turns into 0.
        eq.addPressable (*button,
                         { hit.getX(), down.getY(), hit.getWidth(), juce::jmax (hit.getBottom() - down.getY(), 0.0f) },
                         downLayer);
    }

    auto& comp = plate (compSection);

    for (size_t i = 0; i < compKnobRows.size(); ++i)
        comp.addPlateChild (*compKnobs[i], compKnobRows[i].layer, true);

    comp.addPlateChild (autoButton, "autoLit", false);
    lamps.compIn = comp.addLamp ("compInLit");
    lamps.autoMakeup = comp.addLamp ("autoLit");
}

void Tinrack5Editor::fillTouchTable()
{
    // A row gets the control's address, so the control must exist by now; its parameter pointer is
    // null if the processor lacks that ID.
    const auto row = [this] (juce::Component& component, Param parameter, const juce::String& label) {
        lcd.addRow ({ &component, idOf (parameter), label, processor.parameters.getParameter (idOf (parameter)) });
    };
    const auto inButtonRow = [this, &row] (int section, const juce::String& label)
    { row (plate (section).getInButton(), sectionParts[(size_t) section].inParameter, label); };

    row (inputKnob, Param::input, "gain");
    row (driveKnob, Param::drive, "drive");

    // Several components may name one parameter: each stage button has a row of its own, with the
    // same label.
    for (auto& button : stageButtons)
        row (button, Param::driveStage, "stage");

    inButtonRow (driveSection, "drive in");
    row (hpfKnob, Param::hpf, "hpf");
    row (lpfKnob, Param::lpf, "lpf");
    inButtonRow (filtersSection, "filters in");

    for (size_t i = 0; i < gateKnobRows.size(); ++i)
        row (*gateKnobs[i], gateKnobRows[i].parameter, gateKnobRows[i].lcdLabel);

    inButtonRow (gateSection, "gate in");

    // The gains of all bands come first and the frequencies after them, unlike addPlateContents,
    // which takes both knobs band by band.
    for (size_t band = 0; band < eqBandRows.size(); ++band)
        row (*eqGainKnobs[band], eqBandRows[band].gain, juce::String (eqBandRows[band].lcdName) + " gain");

    for (size_t band = 0; band < eqBandRows.size(); ++band)
        row (*eqFrequencyKnobs[band], eqBandRows[band].frequency, juce::String (eqBandRows[band].lcdName) + " freq");

    row (lowBellButton, Param::eqLfBell, "low bell");
    row (highBellButton, Param::eqHfBell, "high bell");
    inButtonRow (eqSection, "eq in");

    for (size_t i = 0; i < compKnobRows.size(); ++i)
        row (*compKnobs[i], compKnobRows[i].parameter, compKnobRows[i].lcdLabel);

    row (autoButton, Param::compAuto, "auto makeup");
    inButtonRow (compSection, "comp in");
    row (faderSlider, Param::fader, "fader");
}

Tinrack5Editor::FaderSlider::FaderSlider()
    : juce::Slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
}

void Tinrack5Editor::FaderSlider::mouseDown (const juce::MouseEvent& event)
{
    // Both start at the press, so the virtual mouse matches the real one until shift is held
    // during a drag.
    lastMouseY = virtualMouseY = event.position.y;
    juce::Slider::mouseDown (event);
}

void Tinrack5Editor::FaderSlider::mouseDrag (const juce::MouseEvent& event)
{
    // The slider follows a virtual mouse that moves at a fifth of the speed
    // while shift is held, so pressing or releasing shift never jumps.
    const auto delta = event.position.y - lastMouseY;
    // Has to follow the line above, which needs the previous position, so that each event adds
    // just its own movement.
    lastMouseY = event.position.y;
    // After a press at 200, a drag to 150 with shift adds -10 and gives 190; with shift released,
    // going on to 140 adds another -10 and gives 180. Scaling the whole distance from the press
    // instead would make the position leap by 40 when shift is let go at 150.
    virtualMouseY += event.mods.isShiftDown() ? delta * 0.2f : delta;
    juce::Slider::mouseDrag (event.withNewPosition (juce::Point<float> { event.position.x, virtualMouseY }));
}

} // namespace tinrack
