#pragma once

#include <juce_core/juce_core.h>

namespace tinrack
{
// A file as the renderer's messages name it: its full path, in quotes.
inline juce::String quoted (const juce::File& file) { return "'" + file.getFullPathName() + "'"; }
} // namespace tinrack
