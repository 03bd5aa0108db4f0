/*
 * Turns parameter values into display text and typed text back into values, and builds the layout
 * that registers the parameters with those converters. Each text function has a counterpart that
 * reads its output, so a change to one side's wording or units must be matched on the other. The
 * readers return a number for any text at all, and textHoldsValue is the separate test of whether
 * the text really held one.
 */
#include "Parameters.h"

#include "FaderLaw.h"
#include "SectionOrder.h"
#include "Tinrack5Processor.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace tinrack
{
namespace
{
juce::String fixed (double value, int decimals)
{
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
    return buffer;
}

// Nearest integer, halves to even (the default rounding mode).
long long roundedToEven (double value) { return (long long) std::nearbyint (value); }

juce::String rounded (double value) { return juce::String (roundedToEven (value)); }

} // namespace

// Equal steps of position multiply the value by equal factors, so the middle is the geometric
// mean: 20 to 3150 Hz gives about 251 Hz at 0.5. Both ends must be above zero.
juce::NormalisableRange<float> logRange (double start, double end)
{
    return { (float) start, (float) end,
             [] (float rangeStart, float rangeEnd, float position)
             { return rangeStart * std::pow (rangeEnd / rangeStart, position); },
             [] (float rangeStart, float rangeEnd, float value)
             {
                 // Written as a negation so that NaN lands here too, along with values at or below
                 // the start, whose logarithm would be negative or undefined.
                 if (! (value > rangeStart))
                     return 0.0f;

                 return std::log (value / rangeStart) / std::log (rangeEnd / rangeStart);
             } };
}

juce::String gainText (float db)
{
    // Without this, -0.04 would print as "-0.0 dB" and 0.04 as "+0.0 dB".
    if (std::abs (db) < 0.05f)
        return "0.0 dB";

    return (db > 0.0f ? "+" : "") + fixed (db, 1) + " dB";
}

juce::String driveText (float amount) { return fixed (amount, 1); }

juce::String frequencyText (float hz)
{
    // Keeps three significant digits or so: 2500 reads "2.50 kHz" and 12500 reads "12.5 kHz".
    if (hz >= 1000.0f)
        return fixed ((double) hz / 1000.0, hz >= 10000.0f ? 1 : 2) + " kHz";

    return rounded (hz) + " Hz";
}

// The lowest stretch of the range reads "Off", and highPassFromText turns "off" into 20, the
// range's bottom, so the text survives a round trip. The low-pass pair does the same at the top
// with 25000.
juce::String highPassText (float hz) { return hz < 25.0f ? juce::String ("Off") : frequencyText (hz); }

juce::String lowPassText (float hz) { return hz > 20000.0f ? juce::String ("Off") : frequencyText (hz); }

juce::String timeText (float ms)
{
    if (ms >= 1000.0f)
        return fixed ((double) ms / 1000.0, 2) + " s";

    if (ms < 10.0f)
        return fixed (ms, 1) + " ms";

    return rounded (ms) + " ms";
}

juce::String ratioText (float ratio)
{
    // The rounded tenths decide the form, so 3.98 gives 40 tenths and reads "4:1" rather than
    // "4.0:1", while 2.54 gives 25 and reads "2.5:1". From 10 up only whole numbers are shown.
    const auto tenths = roundedToEven (10.0 * (double) ratio);

    if (ratio < 10.0f && tenths % 10 != 0)
        return juce::String (tenths / 10) + "." + juce::String (tenths % 10) + ":1";

    return rounded (ratio) + ":1";
}

juce::String faderText (float position)
{
    const auto db = faderPositionToDb (position);
    return db < faderFloorDb ? juce::String ("-inf dB") : gainText ((float) db);
}

// The names are joined with the separator that orderFromNames splits on, so this text can be typed
// back in.
juce::String orderText (int index)
{
    juce::StringArray names;

    for (auto section : orderPermutation (index))
        names.add (sectionNames[(size_t) section]);

    return names.joinIntoString (" > ");
}

// The decimal number at the start of the text after white space, 0 without one.
float numberFromText (const juce::String& text) { return text.getFloatValue(); }

float frequencyFromText (const juce::String& text)
{
    const auto value = numberFromText (text);
    // A "k" anywhere scales by a thousand, so "2.5k" and "2.5 kHz" both give 2500.
    return text.containsIgnoreCase ("k") ? value * 1000.0f : value;
}

float highPassFromText (const juce::String& text)
{
    return text.containsIgnoreCase ("off") ? 20.0f : frequencyFromText (text);
}

float lowPassFromText (const juce::String& text)
{
    return text.containsIgnoreCase ("off") ? 25000.0f : frequencyFromText (text);
}

float timeFromText (const juce::String& text)
{
    const auto value = numberFromText (text);
    const auto trimmed = text.trim().toLowerCase();
    // Seconds need a final "s" that is not part of "ms": "1.5 s" gives 1500, while "150 ms" and a
    // bare "150" stay in milliseconds.
    return trimmed.endsWith ("s") && ! trimmed.endsWith ("ms") ? value * 1000.0f : value;
}

float faderFromText (const juce::String& text)
{
    // Position 0 is the bottom of the fader, which has no finite decibel figure to parse, so "inf"
    // is looked for first.
    return text.containsIgnoreCase ("inf") ? 0.0f : faderDbToPosition (numberFromText (text));
}

namespace
{
// The order a text names: five different section names separated by ">".
std::optional<int> orderFromNames (const juce::String& text)
{
    SectionOrder collected {};
    size_t count = 0;

    for (const auto& piece : juce::StringArray::fromTokens (text, ">", ""))
    {
        const auto name = piece.trim();

        // Case is ignored, and a piece that matches no section adds nothing, which normally leaves
        // the order too short and rejected below. Pieces after the last free place are not read.
        for (int section = 0; section < numSections && count < collected.size(); ++section)
        {
            if (name.equalsIgnoreCase (sectionNames[(size_t) section]))
            {
                collected[count++] = section;
                break;
            }
        }

        if (count == collected.size())
            break;
    }

    // One bit per section. A name given twice sets the same bit again and leaves another clear, so
    // the mask falls short of the full one, 31 for five sections, even though count is right.
    unsigned seen = 0;

    for (size_t i = 0; i < count; ++i)
        seen |= 1u << collected[i];

    if (count != collected.size() || seen != (1u << numSections) - 1)
        return std::nullopt;

    return orderIndexOf (collected);
}

// Where a number at the start of the text would begin: after white space and a sign.
juce::String withoutLeadingSign (const juce::String& text)
{
    const auto t = text.trimStart();
    return t.startsWithChar ('+') || t.startsWithChar ('-') ? t.substring (1) : t;
}

bool hasLeadingInteger (const juce::String& text)
{
    return juce::CharacterFunctions::isDigit (withoutLeadingSign (text)[0]);
}

// A decimal number at the start of the text, after white space.
bool hasLeadingNumber (const juce::String& text)
{
    const auto t = withoutLeadingSign (text);
    // A bare leading point counts only with a digit after it, so ".5" passes and "." does not.
    return juce::CharacterFunctions::isDigit (t[0]) || (t[0] == '.' && juce::CharacterFunctions::isDigit (t[1]));
}
} // namespace

int orderFromText (const juce::String& text)
{
    if (const auto named = orderFromNames (text))
        return *named;

    // Text that is neither names nor a number gives order 0. Clamping is done in 64 bits before
    // the cast, so a huge number becomes the last order instead of wrapping.
    return (int) juce::jlimit (0LL, (long long) numOrders - 1, (long long) text.getLargeIntValue());
}

// Mirrors the readers' special words parameter by parameter. Gain text such as "abc" would
// otherwise read as 0 and look like a real entry, so a new special word in a reader must be
// admitted here as well.
bool textHoldsValue (const juce::String& parameterId, const juce::String& text)
{
    // These must match the ids given to addSwitch; a switch left out would fall through to the
    // number test, and "on" would be refused.
    static const juce::StringArray switches { "drive_in",   "filt_in",    "gate_in", "eq_in",
                                              "eq_lf_bell", "eq_hf_bell", "comp_in", "comp_auto" };

    if (switches.contains (parameterId))
    {
        static const juce::StringArray words { "on", "off", "yes", "no", "true", "false" };
        return words.contains (text, true) || hasLeadingInteger (text);
    }

    // The whole text must equal one of the choices registered for this parameter, without extra
    // spaces.
    if (parameterId == "drive_stage")
        return juce::StringArray { "1", "2", "3" }.contains (text);

    if (parameterId == "order")
        return orderFromNames (text).has_value() || hasLeadingInteger (text);

    if (parameterId == "hpf" || parameterId == "lpf")
        return text.containsIgnoreCase ("off") || hasLeadingNumber (text);

    if (parameterId == "fader")
        return text.containsIgnoreCase ("inf") || hasLeadingNumber (text);

    return hasLeadingNumber (text);
}

// The ids are the keys under which state is saved, so renaming one cuts existing sessions off from
// that parameter. Ranges and defaults may be edited here, but stored normalised automation would
// then land on different values.
juce::AudioProcessorValueTreeState::ParameterLayout Tinrack5Processor::createParameterLayout()
{
    using Float = juce::AudioParameterFloat;
    using FloatAttributes = juce::AudioParameterFloatAttributes;
    using TextRule = juce::String (*) (float);
    using ValueRule = float (*) (const juce::String&);

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    const auto addFloat = [&layout] (const juce::String& id, const juce::String& name,
                                     juce::NormalisableRange<float> range, float defaultValue, const char* label,
                                     TextRule toText, ValueRule fromText)
    {
        layout.add (
            std::make_unique<Float> (juce::ParameterID { id, 1 }, name, range, defaultValue,
                                     FloatAttributes()
                                         .withLabel (label)
                                         .withStringFromValueFunction ([toText] (float v, int) { return toText (v); })
                                         .withValueFromStringFunction (fromText)));
    };

    const auto addSwitch = [&layout] (const char* id, const char* name) {
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, false));
    };

    const auto linear = [] (float start, float end) { return juce::NormalisableRange<float> (start, end, 0.1f); };

    addFloat ("input", "Input Gain", linear (-20.0f, 20.0f), 0.0f, "dB", gainText, numberFromText);
    addSwitch ("drive_in", "Drive In");
    addFloat ("drive", "Drive", linear (0.0f, 100.0f), 0.0f, "", driveText, numberFromText);
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "drive_stage", 1 }, "Drive Stage",
                                                              juce::StringArray { "1", "2", "3" }, 0));
    addSwitch ("filt_in", "Filters In");
    addFloat ("hpf", "High-pass", logRange (20.0, 3150.0), 20.0f, "Hz", highPassText, highPassFromText);
    addFloat ("lpf", "Low-pass", logRange (160.0, 25000.0), 25000.0f, "Hz", lowPassText, lowPassFromText);
    addSwitch ("gate_in", "Gate In");
    addFloat ("gate_thr", "Gate Threshold", linear (-80.0f, 0.0f), -50.0f, "dB", gainText, numberFromText);
    addFloat ("gate_range", "Gate Range", linear (0.0f, 80.0f), 30.0f, "dB", gainText, numberFromText);
    addFloat ("gate_att", "Gate Attack", logRange (0.1, 50.0), 0.5f, "ms", timeText, timeFromText);
    // The range starts at zero, which logRange cannot handle, so a skew of 0.5 gives the short
    // times more travel instead: the middle position is 500 * 0.25 = 125 ms.
    addFloat ("gate_hold", "Gate Hold", juce::NormalisableRange<float> (0.0f, 500.0f, 0.0f, 0.5f), 50.0f, "ms",
              timeText, timeFromText);
    addFloat ("gate_rel", "Gate Release", logRange (5.0, 2000.0), 150.0f, "ms", timeText, timeFromText);
    addSwitch ("eq_in", "EQ In");

    struct Band
    {
        const char* name;
        const char* stem;
        double low, high;
        float defaultHz;
    };

    // The stem forms the ids, such as "eq_lf_freq" and "eq_lf_gain", and the name only the
    // displayed title. Neighbouring bands overlap in frequency.
    for (const auto& band :
         { Band { "Low", "eq_lf", 40.0, 600.0, 100.0f }, Band { "Low-mid", "eq_lmf", 200.0, 3000.0, 500.0f },
           Band { "High-mid", "eq_hmf", 400.0, 6000.0, 2500.0f }, Band { "High", "eq_hf", 900.0, 13000.0, 8000.0f } })
    {
        const auto prefix = juce::String ("EQ ") + band.name;
        const auto stem = juce::String (band.stem);
        addFloat (stem + "_freq", prefix + " Frequency", logRange (band.low, band.high), band.defaultHz, "Hz",
                  frequencyText, frequencyFromText);
        addFloat (stem + "_gain", prefix + " Gain", linear (-15.0f, 15.0f), 0.0f, "dB", gainText, numberFromText);
    }

    addSwitch ("eq_lf_bell", "EQ Low Bell");
    addSwitch ("eq_hf_bell", "EQ High Bell");
    addSwitch ("comp_in", "Comp In");
    addFloat ("comp_thr", "Comp Threshold", linear (-60.0f, 0.0f), -20.0f, "dB", gainText, numberFromText);
    addFloat ("comp_ratio", "Comp Ratio", logRange (1.0, 20.0), 4.0f, "", ratioText, numberFromText);
    addFloat ("comp_att", "Comp Attack", logRange (0.1, 100.0), 10.0f, "ms", timeText, timeFromText);
    addFloat ("comp_rel", "Comp Release", logRange (10.0, 2000.0), 150.0f, "ms", timeText, timeFromText);
    addFloat ("comp_makeup", "Comp Makeup", linear (-12.0f, 24.0f), 0.0f, "dB", gainText, numberFromText);
    addSwitch ("comp_auto", "Comp Auto Makeup");
    // The stored value is a position from 0 to 1, not decibels; only the text converters apply the
    // fader law.
    addFloat ("fader", "Fader", juce::NormalisableRange<float> (0.0f, 1.0f), (float) faderUnityPosition, "dB",
              faderText, faderFromText);

    layout.add (std::make_unique<juce::AudioParameterInt> (
        juce::ParameterID { "order", 1 }, "Order", 0, numOrders - 1, 0,
        juce::AudioParameterIntAttributes()
            .withStringFromValueFunction ([] (int index, int) { return orderText (index); })
            .withValueFromStringFunction (orderFromText)));

    return layout;
}
} // namespace tinrack
