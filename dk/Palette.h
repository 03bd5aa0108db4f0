#pragma once

#include <juce_graphics/juce_graphics.h>

namespace dk
{
// The library's fixed colours, shared by the editor base, the controls and the
// value window.
namespace Palette
{
inline const juce::Colour ink { 0xFF1F1D1B };
inline const juce::Colour slate { 0xFF2A2724 };
inline const juce::Colour line { 0xFF4A453F };
inline const juce::Colour cream { 0xFFF2E9DC };
inline const juce::Colour dim { 0xFF9A918A };
inline const juce::Colour accent { 0xFFFF7A3D };
inline const juce::Colour rust { 0xFF8A4A2A };
inline const juce::Colour amber { 0xFFFFC857 };
} // namespace Palette

} // namespace dk
