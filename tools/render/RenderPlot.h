#pragma once

#include "PlotTimeline.h"
#include "processing/shell/Tinrack5Processor.h"

namespace tinrack
{
// Draws the processor's present settings into a PNG file, with what the
// render did over time when there was one. The file is written whole or not
// at all.
juce::Result writeRenderPlot (Tinrack5Processor& processor, double sampleRate, const juce::String& title,
                              const PlotTimeline* timeline, const juce::File& file);

// The settings as a host shows them, one line per section in processing order.
juce::StringArray settingsLines (Tinrack5Processor& processor);
} // namespace tinrack
