/*
 * Builds a .vstpreset file in memory and the names under which it is stored. vst3PresetFile
 * renders the meta information as XML, works out where the chunk list will lie, then writes
 * header, data and list in one forward pass. The class identifier comes from the caller, spelled
 * as vst3ComponentClassId spells it. Nothing here keeps state or touches the disk.
 */
#include "Vst3Presets.h"

namespace tinrack
{
namespace
{
// The VST3 preset format: a header ("VST3", version 1, the class identifier,
// the offset of the chunk list), the chunks' data, then the chunk list
// ("List", the number of chunks, and each chunk's four-letter name, offset and
// size). Numbers are little-endian; offsets and sizes are 64-bit.
constexpr int formatVersion = 1;
constexpr int classIdLength = 32;
constexpr juce::int64 headerSize = 4 + 4 + classIdLength + 8;

// The first character ends up in the top byte: "Abcd" gives 0x41626364. The index is not checked
// against the length, so the code must have four characters.
juce::uint32 codeWord (const juce::String& code)
{
    juce::uint32 word = 0;

    for (int i = 0; i < 4; ++i)
        word = (word << 8) | (juce::uint8) code[i];

    return word;
}

juce::String metaInfo (const FactoryPreset& preset, const Vst3PluginIdentity& plugin)
{
    juce::XmlElement info ("MetaInfo");

    for (const auto& [id, value] :
         { std::pair { "MediaType", juce::String ("VstPreset") }, std::pair { "PlugInName", plugin.name },
           std::pair { "PlugInCategory", plugin.category }, std::pair { "Name", preset.name } })
    {
        auto* attribute = info.createNewChildElement ("Attr");
        attribute->setAttribute ("id", id);
        attribute->setAttribute ("value", value);
        attribute->setAttribute ("type", "string");
        attribute->setAttribute ("flags", "writeProtected");
    }

    juce::XmlElement::TextFormat format;
    format.newLineChars = "\n";
    return info.toString (format);
}

juce::String legalName (const juce::String& name)
{
    auto legal = name;

    for (const auto character : juce::String ("\\*?/:<>|\""))
        legal = legal.replaceCharacter (character, '_');

    return legal;
}
} // namespace

juce::String vst3ComponentClassId (const juce::String& manufacturerCode, const juce::String& pluginCode)
{
    juce::String id;

    // Widening the unsigned word keeps it positive and the padding keeps leading zeros, so each
    // word gives eight digits and the four together classIdLength.
    for (const auto word : { juce::uint32 { 0xABCDEF01 }, juce::uint32 { 0x9182FAEB }, codeWord (manufacturerCode),
                             codeWord (pluginCode) })
        id << juce::String::toHexString ((juce::int64) word).paddedLeft ('0', 8).toUpperCase();

    return id;
}

juce::MemoryBlock vst3PresetFile (const FactoryPreset& preset, const Vst3PluginIdentity& plugin)
{
    jassert (plugin.componentClassId.length() == classIdLength);

    // The chunk table points into this string, so it must live until the data is written. Its size
    // counts UTF-8 bytes, not characters.
    const auto info = metaInfo (preset, plugin).toStdString();
    const struct
    {
        const char* id;
        const void* data;
        juce::int64 size;
    } chunks[] = { { "Comp", preset.state.getData(), (juce::int64) preset.state.getSize() },
                   { "Info", info.data(), (juce::int64) info.size() } };

    juce::MemoryOutputStream out;
    // The header holds the list's offset, so the sizes are summed before anything is written: 100
    // bytes of state and 300 of XML put the list at 48 + 100 + 300 = 448.
    auto listOffset = headerSize;

    for (const auto& chunk : chunks)
        listOffset += chunk.size;

    out.write ("VST3", 4);
    out.writeInt (formatVersion);
    out.write (plugin.componentClassId.toRawUTF8(), classIdLength);
    out.writeInt64 (listOffset);

    for (const auto& chunk : chunks)
        out.write (chunk.data, (size_t) chunk.size);

    out.write ("List", 4);
    out.writeInt ((int) std::size (chunks));

    auto offset = headerSize;

    // Walks the chunks in the order their data was written; in the same example "Comp" is at 48
    // and "Info" at 148.
    for (const auto& chunk : chunks)
    {
        out.write (chunk.id, 4);
        out.writeInt64 (offset);
        out.writeInt64 (chunk.size);
        offset += chunk.size;
    }

    return out.getMemoryBlock();
}

juce::String vst3PresetFileName (const FactoryPreset& preset) { return legalName (preset.name) + ".vstpreset"; }

juce::String vst3PresetFolder (const juce::String& maker, const juce::String& pluginName)
{
    // Each part is cleaned before they are joined, so a "/" inside a name cannot add a folder
    // level.
    return legalName (maker) + "/" + legalName (pluginName);
}
} // namespace tinrack
