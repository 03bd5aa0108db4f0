#pragma once

#include "PlotTimeline.h"
#include "processing/engine/StripSettings.h"

#include <juce_graphics/juce_graphics.h>

namespace tinrack
{
// Where the plot puts what, in pixels, and how values map onto it. A value at
// coordinate x lies in pixel column floor(x).
struct PlotLayout
{
    explicit PlotLayout (bool withTimeline);

    static constexpr int width = 1200;
    int height;
    juce::Rectangle<int> response;   // filters and EQ: 20 Hz to 20 kHz across, +18 dB to -30 dB down
    juce::Rectangle<int> compressor; // the static curve: input level across, output level up, -60 to 0 dB
    juce::Rectangle<int> settings;   // the settings as text
    juce::Rectangle<int> waveform;   // the render over time, -1 to +1; empty without a render
    juce::Rectangle<int> gains;      // the compressor's and the gate's gain over time, +3 to -48 dB

    static constexpr double lowestFrequency = 20.0, highestFrequency = 20000.0;
    static constexpr double responseTopDb = 18.0, responseBottomDb = -30.0;
    static constexpr double compressorLowestDb = -60.0;
    static constexpr double gainsTopDb = 3.0, gainsLowestDb = -48.0;

    float xOfFrequency (double hz) const;
    float yOfResponseDb (double db) const;
    float xOfInputDb (double db) const;
    float yOfOutputDb (double db) const;
    float xOfTime (double seconds, double totalSeconds) const; // in the waveform and the gains
    float yOfGainDb (double db) const;
};

// The plot's colours; its tests find the curves by them.
namespace plotcolours
{
inline const juce::Colour background { 0xfffbfaf6 };
inline const juce::Colour panel { 0xffffffff };
inline const juce::Colour grid { 0xffdedbd2 };
inline const juce::Colour frame { 0xff8a877e };
inline const juce::Colour text { 0xff2b2a27 };
inline const juce::Colour strip { 0xff1f5fbf };    // the response as the strip applies it
inline const juce::Colour analog { 0xffe07b00 };   // the analog target, dotted
inline const juce::Colour curve { 0xffb3261e };    // the compressor's static curve
inline const juce::Colour compGain { 0xffb3261e }; // gain reduction over time
inline const juce::Colour gateGain { 0xff2e8540 }; // the gate's gain over time
inline const juce::Colour input { 0xff6d6a62 };    // the outline of the waveform going in
inline const juce::Colour output { 0xff8fb3e6 };   // the waveform coming out
} // namespace plotcolours

// What one picture shows.
struct PlotContent
{
    StripSettings settings;
    double sampleRate = 48000.0;
    juce::String title;                     // what is shown: a preset's name, the file rendered
    juce::StringArray settingsLines;        // the settings as a host shows them, a section a line
    const PlotTimeline* timeline = nullptr; // the render, if there was one
};

// A picture a mix engineer reads at a glance: the filters' and the EQ's
// response as the strip applies it beside the analog target, the compressor's
// static curve with its knee, the settings, and with a render its waveform
// with the gain reduction and the gate's gain beneath it.
juce::Image drawStripPlot (const PlotContent& content);
} // namespace tinrack
