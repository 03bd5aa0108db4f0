#pragma once

#include "processing/engine/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tinrack
{
// The parameters of the table, in host order, for the value tree state.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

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
bool textHoldsValue (Param param, const juce::String& text);
} // namespace tinrack
