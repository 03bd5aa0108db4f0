/*
 * Builds the identifier once, on first use, and shares it afterwards.
 */
#include "ControlParameter.h"

namespace dk
{
const juce::Identifier& controlParameterIndexProperty()
{
    static const juce::Identifier property { "dkControlParameterIndex" };
    return property;
}

} // namespace dk
