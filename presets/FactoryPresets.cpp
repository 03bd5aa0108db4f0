/*
 * Turns the embedded preset files into checked FactoryPreset objects and finds them by name. On
 * first use factoryPresets passes each resource to parseFactoryPreset, which checks the document,
 * its name and its state and leaves the parameters to readValues. A file that fails adds one line
 * to the problems and is left out of the presets, while the others still load. Slugs tie the parts
 * together: they check the file name and serve as the search key.
 */
#include "FactoryPresets.h"

#include "TinrackPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tinrack
{
namespace
{
// A decimal number and nothing else, as a saved state writes it.
std::optional<double> numberIn (const juce::String& text)
{
    // The copy has to outlive the parse, because end points into its characters.
    const auto trimmed = text.trim().toStdString();

    if (trimmed.empty())
        return std::nullopt;

    char* end = nullptr;
    const auto value = std::strtod (trimmed.c_str(), &end);

    // Parsing must stop exactly at the end of the text, so "3.5 dB" is refused. The finite check
    // turns away "inf", "nan" and numbers too large for a double.
    if (end != trimmed.c_str() + trimmed.size() || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

// Stops at the first fault and may leave values partly filled, so the preset is usable only when
// the result is ok. The seen flags catch both a repeated parameter and, after the loop, one that
// was left out.
juce::Result readValues (const juce::XmlElement& state, FactoryPreset& preset)
{
    std::array<bool, numParameters> seen {};

    for (const auto* child : state.getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");

        if (! child->hasTagName ("PARAM"))
            return juce::Result::fail ("<" + child->getTagName() + "> inside <STATE>; only <PARAM> belongs there");

        const auto param = paramWithId (id.toStdString());

        if (! param.has_value())
            return juce::Result::fail ("unknown parameter '" + id + "'");

        if (seen[indexOf (*param)])
            return juce::Result::fail (id + " is set twice");

        const auto value = numberIn (child->getStringAttribute ("value"));

        if (! value.has_value())
            return juce::Result::fail (id + " has no number as its value");

        seen[indexOf (*param)] = true;
        preset.values.push_back ({ *param, *value });
    }

    // Going through the table rather than the file finds what the file lacks; the first gap in
    // table order is reported.
    for (const auto& row : parameterTable)
        if (! seen[indexOf (row.param)])
            return juce::Result::fail (juce::String (row.id) + " is not set");

    return juce::Result::ok();
}
} // namespace

// A hyphen is added only after a letter or digit, so leading marks vanish and runs collapse: "
// Drum -- Bus!" gives "drum-bus-", and the final trim leaves "drum-bus". A slug passed in again
// comes out unchanged, which lets findFactoryPreset accept names and slugs alike.
juce::String presetSlug (const juce::String& name)
{
    juce::String slug;

    for (const auto character : name.toLowerCase())
    {
        if (juce::CharacterFunctions::isLetterOrDigit (character))
            slug += juce::String::charToString (character);
        else if (slug.isNotEmpty() && ! slug.endsWithChar ('-'))
            slug += "-";
    }

    return slug.trimCharactersAtEnd ("-");
}

juce::Result parseFactoryPreset (const juce::String& fileName, const juce::String& xmlText, FactoryPreset& preset)
{
    const auto fail = [&] (const juce::String& why) { return juce::Result::fail (fileName + ": " + why); };
    const auto root = juce::parseXML (xmlText);

    if (root == nullptr || ! root->hasTagName ("PRESET"))
        return fail ("not a <PRESET> document");

    // Clears what the caller's object held before, since readValues appends to the list of values.
    preset = {};
    preset.name = root->getStringAttribute ("name").trim();
    preset.summary = root->getStringAttribute ("summary").trim();
    preset.slug = presetSlug (preset.name);

    if (preset.name.isEmpty() || preset.summary.isEmpty())
        return fail ("a preset needs a name and a summary");

    // A preset named "Vocal Strip" must come from vocal-strip.xml. The name is a bare file name,
    // not an absolute path, hence the File made without a path check.
    if (juce::File::createFileWithoutCheckingPath (fileName).getFileNameWithoutExtension() != preset.slug)
        return fail ("the file of \"" + preset.name + "\" is named " + preset.slug + ".xml");

    const auto* state = root->getChildByName ("STATE");

    if (state == nullptr || root->getNumChildElements() != 1)
        return fail ("a preset holds exactly one <STATE>");

    // An absent attribute gives no number, so a missing level is told apart from a level of 0.
    const auto autoMatch = numberIn (state->getStringAttribute ("autoMatchDb"));

    if (! autoMatch.has_value())
        return fail ("the state carries no learned make-up level (autoMatchDb)");

    preset.autoMatchDb = *autoMatch;

    if (auto result = readValues (*state, preset); result.failed())
        return fail (result.getErrorMessage());

    // The binary state is made last, so it is filled only for a preset that passed the checks.
    juce::AudioProcessor::copyXmlToBinary (*state, preset.state);
    return juce::Result::ok();
}

const FactoryPresetList& factoryPresets()
{
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends, so references to the list stay valid.
    static const auto list = []
    {
        FactoryPresetList read;

        for (int i = 0; i < TinrackPresets::namedResourceListSize; ++i)
        {
            int size = 0;
            const auto* data = TinrackPresets::getNamedResource (TinrackPresets::namedResourceList[i], size);
            FactoryPreset preset;

            // The resource names and the original file names are parallel arrays, so one index
            // serves both. The original name is needed for the slug check.
            if (auto result = parseFactoryPreset (TinrackPresets::originalFilenames[i],
                                                  juce::String::fromUTF8 (data, size), preset);
                result.failed())
                read.problems.add (result.getErrorMessage());
            else
                read.presets.push_back (std::move (preset));
        }

        return read;
    }();

    return list;
}

// The pointer refers into the static list, so the caller must not delete it. Should two presets
// share a slug, the earlier one is returned.
const FactoryPreset* findFactoryPreset (const juce::String& nameOrSlug)
{
    const auto wanted = presetSlug (nameOrSlug);

    for (const auto& preset : factoryPresets().presets)
        if (preset.slug == wanted)
            return &preset;

    return nullptr;
}
} // namespace tinrack
