#include "Lv2Presets.h"

namespace tinrack
{
namespace
{
const char* const presetsFileName = "presets.ttl";
const char* const manifestMarker = "# Factory presets";

// JUCE's LV2 wrapper keeps the whole plug-in state under this key, as the
// text form of the state block that MemoryBlock::toBase64Encoding writes, and
// restores a preset's state from it.
juce::String stateKey (const juce::String& pluginUri) { return pluginUri + ":StateString"; }

juce::String literal (const juce::String& text)
{
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

juce::String iri (const juce::String& uri) { return "<" + uri + ">"; }

const char* const prefixes = "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                             "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                             "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                             "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                             "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                             "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";

juce::String lv2PresetUri (const juce::String& pluginUri, const FactoryPreset& preset)
{
    return pluginUri + "/presets/" + preset.slug;
}

// What the manifest and presets.ttl both say of a preset, up to its last property.
juce::String presetHead (const FactoryPreset& preset, const juce::String& pluginUri)
{
    return "\n" + iri (lv2PresetUri (pluginUri, preset)) + "\n\ta pset:Preset ;\n\tlv2:appliesTo " + iri (pluginUri)
           + " ;\n\trdfs:label " + literal (preset.name) + " ;\n";
}

juce::String lv2PresetsTurtle (const std::vector<FactoryPreset>& presets, const juce::String& pluginUri)
{
    // The state key is described too: a property that a description uses
    // without saying what it is does not validate.
    juce::String text;
    text << prefixes << "\n"
         << iri (stateKey (pluginUri)) << "\n"
         << "\ta rdf:Property ;\n"
         << "\trdfs:label \"State\" ;\n"
         << "\trdfs:comment \"The plug-in's complete saved state.\" ;\n"
         << "\trdfs:range atom:String .\n";

    for (const auto& preset : presets)
        text << presetHead (preset, pluginUri) << "\trdfs:comment " << literal (preset.summary) << " ;\n"
             << "\tstate:state [\n"
             << "\t\t" << iri (stateKey (pluginUri)) << " " << literal (preset.state.toBase64Encoding()) << "\n"
             << "\t] .\n";

    return text;
}

juce::String manifestEntries (const std::vector<FactoryPreset>& presets, const juce::String& pluginUri)
{
    juce::String text;
    text << manifestMarker << ", their states in " << presetsFileName << "\n" << prefixes;

    for (const auto& preset : presets)
        text << presetHead (preset, pluginUri) << "\trdfs:seeAlso <" << presetsFileName << "> .\n";

    return text;
}
} // namespace

juce::Result addLv2Presets (const juce::File& bundle, const std::vector<FactoryPreset>& presets,
                            const juce::String& pluginUri)
{
    const auto manifestFile = bundle.getChildFile ("manifest.ttl");

    if (! manifestFile.existsAsFile())
        return juce::Result::fail ("no manifest.ttl in " + bundle.getFullPathName());

    // JUCE writes the manifest afresh when the plug-in is linked; an entry
    // list left by an earlier run is replaced, not repeated.
    auto manifest = manifestFile.loadFileAsString();

    if (manifest.contains (manifestMarker))
        manifest = manifest.upToFirstOccurrenceOf (manifestMarker, false, false);

    manifest = manifest.trimEnd() + "\n\n" + manifestEntries (presets, pluginUri);

    if (! bundle.getChildFile (presetsFileName)
              .replaceWithText (lv2PresetsTurtle (presets, pluginUri), false, false, "\n")
        || ! manifestFile.replaceWithText (manifest, false, false, "\n"))
        return juce::Result::fail ("cannot write the presets into " + bundle.getFullPathName());

    return juce::Result::ok();
}
} // namespace tinrack
