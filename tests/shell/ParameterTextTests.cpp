/*
 * Checks parameter texts in both directions, from value to text and from typed text to value. The
 * first two tests call the formatting functions directly and need no processor. The other two go
 * through the parameters of a real processor, which work in positions from 0 to 1, so a typed text
 * becomes a position first and is then either converted to the parameter's own unit or compared as
 * it is. The tables hold the expected results, and a failing row names itself by its value or by
 * its id and text.
 */
#include "ProcessorFixtures.h"

#include "processing/shell/Parameters.h"

namespace tinrack
{
namespace
{
struct TextCase
{
    // A plain function pointer, so one loop can run the rows of all the rules.
    juce::String (*rule) (float);
    float value;
    const char* text;
};

TEST (ParameterText, ValueToTextRules)
{
    // Many rows sit on either side of a change of form. A gain of -0.04 rounds to zero and must
    // lose its sign. Frequencies and times choose their unit before rounding, so 999.6 still reads
    // "1000 Hz" and only 1000.0 becomes "1.00 kHz". Ratios round first: 9.94 keeps its decimal as
    // "9.9:1", while 9.96 becomes "10:1".
    const TextCase cases[] = {
        { gainText, 0.0f, "0.0 dB" },
        { gainText, -0.04f, "0.0 dB" },
        { gainText, 0.04f, "0.0 dB" },
        { gainText, 3.0f, "+3.0 dB" },
        { gainText, -6.5f, "-6.5 dB" },
        { gainText, -80.0f, "-80.0 dB" },
        { driveText, 0.0f, "0.0" },
        { driveText, 55.5f, "55.5" },
        { frequencyText, 100.0f, "100 Hz" },
        { frequencyText, 999.6f, "1000 Hz" },
        { frequencyText, 1000.0f, "1.00 kHz" },
        { frequencyText, 2500.0f, "2.50 kHz" },
        { frequencyText, 3150.0f, "3.15 kHz" },
        { frequencyText, 13000.0f, "13.0 kHz" },
        { highPassText, 20.0f, "Off" },
        { highPassText, 24.9f, "Off" },
        { highPassText, 25.0f, "25 Hz" },
        { highPassText, 3150.0f, "3.15 kHz" },
        { lowPassText, 20000.0f, "20.0 kHz" },
        { lowPassText, 20000.5f, "Off" },
        { lowPassText, 25000.0f, "Off" },
        { timeText, 0.5f, "0.5 ms" },
        { timeText, 9.96f, "10.0 ms" },
        { timeText, 10.0f, "10 ms" },
        { timeText, 150.0f, "150 ms" },
        { timeText, 999.7f, "1000 ms" },
        { timeText, 1000.0f, "1.00 s" },
        { timeText, 2000.0f, "2.00 s" },
        { ratioText, 1.0f, "1:1" },
        { ratioText, 2.5f, "2.5:1" },
        { ratioText, 3.0f, "3:1" },
        { ratioText, 4.0f, "4:1" },
        { ratioText, 9.94f, "9.9:1" },
        { ratioText, 9.96f, "10:1" },
        { ratioText, 19.6f, "20:1" },
        { faderText, 0.0f, "-inf dB" },
        { faderText, 0.0348f, "-inf dB" },
        { faderText, 0.0349f, "-79.9 dB" },
        { faderText, 0.5f, "-10.6 dB" },
        { faderText, 0.75f, "0.0 dB" },
        { faderText, 1.0f, "+10.0 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.rule (c.value), juce::String (c.text)) << "value " << c.value;
}

TEST (ParameterText, OrderText)
{
    // The indices count the orders of five stages, 0 to 119, with the first stage changing
    // slowest. For 60: 60 / 24 = 2 picks Gate, and of the 12 left 12 / 6 = 2 picks EQ from Drive,
    // Filters, EQ, Comp; the rest keep their sequence.
    EXPECT_EQ (orderText (0), "Drive > Filters > Gate > EQ > Comp");
    EXPECT_EQ (orderText (5), "Drive > Filters > Comp > EQ > Gate");
    EXPECT_EQ (orderText (60), "Gate > EQ > Drive > Filters > Comp");
    EXPECT_EQ (orderText (119), "Comp > EQ > Gate > Filters > Drive");
}

// Text to value through the parameters themselves, so that the framework's
// clamping and snapping take part as they do for a host.
TEST (ParameterText, TextToValueThroughTheParameters)
{
    struct Case
    {
        const char* id;
        const char* text;
        float value;
        // Zero asks for the exact value. The others allow for float rounding on the way through
        // the position, and for the four decimals of 0.5957.
        float tolerance;
    };

    // Numbers out of range land on the nearer end, as "3k" does on 600 for eq_lf_freq. An order
    // that repeats or lacks a stage gives 0, but a bare number is taken as the index.
    const Case cases[] = {
        { "input", "+3.5 dB", 3.5f, 1e-5f },
        { "input", "+25", 20.0f, 0.0f },
        { "input", "abc", 0.0f, 0.0f },
        { "drive", "55.5", 55.5f, 1e-4f },
        { "gate_thr", "no number", 0.0f, 0.0f },
        { "eq_hmf_freq", "2.5k", 2500.0f, 0.05f },
        { "eq_hmf_freq", "2.50 kHz", 2500.0f, 0.05f },
        { "eq_lf_freq", "3k", 600.0f, 0.01f },
        { "eq_lf_freq", "abc", 40.0f, 0.0f },
        { "hpf", "off", 20.0f, 0.0f },
        { "hpf", "OFF", 20.0f, 0.0f },
        { "hpf", "120 Hz", 120.0f, 0.01f },
        { "hpf", "-5", 20.0f, 0.0f },
        { "lpf", "Off", 25000.0f, 0.0f },
        { "lpf", "8k", 8000.0f, 0.5f },
        { "gate_rel", "1.5 s", 1500.0f, 0.1f },
        { "gate_rel", "20ms", 20.0f, 1e-3f },
        { "gate_rel", "20", 20.0f, 1e-3f },
        { "gate_hold", "0.2 s", 200.0f, 0.01f },
        { "comp_ratio", "4:1", 4.0f, 1e-4f },
        { "fader", "-6", 0.5957f, 5e-5f },
        { "fader", "-inf dB", 0.0f, 0.0f },
        { "fader", "+20", 1.0f, 0.0f },
        { "fader", "abc", 0.75f, 0.0f },
        { "order", "comp>eq>gate>filters>drive", 119.0f, 0.0f },
        { "order", " Gate > EQ > Drive > Filters > Comp ", 60.0f, 0.0f },
        { "order", "Drive > Drive > Gate > EQ > Comp", 0.0f, 0.0f },
        { "order", "Drive > Filters", 0.0f, 0.0f },
        { "order", "57", 57.0f, 0.0f },
        { "order", "500", 119.0f, 0.0f },
        { "order", "-3", 0.0f, 0.0f },
        { "comp_in", "on", 1.0f, 0.0f },
        { "comp_in", "Off", 0.0f, 0.0f },
        { "comp_in", "yes", 1.0f, 0.0f },
        { "comp_in", "2", 1.0f, 0.0f },
        { "comp_in", "0", 0.0f, 0.0f },
        { "drive_stage", "2", 1.0f, 0.0f },
        { "drive_stage", "two", 0.0f, 0.0f },
    };

    Tinrack5Processor processor;

    for (const auto& c : cases)
    {
        const auto* parameter = parameterOf (processor, c.id);
        ASSERT_NE (parameter, nullptr) << c.id;
        const auto position = parameter->getValueForText (c.text);
        // Checked before the conversion, because convertFrom0to1 clamps what it is given and would
        // hide a position outside 0 to 1.
        EXPECT_GE (position, 0.0f) << c.id << " '" << c.text << "'";
        EXPECT_LE (position, 1.0f) << c.id << " '" << c.text << "'";
        EXPECT_NEAR (parameter->convertFrom0to1 (position), c.value, c.tolerance) << c.id << " '" << c.text << "'";
    }
}

// Typing a value's own text gives the value back, so host text fields round-trip.
TEST (ParameterText, TypedTextsOfTheRangeEndsRoundTrip)
{
    Tinrack5Processor processor;

    for (auto* parameter : processor.getParameters())
    {
        for (const auto position : { 0.0f, 1.0f })
        {
            const auto text = parameter->getText (position, 64);
            // Compares positions, not values, so one tolerance, a thousandth of the travel, suits
            // all units.
            EXPECT_NEAR (parameter->getValueForText (text), position, 1e-3f)
                << parameter->getName (64) << " '" << text << "'";
        }
    }
}
} // namespace
} // namespace tinrack
