/*
 * Turns the rows of the parameter table into JUCE parameters and converts their values to text and
 * back. createParameterLayout walks the table and createParameter picks the JUCE class by the
 * row's kind; a continuous row also gets its range and a pair of text functions, chosen by two
 * switches on the row. textHoldsValue runs beside the reading functions: it answers whether a text
 * has a value where they would quietly return a number, so a change to what one reads has to be
 * made in the other too.
 */
#include "Parameters.h"

#include "processing/engine/FaderLaw.h"
#include "processing/engine/SectionOrder.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace tinrack
{
namespace
{
juce::String fixed (double value, int decimals)
{
    // snprintf never writes past the buffer, and the callers' values fit: the largest float has 39
    // digits before the point, so with sign, point and two decimals it takes 43 characters.
    char buffer[64];
    std::snprintf (buffer, sizeof (buffer), "%.*f", decimals, value);
    return buffer;
}

// Nearest integer, halves to even (the default rounding mode).
long long roundedToEven (double value) { return (long long) std::nearbyint (value); }

juce::String rounded (double value) { return juce::String (roundedToEven (value)); }

// A list parameter's entries, one per value from its minimum.
juce::StringArray entriesOf (const ParameterInfo& row)
{
    // Both ends of the range count, hence the + 1: values 0 to 3 have four entries.
    return juce::StringArray (row.entries, (int) (row.maximum - row.minimum) + 1);
}

} // namespace

juce::NormalisableRange<float> logRange (double start, double end)
{
    // The first function maps position to value, the second value to position. From 20 to 20000,
    // position 0.5 gives 20 * 1000^0.5, about 632, and 632 maps back to 0.5.
    return { (float) start, (float) end,
             [] (float rangeStart, float rangeEnd, float position)
             { return rangeStart * std::pow (rangeEnd / rangeStart, position); },
             [] (float rangeStart, float rangeEnd, float value)
             {
                 // Negated rather than written as value <= rangeStart, because comparisons with
                 // NaN are false: this way NaN returns 0 too instead of passing through the
                 // logarithm.
                 if (! (value > rangeStart))
                     return 0.0f;

                 return std::log (value / rangeStart) / std::log (rangeEnd / rangeStart);
             } };
}

juce::String gainText (float db)
{
    // Values that one decimal would show as zero lose their sign here; -0.04 would otherwise read
    // "-0.0 dB".
    if (std::abs (db) < 0.05f)
        return "0.0 dB";

    return (db > 0.0f ? "+" : "") + fixed (db, 1) + " dB";
}

juce::String driveText (float amount) { return fixed (amount, 1); }

juce::String frequencyText (float hz)
{
    // Three significant digits or so: 1234 gives "1.23 kHz" and 12345 gives "12.3 kHz".
    if (hz >= 1000.0f)
        return fixed ((double) hz / 1000.0, hz >= 10000.0f ? 1 : 2) + " kHz";

    return rounded (hz) + " Hz";
}

juce::String highPassText (float hz)
{
    return hz < (float) highPassOffBelow ? juce::String ("Off") : frequencyText (hz);
}

juce::String lowPassText (float hz) { return hz > (float) lowPassOffAbove ? juce::String ("Off") : frequencyText (hz); }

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
    // Rounding to whole tenths first decides whether a decimal is shown: 2.5 gives 25 and "2.5:1",
    // 4.04 gives 40 and "4:1". 9.96 gives 100, which has no odd tenth, so it falls through to
    // "10:1".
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
    // A "k" anywhere in the text scales by 1000, so "1.23 kHz", "1.23k" and "1.23 K" all read as
    // 1230.
    const auto value = numberFromText (text);
    return text.containsIgnoreCase ("k") ? value * 1000.0f : value;
}

float highPassFromText (const juce::String& text)
{
    // "Off" is the bottom of the range.
    return text.containsIgnoreCase ("off") ? (float) infoOf (Param::hpf).minimum : frequencyFromText (text);
}

float lowPassFromText (const juce::String& text)
{
    // "Off" is the top of the range.
    return text.containsIgnoreCase ("off") ? (float) infoOf (Param::lpf).maximum : frequencyFromText (text);
}

float timeFromText (const juce::String& text)
{
    const auto value = numberFromText (text);
    const auto trimmed = text.trim().toLowerCase();
    // The "ms" test is needed because that unit also ends in "s": "1.5 s" becomes 1500, while "250
    // ms" and a bare "250" stay 250.
    return trimmed.endsWith ("s") && ! trimmed.endsWith ("ms") ? value * 1000.0f : value;
}

float faderFromText (const juce::String& text)
{
    // Reads back the "-inf dB" of faderText as the bottom position, before any number is sought in
    // the text.
    return text.containsIgnoreCase ("inf") ? 0.0f : faderDbToPosition (numberFromText (text));
}

