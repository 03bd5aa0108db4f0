#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tinrack
{
// A built-in test programme of about ten seconds: drums, a bass line and a
// voice-like tone at 120 beats per minute, with silence at both ends and a
// break in the middle so that the gate and the compressor have work to do.
// Synthesised from fixed seeds, so every render of it is identical.
juce::AudioBuffer<float> makeDemoProgramme (double sampleRate);
} // namespace tinrack
