#include "face/Tinrack5Editor.h"

// JUCE's wrappers' factory (VST3, Standalone): every host instance is a new
// processor with the face as its editor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new tinrack::Tinrack5Processor (&tinrack::Tinrack5Editor::createFor);
}
