#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace tinrack
{
// The sample rates the renderer takes: those the strip is tested at. Below,
// the filters' and the EQ's upper ranges no longer fit under the Nyquist
// frequency; above, nothing is tested.
constexpr double lowestInputRate = 22050.0;
constexpr double highestInputRate = 192000.0;

// Opens an input for rendering, or says in one line why it cannot be
// rendered: no such file, a folder, empty, not a readable WAV, AIFF or FLAC
// file, more than two channels, a sample format the reader cannot convert
// (WAV and AIFF: 8, 16, 24 or 32 bits), a rate outside the range above, no
// audio, or damaged: a WAV or AIFF whose audio ends before its header says,
// a FLAC whose frames or checksum do not hold. The file is only read.
juce::Result openInput (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader);
} // namespace tinrack
