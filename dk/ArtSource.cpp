/*
 * Takes a generated resource name apart from its right end: the extension after the last
 * underscore, then an optional scale ending, and what remains is the stem.
 */
#include "ArtSource.h"

namespace dk
{
namespace
{
bool isScaleDigit (juce::juce_wchar c) { return c >= '1' && c <= '3'; }
} // namespace

std::optional<ResourceName> parseResourceName (const juce::String& name)
{
    const auto underscore = name.lastIndexOfChar ('_');

    if (underscore <= 0)
        return std::nullopt;

    ResourceName result;
    result.extension = name.substring (underscore + 1).toLowerCase();

    auto base = name.substring (0, underscore);
    const auto length = base.length();

    // The longer ending is tested first; otherwise "knob_2x" would match the shorter one and leave
    // the stem "knob_".
    if (length >= 3 && base[length - 3] == '_' && isScaleDigit (base[length - 2]) && base[length - 1] == 'x')
    {
        result.scale = base[length - 2] - '0';
        base = base.dropLastCharacters (3);
    }
    else if (length > 2 && isScaleDigit (base[length - 2]) && base[length - 1] == 'x')
    {
        result.scale = base[length - 2] - '0';
        base = base.dropLastCharacters (2);
    }

    // A base such as "_2x" is used up by its scale ending.
    if (base.isEmpty())
        return std::nullopt;

    result.stem = base;
    return result;
}

} // namespace dk
