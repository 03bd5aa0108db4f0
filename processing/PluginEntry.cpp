#include "Tinrack5Processor.h"

// The plug-in wrappers' factory: every host instance is a new processor.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new tinrack::Tinrack5Processor(); }
