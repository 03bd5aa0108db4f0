/*
 * Builds the four Turtle documents of the LV2 bundle as text; writing them to disk is left to the
 * caller. Small helpers quote strings, IRIs and numbers, port builders turn table rows into blank
 * nodes, and one function per document joins the pieces. The manifest names the plug-in, its UI
 * and each preset, and points to the document that holds the rest. All the subjects derive from
 * one plug-in URI, so the documents agree on what they describe.
 */
#include "Lv2Description.h"

#include "Lv2Ports.h"
#include "ProductInfo.h"

#include <cmath>
#include <cstdio>

namespace tinrack::lv2
{
namespace
{
// Each document is parsed on its own, so each of the four starts with this whole block. A prefix
// must be declared before its use; one that a document does not use does no harm.
const char* const prefixes = "@prefix atom:   <http://lv2plug.in/ns/ext/atom#> .\n"
                             "@prefix doap:   <http://usefulinc.com/ns/doap#> .\n"
                             "@prefix foaf:   <http://xmlns.com/foaf/0.1/> .\n"
                             "@prefix lv2:    <http://lv2plug.in/ns/lv2core#> .\n"
                             "@prefix opts:   <http://lv2plug.in/ns/ext/options#> .\n"
                             "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
                             "@prefix pset:   <http://lv2plug.in/ns/ext/presets#> .\n"
                             "@prefix rdf:    <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                             "@prefix rdfs:   <http://www.w3.org/2000/01/rdf-schema#> .\n"
                             "@prefix state:  <http://lv2plug.in/ns/ext/state#> .\n"
                             "@prefix ui:     <http://lv2plug.in/ns/extensions/ui#> .\n"
                             "@prefix units:  <http://lv2plug.in/ns/extensions/units#> .\n"
                             "@prefix urid:   <http://lv2plug.in/ns/ext/urid#> .\n"
                             "@prefix xsd:    <http://www.w3.org/2001/XMLSchema#> .\n";

// Nothing is escaped here, so the text must already be a valid IRI, without spaces or angle
// brackets.
juce::String iri (const juce::String& uri) { return "<" + uri + ">"; }

// Backslashes are doubled first. In the other order the backslash put before a quote would be
// doubled too, and the quote would end the string early. Line breaks pass through unchanged, and
// this short form of string cannot hold them, so the text must be a single line.
juce::String literal (const juce::String& text)
{
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

// A decimal that reads back as the same float, always with a point or an
// exponent, so that Turtle takes it as a decimal, not an integer.
juce::String number (double value)
{
    // Nine significant digits are enough to bring back any float. The longest result, with sign,
    // point, eight decimals and a three-digit exponent, is 16 characters, so 32 leaves ample room.
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", value);
    juce::String result (text);
    // 20000 prints as "20000" and becomes "20000.0"; "0.5" and "1e-05" stay as they are. The n in
    // the set matches inf and nan, which get no ".0" either.
    return result.containsAnyOf (".en") ? result : result + ".0";
}

// The two strings below are built from this one during static initialisation, which runs top to
// bottom within a file, so it has to stay first. For the same reason describeBundle() must not be
// called from another file's static initialiser.
const juce::String pluginUri { ProductInfo::lv2Uri };
const juce::String uiUri = pluginUri + uiSuffix;
const juce::String autoMatchKey = pluginUri + autoMatchKeySuffix;

// The slug must be unique and fit for a URI: two presets with the same slug would become one
// subject with the properties of both.
juce::String presetUri (const FactoryPreset& preset) { return pluginUri + "/presets/" + preset.slug; }

// The unit of a parameter's value. The fader's label is that of its text:
// its value is a position along the fader, which has no unit.
const char* unitOf (const ParameterInfo& row)
{
    // Must come before the label tests, since the label alone cannot tell a position from a level.
    if (row.text == TextRule::fader)
        return nullptr;

    // A juce::String compares by content, where == on two plain char pointers would compare
    // addresses.
    const juce::String label (row.label);

    if (label == "dB")
        return "units:db";

    if (label == "Hz")
        return "units:hz";

    if (label == "ms")
        return "units:ms";

    // Any other label has no unit here, and the port is then written without a units line.
    return nullptr;
}

// The fixed part ends without a separator, and each optional property brings its own leading " ;".
// The node is therefore well formed whichever of them are added.
juce::String parameterPort (const ParameterInfo& row)
{
    juce::String text;
    text << "[\n\t\ta lv2:InputPort , lv2:ControlPort ;\n"
         << "\t\tlv2:index " << (int) portOf (row.param) << " ;\n"
         << "\t\tlv2:symbol " << literal (row.id) << " ;\n"
         << "\t\tlv2:name " << literal (row.name) << " ;\n"
         << "\t\tlv2:default " << number (row.defaultValue) << " ;\n"
         << "\t\tlv2:minimum " << number (row.minimum) << " ;\n"
         << "\t\tlv2:maximum " << number (row.maximum);

    switch (row.kind)
    {
        case ParameterKind::onOff:
            text << " ;\n\t\tlv2:portProperty lv2:toggled";
            break;
        case ParameterKind::list:
            text << " ;\n\t\tlv2:portProperty lv2:integer , lv2:enumeration";

            // Both ends are included: a range of 1 to 3 runs entry from 0 to 2 and writes the
            // values 1.0, 2.0 and 3.0. The row must therefore have maximum - minimum + 1 entry
            // texts.
            for (int entry = 0; entry <= (int) (row.maximum - row.minimum); ++entry)
                text << " ;\n\t\tlv2:scalePoint [ rdfs:label " << literal (row.entries[entry]) << " ; rdf:value "
                     << number (row.minimum + entry) << " ]";
            break;
        case ParameterKind::integer:
            text << " ;\n\t\tlv2:portProperty lv2:integer";
            break;
        case ParameterKind::continuous:
            // A logarithmic scale cannot reach or cross zero, so such a row needs two non-zero
            // bounds of the same sign. Other ranges get no property, which hosts take as linear.
            if (row.range == RangeKind::logarithmic)
                text << " ;\n\t\tlv2:portProperty pprops:logarithmic";
            break;
    }

    if (const auto* unit = unitOf (row))
        text << " ;\n\t\tunits:unit " << unit;

    return text + "\n\t]";
}

// Counts channels from 0 but names them from 1: output channel 1 has the index firstAudioOutput +
// 1, the symbol audio_out_2 and the name Right Out. Every channel but 0 is called Right, so this
// fits stereo only.
juce::String audioPort (bool input, std::uint32_t channel)
{
    const auto* direction = input ? "in" : "out";
    juce::String text;
    text << "[\n\t\ta lv2:AudioPort , " << (input ? "lv2:InputPort" : "lv2:OutputPort") << " ;\n"
         << "\t\tlv2:index " << (int) ((input ? firstAudioInput : firstAudioOutput) + channel) << " ;\n"
         << "\t\tlv2:symbol \"audio_" << direction << "_" << (int) (channel + 1) << "\" ;\n"
         << "\t\tlv2:name \"" << (channel == 0 ? "Left " : "Right ") << (input ? "In" : "Out") << "\"\n\t]";
    return text;
}

// The extra text is pasted in as raw Turtle, unlike the symbol and the name, which are quoted. It
// must hold at least one property and have no separator at its end.
juce::String outputPort (std::uint32_t index, const char* symbol, const char* name, double minimum, double maximum,
                         const char* extra)
{
    juce::String text;
    // The cast is needed because juce::String's << has no overload for a 32-bit unsigned number,
    // and the call would be ambiguous.
    text << "[\n\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
         << "\t\tlv2:index " << (int) index << " ;\n"
         << "\t\tlv2:symbol " << literal (symbol) << " ;\n"
         << "\t\tlv2:name " << literal (name) << " ;\n"
         << "\t\tlv2:minimum " << number (minimum) << " ;\n"
         << "\t\tlv2:maximum " << number (maximum) << " ;\n"
         << "\t\t" << extra << "\n\t]";
    return text;
}

juce::String pluginDescription()
{
    // Of a version a.b.c only b and c are written, as the minor and micro version. A missing part
    // reads as an empty string and gives 0.
    const auto version = juce::StringArray::fromTokens (ProductInfo::version, ".", "");

    juce::StringArray ports;

    for (std::uint32_t channel = 0; channel < numAudioChannels; ++channel)
        ports.add (audioPort (true, channel));

    for (std::uint32_t channel = 0; channel < numAudioChannels; ++channel)
        ports.add (audioPort (false, channel));

    // A new table row becomes a port without a change here. Its index comes from portOf(), so the
    // order of this list does not number the ports, but across all of them the indices must be
    // unique and without gaps.
    for (const auto& row : parameterTable)
        ports.add (parameterPort (row));

    // Written by hand because it is not a row of the parameter table. The designation lets a host
    // recognise it as its own bypass switch, with 1 meaning that the plug-in runs.
    juce::String enabled;
    enabled << "[\n\t\ta lv2:InputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << (int) enabledPort << " ;\n"
            << "\t\tlv2:symbol \"enabled\" ;\n"
            << "\t\tlv2:name \"Enabled\" ;\n"
            << "\t\tlv2:designation lv2:enabled ;\n"
            << "\t\tlv2:default " << number (1.0) << " ;\n\t\tlv2:minimum " << number (0.0) << " ;\n"
            << "\t\tlv2:maximum " << number (1.0) << " ;\n"
            << "\t\tlv2:portProperty lv2:toggled , lv2:integer , pprops:notOnGUI\n\t]";
    ports.add (enabled);
    // Both bounds are 0, so the description promises a latency of 0 frames.
    ports.add (outputPort (latencyPort, "latency", "Latency", 0.0, 0.0,
                           "lv2:designation lv2:latency ;\n\t\tlv2:portProperty lv2:integer , pprops:notOnGUI ;\n"
                           "\t\tunits:unit units:frame"));
    ports.add (outputPort (gainReductionPort, "gain_reduction", "Gain Reduction", gainReductionFloorDb, 0.0,
                           "units:unit units:db"));
    ports.add (outputPort (outputLevelPort, "output_level", "Output Level", outputLevelFloorDb, outputLevelCeilingDb,
                           "units:unit units:db"));

    juce::String text;
    text << prefixes << "\n"
         << iri (pluginUri) << "\n"
         << "\ta lv2:Plugin , lv2:DynamicsPlugin , doap:Project ;\n"
         << "\tdoap:name " << literal (ProductInfo::name) << " ;\n"
         << "\trdfs:comment " << literal (ProductInfo::description) << " ;\n"
         << "\tdoap:license <http://usefulinc.com/doap/licenses/gpl> ;\n"
         << "\tdoap:maintainer [\n\t\tfoaf:name " << literal (ProductInfo::maker) << " ;\n"
         << "\t\tfoaf:homepage " << iri (ProductInfo::makerWebsite) << "\n\t] ;\n"
         << "\tlv2:minorVersion " << version[1].getIntValue() << " ;\n"
         << "\tlv2:microVersion " << version[2].getIntValue() << " ;\n"
         << "\tlv2:requiredFeature urid:map ;\n"
         << "\tlv2:optionalFeature lv2:hardRTCapable , opts:options ;\n"
         << "\tlv2:extensionData state:interface ;\n"
         << "\tui:ui " << iri (uiUri) << " ;\n"
         << "\tlv2:port " << ports.joinIntoString (" , ")
         << " .\n\n"
         // The state's one key is described, as a property a description uses must be.
         << iri (autoMatchKey) << "\n"
         << "\ta rdf:Property ;\n"
         << "\trdfs:label \"Learned make-up\" ;\n"
         << "\trdfs:comment \"The level in dB that the compressor's automatic make-up has learned.\" ;\n"
         << "\trdfs:range atom:Float .\n";
    return text;
}

juce::String uiDescription()
{
    juce::String text;
    // Instance access is spelled out in full because the prefix block has no entry for it. As a
    // required feature it limits the UI to hosts that can hand it the plug-in's instance, which
    // means the same process.
    text << prefixes << "\n"
         << iri (uiUri) << "\n"
         << "\ta ui:X11UI ;\n"
         << "\tlv2:requiredFeature ui:parent , ui:idleInterface , <http://lv2plug.in/ns/ext/instance-access> ;\n"
         << "\tlv2:optionalFeature ui:resize , ui:touch ;\n"
         << "\tlv2:extensionData ui:idleInterface , ui:resize .\n";
    return text;
}

// Ends in " ;", so the caller must add at least one more property and the closing point. Both the
// manifest and the presets document begin a preset with this, which keeps its URI and label the
// same in each.
juce::String presetHead (const FactoryPreset& preset)
{
    return "\n" + iri (presetUri (preset)) + "\n\ta pset:Preset ;\n\tlv2:appliesTo " + iri (pluginUri)
           + " ;\n\trdfs:label " + literal (preset.name) + " ;\n";
}

juce::String presetsDescription (const std::vector<FactoryPreset>& presets)
{
    juce::String text;
    text << prefixes;

    for (const auto& preset : presets)
    {
        // A preset needs at least one value, since lv2:port cannot stand without an object.
        juce::StringArray values;

        for (const auto& [param, value] : preset.values)
            values.add ("[\n\t\tlv2:symbol " + literal (idOf (param)) + " ;\n\t\tpset:value " + number (value)
                        + "\n\t]");

        // The learned make-up level is not a port, so it travels as state under its own key. It is
        // quoted and typed because a bare number would be read as a decimal: -6 is written as
        // "-6.0"^^xsd:float.
        text << presetHead (preset) << "\trdfs:comment " << literal (preset.summary) << " ;\n"
             << "\tlv2:port " << values.joinIntoString (" , ") << " ;\n"
             << "\tstate:state [\n\t\t" << iri (autoMatchKey) << " " << literal (number (preset.autoMatchDb))
             << "^^xsd:float\n\t] .\n";
    }

    return text;
}

// Hosts read this document first for every bundle they find, so it holds just enough to list
// things and leaves the details to the seeAlso files. The plug-in and its UI name the same binary.
juce::String manifest (const std::vector<FactoryPreset>& presets)
{
    juce::String text;
    text << prefixes << "\n"
         << iri (pluginUri) << "\n"
         << "\ta lv2:Plugin ;\n"
         << "\tlv2:binary <" << binaryName << "> ;\n"
         << "\trdfs:seeAlso <dsp.ttl> .\n\n"
         << iri (uiUri) << "\n"
         << "\ta ui:X11UI ;\n"
         << "\tui:binary <" << binaryName << "> ;\n"
         << "\trdfs:seeAlso <ui.ttl> .\n";

    for (const auto& preset : presets)
        text << presetHead (preset) << "\trdfs:seeAlso <presets.ttl> .\n";

    return text;
}
} // namespace

// The file names must match the seeAlso targets in manifest(), or a host will not find the
// details. With no presets the last document holds only the prefixes, and the manifest mentions
// none.
std::vector<BundleFile> describeBundle (const std::vector<FactoryPreset>& presets)
{
    return { { "manifest.ttl", manifest (presets) },
             { "dsp.ttl", pluginDescription() },
             { "ui.ttl", uiDescription() },
             { "presets.ttl", presetsDescription (presets) } };
}
} // namespace tinrack::lv2
