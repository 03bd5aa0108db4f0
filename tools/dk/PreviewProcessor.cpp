/*
 * Declares four float parameters and hands them as a finished layout to the base class, which does
 * the rest. Their ids are those PreviewEditor gives its knobs, so both lists must change together.
 */
#include "PreviewProcessor.h"

namespace preview
{
namespace
{
// A knob's parameter: its range, its value at start and the unit of its text.
std::unique_ptr<juce::AudioParameterFloat> parameter (const char* id, const char* name, float minimum, float maximum,
                                                      float value, const juce::String& unit)
{
    // The unit is captured by value because the parameter keeps this function after the call
    // returns. Text has one decimal: 120 with " Hz" reads "120.0 Hz".
    return std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, name, juce::NormalisableRange<float> (minimum, maximum), value,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction ([unit] (float v, int)
                                                                           { return juce::String (v, 1) + unit; }));
}

juce::AudioProcessorValueTreeState::ParameterLayout previewLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (parameter ("input", "Input", -24.0f, 24.0f, 0.0f, " dB"),
                parameter ("drive", "Drive", 0.0f, 10.0f, 4.0f, ""),
                parameter ("hpf", "High-pass", 20.0f, 500.0f, 120.0f, " Hz"),
                parameter ("comp_ratio", "Ratio", 1.0f, 20.0f, 4.0f, ":1"));
    return layout;
}
} // namespace

PreviewProcessor::PreviewProcessor()
    : dk::StandInProcessor ("dk preview", previewLayout())
{
}

} // namespace preview
