#pragma once

#include "Lv2Descriptor.h"
#include "Lv2MessageThread.h"
#include "Lv2Ports.h"
#include "face/Tinrack5Editor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <atomic>

namespace tinrack::lv2
{
// One LV2 instance of the strip: the processor, driven through its JUCE
// interface by the host's ports. The host owns the parameters' values: each
// run applies the control inputs that changed to the processor's parameters
// before the audio is processed. The state extension carries only what no
// port holds, the compressor's learned make-up level.
class Plugin
{
public:
    // Null when the host lacks a feature the plug-in needs (URID mapping).
    static Plugin* create (double sampleRate, const LV2_Feature* const* features);

    void connectPort (std::uint32_t port, void* data) noexcept;
    void activate();
    void run (std::uint32_t numSamples) noexcept;
    void deactivate();

    LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // For the UI, which reaches the instance through instance-access.
    Tinrack5Processor& processor() noexcept { return strip; }

private:
    Plugin (double sampleRate, int maximumBlockSize, const LV2_URID_Map& map);

    void applyChangedControls() noexcept;
    void publishMeters() noexcept;

    // JUCE, and a message thread for the processor while no UI drives one
    // (the UI's host-driven loop takes over from it while it is open).
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::SharedResourcePointer<MessageThread> messageThread;

    Tinrack5Processor strip { &Tinrack5Editor::createFor };
    const double sampleRate;
    const int maximumBlockSize;

    std::array<float*, numPorts> ports {};
    std::array<juce::RangedAudioParameter*, numParameters> parameters {};
    std::array<std::atomic<float>*, numParameters> rawValues {};
    std::array<float, numParameters> appliedValues {}; // the control values last applied; NaN for none

    juce::AudioBuffer<float> blockView; // refers to the host's output buffers, a chunk at a time
    juce::MidiBuffer noMidi;

    const LV2_URID autoMatchKey, atomFloat, atomDouble;
};
} // namespace tinrack::lv2
