#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace tinrack
{
// The parameter identifiers, in the order the host lists the parameters. These
// are what hosts store in projects and automation: never rename one.
namespace ParameterIds
{
inline constexpr std::array<const char*, 33> all {
    "input",      "drive_in",    "drive",       "drive_stage", "filt_in",     "hpf",         "lpf",
    "gate_in",    "gate_thr",    "gate_range",  "gate_att",    "gate_hold",   "gate_rel",    "eq_in",
    "eq_lf_freq", "eq_lf_gain",  "eq_lmf_freq", "eq_lmf_gain", "eq_hmf_freq", "eq_hmf_gain", "eq_hf_freq",
    "eq_hf_gain", "eq_lf_bell",  "eq_hf_bell",  "comp_in",     "comp_thr",    "comp_ratio",  "comp_att",
    "comp_rel",   "comp_makeup", "comp_auto",   "fader",       "order"
};
} // namespace ParameterIds

// A logarithmic range: value = start * (end / start)^p, computed in single
// precision, with no snapping. Values at or below the start (including zero,
// negative and NaN values that a typed text may produce) map to position 0.
juce::NormalisableRange<float> logRange (double start, double end);

// Value-to-text rules shared by the parameters and the face's readouts.
juce::String gainText (float db);
juce::String driveText (float amount);
juce::String frequencyText (float hz);
juce::String highPassText (float hz);
juce::String lowPassText (float hz);
juce::String timeText (float ms);
juce::String ratioText (float ratio);
juce::String faderText (float position);
juce::String orderText (int index);

// Text-to-value rules. Each reads the text's leading number the way hosts and
// typed values expect, returning the value in the parameter's own units; the
// parameter then clamps it into its range.
// The leading number alone: gains, drive and ratio ("4:1" reads 4).
float numberFromText (const juce::String& text);
float frequencyFromText (const juce::String& text);
float highPassFromText (const juce::String& text);
float lowPassFromText (const juce::String& text);
float timeFromText (const juce::String& text);
float faderFromText (const juce::String& text);
int orderFromText (const juce::String& text);

// Whether a typed text holds a value for the parameter at all. The rules above
// read a text without one as 0, the way hosts expect; a tool that takes values
// from people can use this to say what is wrong instead.
bool textHoldsValue (const juce::String& parameterId, const juce::String& text);
} // namespace tinrack