namespace
{
// The order a text names: five different section names separated by ">".
std::optional<int> orderFromNames (const juce::String& text)
{
    SectionOrder collected {};
    size_t count = 0;

    // A piece that matches no section name is skipped, not refused at once; what decides is
    // whether enough names were collected by the end.
    for (const auto& piece : juce::StringArray::fromTokens (text, ">", ""))
    {
        const auto name = piece.trim();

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

    // One bit per section found. With five sections the full mask is 31; the sections 0, 1, 2, 2,
    // 3 fill all five places but give 15, so a repeated name is refused.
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
    // ".5" counts as a number but "." alone does not. The second character is looked at only when
    // the first is a point, so the index never passes the string's terminator.
    return juce::CharacterFunctions::isDigit (t[0]) || (t[0] == '.' && juce::CharacterFunctions::isDigit (t[1]));
}
} // namespace

int orderFromText (const juce::String& text)
{
    if (const auto named = orderFromNames (text))
        return *named;

    // Read as 64 bits and limited before the narrowing to int, so 9999999999 becomes the last
    // order instead of wrapping round. A negative number, or a text without one, gives order 0.
    return (int) juce::jlimit (0LL, (long long) numOrders - 1, (long long) text.getLargeIntValue());
}

bool textHoldsValue (Param param, const juce::String& text)
{
    const auto& row = infoOf (param);

    switch (row.text)
    {
        case TextRule::onOff:
        {
            // The whole text must be one of these words, in any case; surrounding spaces make it
            // fail.
            static const juce::StringArray words { "on", "off", "yes", "no", "true", "false" };
            return words.contains (text, true) || hasLeadingInteger (text);
        }
        case TextRule::listEntry:
            // The entry must match exactly, capitals included, and an entry's number is not
            // accepted in its place.
            return entriesOf (row).contains (text);
        case TextRule::order:
            return orderFromNames (text).has_value() || hasLeadingInteger (text);
        case TextRule::highPass:
        case TextRule::lowPass:
            return text.containsIgnoreCase ("off") || hasLeadingNumber (text);
        case TextRule::fader:
            return text.containsIgnoreCase ("inf") || hasLeadingNumber (text);
        case TextRule::gain:
        case TextRule::drive:
        case TextRule::frequency:
        case TextRule::time:
        case TextRule::ratio:
            break;
    }

    return hasLeadingNumber (text);
}

namespace
{
using TextFromValue = juce::String (*) (float);
using ValueFromText = float (*) (const juce::String&);

// The two text rules of a continuous parameter.
std::pair<TextFromValue, ValueFromText> continuousTextRules (TextRule rule)
{
    switch (rule)
    {
        case TextRule::gain:
            return { gainText, numberFromText };
        case TextRule::drive:
            return { driveText, numberFromText };
        case TextRule::frequency:
            return { frequencyText, frequencyFromText };
        case TextRule::highPass:
            return { highPassText, highPassFromText };
        case TextRule::lowPass:
            return { lowPassText, lowPassFromText };
        case TextRule::time:
            return { timeText, timeFromText };
        case TextRule::ratio:
            return { ratioText, numberFromText };
        case TextRule::fader:
            return { faderText, faderFromText };
        case TextRule::order:
        case TextRule::onOff:
        case TextRule::listEntry:
            break;
    }

    jassertfalse; // the table pairs every continuous parameter with one of the rules above
    // jassertfalse does nothing in a release build, so execution reaches this line there and the
    // caller still gets two callable functions rather than null pointers.
    return { gainText, numberFromText };
}

juce::NormalisableRange<float> continuousRange (const ParameterInfo& row)
{
    const auto start = (float) row.minimum;
    const auto end = (float) row.maximum;

    switch (row.range)
    {
        case RangeKind::linear:
            return { start, end, 0.1f };
        case RangeKind::logarithmic:
            return logRange (row.minimum, row.maximum);
        case RangeKind::squareLaw:
            // No snapping, and a skew of 0.5, which makes the value grow with the square of the
            // position: on a range of 0 to 100, position 0.5 gives 25.
            return { start, end, 0.0f, 0.5f };
        case RangeKind::unit:
        case RangeKind::whole:
            break;
    }

    return { start, end };
}

std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterInfo& row)
{
    // The tree state saves values under row.id, so renaming one detaches it from the values in
    // existing projects. The 1 is JUCE's version hint for the parameter.
    const juce::ParameterID id { row.id, 1 };

    switch (row.kind)
    {
        case ParameterKind::onOff:
            return std::make_unique<juce::AudioParameterBool> (id, row.name, row.defaultValue > 0.5);

        case ParameterKind::list:
            return std::make_unique<juce::AudioParameterChoice> (id, row.name, entriesOf (row), (int) row.defaultValue);

        case ParameterKind::integer:
            // Integer rows get the section order texts whatever their row.text says, as that field
            // is consulted for continuous rows alone here.
            return std::make_unique<juce::AudioParameterInt> (
                id, row.name, (int) row.minimum, (int) row.maximum, (int) row.defaultValue,
                juce::AudioParameterIntAttributes()
                    .withStringFromValueFunction ([] (int index, int) { return orderText (index); })
                    .withValueFromStringFunction (orderFromText));

        case ParameterKind::continuous:
            break;
    }

    // The pair is unpacked into two names, and toText is copied into the lambda under its own name
    // because C++17 does not let a lambda capture a structured binding directly. The lambda drops
    // JUCE's maximum length argument, which the text functions do not take.
    const auto [toText, fromText] = continuousTextRules (row.text);
    return std::make_unique<juce::AudioParameterFloat> (
        id, row.name, continuousRange (row), (float) row.defaultValue,
        juce::AudioParameterFloatAttributes()
            .withLabel (row.label)
            .withStringFromValueFunction ([toText = toText] (float value, int) { return toText (value); })
            .withValueFromStringFunction (fromText));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Rows are added in table order, and the layout takes ownership of each parameter.
    for (const auto& row : parameterTable)
        layout.add (createParameter (row));

    return layout;
}
} // namespace tinrack
