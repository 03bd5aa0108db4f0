#pragma once

#include <juce_core/juce_core.h>

namespace dk
{
// The component property that holds the index of the parameter a control
// drives, for hosts that ask which parameter sits under the mouse.
const juce::Identifier& controlParameterIndexProperty();

} // namespace dk
