/*
 * Pins the parameter list that hosts see, and the curves between a control's 0 to 1 position and
 * its value. The first test walks the processor's parameters, the hand-written list and the
 * parameter table by one shared index, so all three must agree in order as well as content. The
 * second looks parameters up by id and converts chosen positions, then calls the logarithmic range
 * directly for input below its start. An intended change to the table has to be repeated in the
 * list here.
 */
#include "ProcessorFixtures.h"

#include "processing/shell/Parameters.h"

namespace tinrack
{
namespace
{
struct Row
{
    const char* id;
    const char* name;
    // In the parameter's own scale, not normalised to 0 to 1. That scale need not be the one
    // displayed: the fader holds its travel, and 0.75 reads as 0.0 dB, while drive_stage holds 0
    // and reads as 1.
    float minimum, maximum, defaultValue;
    const char* label;
    const char* defaultText;
};

// The parameters as hosts list them, written out independently of the
// parameter table: what a host compares a new build with.
const Row expected[] = {
    { "input", "Input Gain", -20, 20, 0, "dB", "0.0 dB" },
    { "drive_in", "Drive In", 0, 1, 0, "", "Off" },
    { "drive", "Drive", 0, 100, 0, "", "0.0" },
    { "drive_stage", "Drive Stage", 0, 2, 0, "", "1" },
    { "filt_in", "Filters In", 0, 1, 0, "", "Off" },
    { "hpf", "High-pass", 20, 3150, 20, "Hz", "Off" },
    { "lpf", "Low-pass", 160, 25000, 25000, "Hz", "Off" },
    { "gate_in", "Gate In", 0, 1, 0, "", "Off" },
    { "gate_thr", "Gate Threshold", -80, 0, -50, "dB", "-50.0 dB" },
    { "gate_range", "Gate Range", 0, 80, 30, "dB", "+30.0 dB" },
    { "gate_att", "Gate Attack", 0.1f, 50, 0.5f, "ms", "0.5 ms" },
    { "gate_hold", "Gate Hold", 0, 500, 50, "ms", "50 ms" },
    { "gate_rel", "Gate Release", 5, 2000, 150, "ms", "150 ms" },
    { "eq_in", "EQ In", 0, 1, 0, "", "Off" },
    { "eq_lf_freq", "EQ Low Frequency", 40, 600, 100, "Hz", "100 Hz" },
    { "eq_lf_gain", "EQ Low Gain", -15, 15, 0, "dB", "0.0 dB" },
    { "eq_lmf_freq", "EQ Low-mid Frequency", 200, 3000, 500, "Hz", "500 Hz" },
    { "eq_lmf_gain", "EQ Low-mid Gain", -15, 15, 0, "dB", "0.0 dB" },
    { "eq_hmf_freq", "EQ High-mid Frequency", 400, 6000, 2500, "Hz", "2.50 kHz" },
    { "eq_hmf_gain", "EQ High-mid Gain", -15, 15, 0, "dB", "0.0 dB" },
    { "eq_hf_freq", "EQ High Frequency", 900, 13000, 8000, "Hz", "8.00 kHz" },
    { "eq_hf_gain", "EQ High Gain", -15, 15, 0, "dB", "0.0 dB" },
    { "eq_lf_bell", "EQ Low Bell", 0, 1, 0, "", "Off" },
    { "eq_hf_bell", "EQ High Bell", 0, 1, 0, "", "Off" },
    { "comp_in", "Comp In", 0, 1, 0, "", "Off" },
    { "comp_thr", "Comp Threshold", -60, 0, -20, "dB", "-20.0 dB" },
    { "comp_ratio", "Comp Ratio", 1, 20, 4, "", "4:1" },
    { "comp_att", "Comp Attack", 0.1f, 100, 10, "ms", "10 ms" },
    { "comp_rel", "Comp Release", 10, 2000, 150, "ms", "150 ms" },
    { "comp_makeup", "Comp Makeup", -12, 24, 0, "dB", "0.0 dB" },
    { "comp_auto", "Comp Auto Makeup", 0, 1, 0, "", "Off" },
    { "fader", "Fader", 0, 1, 0.75f, "dB", "0.0 dB" },
    { "order", "Order", 0, 119, 0, "", "Drive > Filters > Gate > EQ > Comp" },
};

TEST (ParameterLayout, ThirtyThreeParametersInTableOrder)
{
    Tinrack5Processor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 33);
    // The loop uses one index for all three lists, so a shorter one would be read past its end.
    ASSERT_EQ (std::size (expected), parameterTable.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = expected[i];
        const auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, row.id);
        // Wrapping one side in juce::String compares the text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ (juce::String (parameterTable[(size_t) i].id), row.id);
        EXPECT_EQ (parameter->getName (64), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label) << row.id;
        // JUCE sorts Audio Unit parameters by this hint first, so a different value would move a
        // parameter in those hosts.
        EXPECT_EQ (parameter->getVersionHint(), 1) << row.id;
        EXPECT_TRUE (parameter->isAutomatable()) << row.id;
        EXPECT_FALSE (parameter->isMetaParameter()) << row.id;
        EXPECT_EQ (parameter->getNormalisableRange().start, row.minimum) << row.id;
        EXPECT_EQ (parameter->getNormalisableRange().end, row.maximum) << row.id;
        // getDefaultValue() is a 0 to 1 position and has to be converted back. That round trip can
        // cost the last bits, hence the float comparison here where the range ends above are
        // compared exactly.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue) << row.id;
        EXPECT_FLOAT_EQ (valueOf (processor, row.id), row.defaultValue) << row.id;
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText) << row.id;
    }
}

TEST (ParameterLayout, RangeMappings)
{
    Tinrack5Processor processor;

    struct Case
    {
        const char* id;
        float position, value, tolerance;
    };

    // The uncommented rows follow the same curves: gate_rel gives sqrt(5 * 2000) = 100 and
    // comp_makeup gives -12 + 0.3 * 36 = -1.2. For input, -20 + 0.5123 * 40 = 0.492, which snaps
    // to 0.5.
    const Case cases[] = {
        { "gate_hold", 0.5f, 125.0f, 1e-3f }, // skew 0.5: value = 500 p^2
        { "lpf", 0.5f, 2000.0f, 0.01f },      // logarithmic: geometric mean at mid travel
        { "gate_rel", 0.5f, 100.0f, 1e-3f },   { "hpf", 1.0f, 3150.0f, 0.01f },
        { "input", 0.5123f, 0.5f, 1e-5f }, // linear, snapped to 0.1 steps
        { "comp_makeup", 0.3f, -1.2f, 1e-5f }, { "fader", 0.3f, 0.3f, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto* parameter = parameterOf (processor, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        EXPECT_NEAR (parameter->convertFrom0to1 (c.position), c.value, c.tolerance) << c.id;
    }

    // Zero and negative values have no usable logarithm, so the range must pin them to position 0
    // instead of returning an infinity or NaN.
    const auto range = logRange (20.0, 3150.0);
    EXPECT_EQ (range.convertTo0to1 (0.0f), 0.0f);
    EXPECT_EQ (range.convertTo0to1 (-100.0f), 0.0f);
    EXPECT_NEAR (range.convertTo0to1 (std::sqrt (20.0f * 3150.0f)), 0.5f, 1e-6f);
}
} // namespace
} // namespace tinrack
