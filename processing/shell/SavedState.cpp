#include "SavedState.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tinrack
{
namespace
{
constexpr juce::uint32 blockMagic = 0x21324356; // "VC2!"
constexpr int headerSize = 8;

// We write elements and attributes with valid XML names, and nothing else:
// text has no place in a value tree, and a name XML does not allow would be
// written back into the host's project as XML no parser should accept.
bool holdsOnlyWhatWeWrite (const juce::XmlElement& element)
{
    if (element.isTextElement() || ! juce::XmlElement::isValidXmlName (element.getTagName()))
        return false;

    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (! juce::XmlElement::isValidXmlName (element.getAttributeName (i)))
            return false;

    for (const auto* child : element.getChildIterator())
        if (! holdsOnlyWhatWeWrite (*child))
            return false;

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);

    if (juce::ByteOrder::littleEndianInt (bytes) != blockMagic || length == 0 || length >= 0x80000000u)
        return {};

    const auto* text = bytes + headerSize;
    const auto available = std::min ((size_t) length, (size_t) (sizeInBytes - headerSize));
    const std::string_view view (text, strnlen (text, available));

    const auto start = view.find_first_not_of (" \t\r\n");
    const auto laterInstruction = view.find ("<?", start == std::string_view::npos ? 0 : start + 1);

    if (! juce::CharPointer_UTF8::isValidString (text, (int) view.size())
        || view.find ("<!DOCTYPE") != std::string_view::npos || laterInstruction != std::string_view::npos
        || std::count (view.begin(), view.end(), '<') > maxStateMarkup)
        return {};

    auto xml = juce::parseXML (juce::String::fromUTF8 (text, (int) view.size()));

    if (xml == nullptr || ! holdsOnlyWhatWeWrite (*xml))
        return {};

    return xml;
}
} // namespace tinrack
