#pragma once

#include "FaderLaw.h"
#include "SectionOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

// Every parameter of the plug-in, written once: what hosts list, store and
// show, what the settings snapshot reads, and what the tools accept. Plain
// C++, so that the engine, the tests and the tools read it without JUCE.

namespace tinrack
{
// The parameters in the order the host lists them.
enum class Param
{
    input,
    driveIn,
    drive,
    driveStage,
    filtIn,
    hpf,
    lpf,
    gateIn,
    gateThr,
    gateRange,
    gateAtt,
    gateHold,
    gateRel,
    eqIn,
    eqLfFreq,
    eqLfGain,
    eqLmfFreq,
    eqLmfGain,
    eqHmfFreq,
    eqHmfGain,
    eqHfFreq,
    eqHfGain,
    eqLfBell,
    eqHfBell,
    compIn,
    compThr,
    compRatio,
    compAtt,
    compRel,
    compMakeup,
    compAuto,
    fader,
    order
};

constexpr int numParameters = 33;

// What a parameter stores: a continuous value, a switch (0 or 1), the index
// of a list entry, or a whole number.
enum class ParameterKind
{
    continuous,
    onOff,
    list,
    integer
};

// How the host's normalised travel p (0..1) maps to the value v.
enum class RangeKind
{
    linear,      // v = min + p (max - min), snapped to steps of 0.1 counted from min
    logarithmic, // v = min (max / min)^p, not snapped (logRange)
    squareLaw,   // v = min + (max - min) p^2, the framework's skew of 0.5
    unit,        // v = p
    whole        // switches, lists and integers: the whole numbers from min to max
};

// The text a value shows, and how a typed text is read back.
enum class TextRule
{
    gain,      // "+3.0 dB"; reads the leading number
    drive,     // "55.5"; reads the leading number
    frequency, // "100 Hz", "2.50 kHz"; the leading number, times 1000 when the text holds a "k"
    highPass,  // "Off" below highPassOffBelow, otherwise frequency; "off" reads as the range start
    lowPass,   // "Off" above lowPassOffAbove, otherwise frequency; "off" reads as the range end
    time,      // "0.5 ms", "150 ms", "1.00 s"; the leading number, times 1000 in seconds
    ratio,     // "2.5:1"; reads the leading number
    fader,     // the fader law's decibels, "-inf dB" for silence; a text with "inf" reads as position 0
    order,     // the section names joined by " > "; reads five names, or the leading integer
    onOff,     // the framework's "On" and "Off", and the words and numbers it reads
    listEntry  // the entry itself, which must be typed exactly
};

struct ParameterInfo
{
    Param param;
    const char* id;   // what hosts store in projects and automation: never rename one
    const char* name; // what hosts show
    ParameterKind kind;
    RangeKind range;
    double minimum, maximum, defaultValue; // in the parameter's own units
    const char* label;                     // the unit, "" for none
    TextRule text;
    const char* const* entries; // a list's entries, one per value from minimum; null for other kinds
};

// The high-pass is off below 25 Hz and the low-pass above 20 kHz; the ends of
// their ranges beyond these show "Off".
constexpr double highPassOffBelow = 25.0;
constexpr double lowPassOffAbove = 20000.0;

namespace parametertable_detail
{
inline constexpr const char* driveStageEntries[] = { "1", "2", "3" };

constexpr ParameterInfo continuous (Param param, const char* id, const char* name, RangeKind range, double minimum,
                                    double maximum, double defaultValue, const char* label, TextRule text)
{
    return { param, id, name, ParameterKind::continuous, range, minimum, maximum, defaultValue, label, text, nullptr };
}

constexpr ParameterInfo linear (Param param, const char* id, const char* name, double minimum, double maximum,
                                double defaultValue, const char* label, TextRule text)
{
    return continuous (param, id, name, RangeKind::linear, minimum, maximum, defaultValue, label, text);
}

constexpr ParameterInfo logarithmic (Param param, const char* id, const char* name, double minimum, double maximum,
                                     double defaultValue, const char* label, TextRule text)
{
    return continuous (param, id, name, RangeKind::logarithmic, minimum, maximum, defaultValue, label, text);
}

constexpr ParameterInfo onOff (Param param, const char* id, const char* name)
{
    return { param, id, name, ParameterKind::onOff, RangeKind::whole, 0.0, 1.0, 0.0, "", TextRule::onOff, nullptr };
}

using T = TextRule;

inline constexpr std::array<ParameterInfo, numParameters> rows { {
    linear (Param::input, "input", "Input Gain", -20.0, 20.0, 0.0, "dB", T::gain),
    onOff (Param::driveIn, "drive_in", "Drive In"),
    linear (Param::drive, "drive", "Drive", 0.0, 100.0, 0.0, "", T::drive),
    { Param::driveStage, "drive_stage", "Drive Stage", ParameterKind::list, RangeKind::whole, 0.0, 2.0, 0.0, "",
      T::listEntry, driveStageEntries },
    onOff (Param::filtIn, "filt_in", "Filters In"),
    logarithmic (Param::hpf, "hpf", "High-pass", 20.0, 3150.0, 20.0, "Hz", T::highPass),
    logarithmic (Param::lpf, "lpf", "Low-pass", 160.0, 25000.0, 25000.0, "Hz", T::lowPass),
    onOff (Param::gateIn, "gate_in", "Gate In"),
    linear (Param::gateThr, "gate_thr", "Gate Threshold", -80.0, 0.0, -50.0, "dB", T::gain),
    linear (Param::gateRange, "gate_range", "Gate Range", 0.0, 80.0, 30.0, "dB", T::gain),
    logarithmic (Param::gateAtt, "gate_att", "Gate Attack", 0.1, 50.0, 0.5, "ms", T::time),
    continuous (Param::gateHold, "gate_hold", "Gate Hold", RangeKind::squareLaw, 0.0, 500.0, 50.0, "ms", T::time),
    logarithmic (Param::gateRel, "gate_rel", "Gate Release", 5.0, 2000.0, 150.0, "ms", T::time),
    onOff (Param::eqIn, "eq_in", "EQ In"),
    logarithmic (Param::eqLfFreq, "eq_lf_freq", "EQ Low Frequency", 40.0, 600.0, 100.0, "Hz", T::frequency),
    linear (Param::eqLfGain, "eq_lf_gain", "EQ Low Gain", -15.0, 15.0, 0.0, "dB", T::gain),
    logarithmic (Param::eqLmfFreq, "eq_lmf_freq", "EQ Low-mid Frequency", 200.0, 3000.0, 500.0, "Hz", T::frequency),
    linear (Param::eqLmfGain, "eq_lmf_gain", "EQ Low-mid Gain", -15.0, 15.0, 0.0, "dB", T::gain),
    logarithmic (Param::eqHmfFreq, "eq_hmf_freq", "EQ High-mid Frequency", 400.0, 6000.0, 2500.0, "Hz", T::frequency),
    linear (Param::eqHmfGain, "eq_hmf_gain", "EQ High-mid Gain", -15.0, 15.0, 0.0, "dB", T::gain),
    logarithmic (Param::eqHfFreq, "eq_hf_freq", "EQ High Frequency", 900.0, 13000.0, 8000.0, "Hz", T::frequency),
    linear (Param::eqHfGain, "eq_hf_gain", "EQ High Gain", -15.0, 15.0, 0.0, "dB", T::gain),
    onOff (Param::eqLfBell, "eq_lf_bell", "EQ Low Bell"),
    onOff (Param::eqHfBell, "eq_hf_bell", "EQ High Bell"),
    onOff (Param::compIn, "comp_in", "Comp In"),
    linear (Param::compThr, "comp_thr", "Comp Threshold", -60.0, 0.0, -20.0, "dB", T::gain),
    logarithmic (Param::compRatio, "comp_ratio", "Comp Ratio", 1.0, 20.0, 4.0, "", T::ratio),
    logarithmic (Param::compAtt, "comp_att", "Comp Attack", 0.1, 100.0, 10.0, "ms", T::time),
    logarithmic (Param::compRel, "comp_rel", "Comp Release", 10.0, 2000.0, 150.0, "ms", T::time),
    linear (Param::compMakeup, "comp_makeup", "Comp Makeup", -12.0, 24.0, 0.0, "dB", T::gain),
    onOff (Param::compAuto, "comp_auto", "Comp Auto Makeup"),
    continuous (Param::fader, "fader", "Fader", RangeKind::unit, 0.0, 1.0, faderUnityPosition, "dB", T::fader),
    { Param::order, "order", "Order", ParameterKind::integer, RangeKind::whole, 0.0, numOrders - 1.0, 0.0, "", T::order,
      nullptr },
} };
} // namespace parametertable_detail

// The parameter table, in host order.
inline constexpr const std::array<ParameterInfo, numParameters>& parameterTable = parametertable_detail::rows;

constexpr std::size_t indexOf (Param param) { return (std::size_t) param; }
constexpr const ParameterInfo& infoOf (Param param) { return parameterTable[indexOf (param)]; }
constexpr const char* idOf (Param param) { return infoOf (param).id; }
constexpr double defaultOf (Param param) { return infoOf (param).defaultValue; }

// The parameter with the identifier, if there is one.
constexpr std::optional<Param> paramWithId (std::string_view id)
{
    for (const auto& row : parameterTable)
        if (id == row.id)
            return row.param;

    return std::nullopt;
}

// The value held in the parameter's range, as the sections read their settings.
constexpr double clampToRange (Param param, double value)
{
    return std::clamp (value, infoOf (param).minimum, infoOf (param).maximum);
}

// The reading rules for a raw value: a switch is 1 when the value is above 0.5
// and 0 otherwise; a list index and an integer are rounded to the nearest whole
// number (halves to even) and held in the range; a continuous value is used as
// stored. A value that is not a number (only a faulty host could send one)
// reads as 0, so that it is held in the range like any other.
inline double readValue (const ParameterInfo& row, float raw) noexcept
{
    const auto value = std::isfinite (raw) ? (double) raw : 0.0;

    switch (row.kind)
    {
        case ParameterKind::onOff:
            return value > 0.5 ? 1.0 : 0.0;
        case ParameterKind::list:
        case ParameterKind::integer:
            return std::clamp (std::nearbyint (value), row.minimum, row.maximum);
        case ParameterKind::continuous:
            break;
    }

    return value;
}

namespace parametertable_detail
{
constexpr bool rowsAreInHostOrder()
{
    for (std::size_t i = 0; i < parameterTable.size(); ++i)
        if (indexOf (parameterTable[i].param) != i)
            return false;

    return true;
}

// Each kind has its own text rules and range: the layout relies on it.
constexpr bool kindsMatchTheirRules()
{
    for (const auto& row : parameterTable)
    {
        const auto isWhole = row.range == RangeKind::whole;
        const auto fits = [&]
        {
            switch (row.kind)
            {
                case ParameterKind::onOff:
                    return isWhole && row.text == TextRule::onOff;
                case ParameterKind::list:
                    return isWhole && row.text == TextRule::listEntry;
                case ParameterKind::integer:
                    return isWhole && row.text == TextRule::order;
                case ParameterKind::continuous:
                    return ! isWhole && row.text != TextRule::onOff && row.text != TextRule::listEntry
                           && row.text != TextRule::order;
            }

            return false;
        }();

        if (! fits || ! (row.minimum <= row.defaultValue && row.defaultValue <= row.maximum))
            return false;
    }

    return true;
}
} // namespace parametertable_detail

static_assert (parametertable_detail::rowsAreInHostOrder(), "the rows must follow the order of Param");
static_assert (parametertable_detail::kindsMatchTheirRules(), "every row's range and texts must suit its kind");
} // namespace tinrack
