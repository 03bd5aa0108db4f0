/*
 * Pins down the byte format in which Tinrack5Processor saves its state, and what restoring a good,
 * partial or damaged block does to a processor. The tests take a block from stateOf or wrap XML
 * text with stateBlock, feed it to restore, then look at parameter values, the auto match level
 * and a freshly saved block. Helpers in the anonymous namespace unpack a block: littleEndianAt
 * reads its header fields, and xmlOf parses the text that xmlTextOf cuts out.
 */
#include "ProcessorFixtures.h"

#include "processing/engine/ParameterTable.h"

namespace tinrack
{
namespace
{
// Built up byte by byte, so the result does not depend on the machine's own byte order. Four bytes
// must exist from offset on; nothing here checks that.
std::uint32_t littleEndianAt (const juce::MemoryBlock& block, size_t offset)
{
    const auto* bytes = static_cast<const std::uint8_t*> (block.getData()) + offset;
    return (std::uint32_t) bytes[0] | (std::uint32_t) bytes[1] << 8 | (std::uint32_t) bytes[2] << 16
           | (std::uint32_t) bytes[3] << 24;
}

// The 9 is 4 bytes of magic, 4 of length and the closing zero byte, so a block of 109 bytes holds
// 100 bytes of text. The block must have at least 9 bytes.
juce::String xmlTextOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

// Null when the text does not parse.
std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& block) { return juce::parseXML (xmlTextOf (block)); }

TEST (SavedState, ByteLayoutOfANewInstance)
{
    Tinrack5Processor processor;
    const auto block = stateOf (processor);

    ASSERT_GT (block.getSize(), 9u);
    // The low byte comes first: 0x56, 0x43, 0x32, 0x21 are the characters V, C, 2 and !.
    EXPECT_EQ (littleEndianAt (block, 0), 0x21324356u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()), 4), "VC2!");
    EXPECT_EQ (littleEndianAt (block, 4), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto text = xmlTextOf (block);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.containsChar (0));

    const auto xml = xmlOf (block);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("STATE"));
    EXPECT_EQ (xml->getStringAttribute ("autoMatchDb"), "0.0");
    // The loop below finds a child for each table row but would not notice a surplus one; the
    // count does.
    EXPECT_EQ (xml->getNumChildElements(), 33);

    for (const auto& row : parameterTable)
    {
        const auto* child = xml->getChildByAttribute ("id", row.id);
        ASSERT_NE (child, nullptr) << row.id;
        EXPECT_TRUE (child->hasTagName ("PARAM"));
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), valueOf (processor, row.id)) << row.id;
    }
}

TEST (SavedState, RoundTripRestoresEveryValueAndTheMakeUpLevel)
{
    Tinrack5Processor source;
    setValue (source, "input", -3.5f);
    setValue (source, "drive_stage", 2.0f);
    setValue (source, "lpf", 8000.0f);
    setValue (source, "comp_in", 1.0f);
    setValue (source, "order", 77.0f);
    // With no PARAM children this brings in the level alone, and the values set above stay.
    restore (source, stateBlock ("<STATE autoMatchDb=\"4.5\"/>"));

    const auto saved = stateOf (source);
    EXPECT_EQ (xmlOf (saved)->getDoubleAttribute ("autoMatchDb"), 4.5) << "restored level kept before any audio";

    Tinrack5Processor target;
    restore (target, saved);

    for (const auto& row : parameterTable)
        EXPECT_FLOAT_EQ (valueOf (target, row.id), valueOf (source, row.id)) << row.id;

    EXPECT_EQ (target.savedAutoMatchDb(), 4.5f);
    // Compares whole blocks, so the order of the children and the way numbers are written must
    // also survive the round trip.
    EXPECT_EQ (stateOf (target), saved);
}

TEST (SavedState, MissingParamChildrenKeepTheirValuesAndUnknownOnesSurvive)
{
    Tinrack5Processor processor;
    setValue (processor, "input", 5.0f);
    setValue (processor, "gate_in", 1.0f);

    restore (processor, stateBlock ("<STATE><PARAM id=\"comp_ratio\" value=\"8\"/>"
                                    "<PARAM id=\"future_knob\" value=\"0.25\"/></STATE>"));

    EXPECT_FLOAT_EQ (valueOf (processor, "comp_ratio"), 8.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "input"), 5.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "gate_in"), 1.0f);
    EXPECT_EQ (processor.savedAutoMatchDb(), 0.0f) << "a state without autoMatchDb leaves the level alone";

    const auto xml = xmlOf (stateOf (processor));
    ASSERT_NE (xml->getChildByAttribute ("id", "input"), nullptr);
    EXPECT_FLOAT_EQ ((float) xml->getChildByAttribute ("id", "input")->getDoubleAttribute ("value"), 5.0f);
    ASSERT_NE (xml->getChildByAttribute ("id", "future_knob"), nullptr);
    // Compared as text, because an id the processor does not know must come back as it was
    // written.
    EXPECT_EQ (xml->getChildByAttribute ("id", "future_knob")->getStringAttribute ("value"), "0.25");
}

TEST (SavedState, APendingLevelIsSavedAndALaterRestoreReplacesIt)
{
    Tinrack5Processor processor;
    restore (processor, stateBlock ("<STATE autoMatchDb=\"2\"/>"));
    restore (processor, stateBlock ("<STATE autoMatchDb=\"-7.25\"/>"));
    EXPECT_EQ (processor.savedAutoMatchDb(), -7.25f);

    // An attribute that is present counts even if it is no number: -7.25 becomes 0, whereas a
    // missing attribute leaves the level alone.
    restore (processor, stateBlock ("<STATE autoMatchDb=\"abc\"/>"));
    EXPECT_EQ (processor.savedAutoMatchDb(), 0.0f) << "non-numeric text reads as 0";
}

TEST (SavedState, DamagedBlocksChangeNothing)
{
    Tinrack5Processor reference;
    setValue (reference, "input", 7.0f);
    setValue (reference, "order", 33.0f);
    const auto valid = stateOf (reference);

    const auto withLength = [&valid] (std::uint32_t length)
    {
        auto block = valid;
        auto* bytes = static_cast<std::uint8_t*> (block.getData());

        // Low byte first, as littleEndianAt reads it: 0x80000000 is stored as 00 00 00 80, which
        // is negative when taken as a signed 32-bit number.
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = (std::uint8_t) (length >> (8 * i));

        return block;
    };

    auto wrongMagic = valid;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // A block cut short keeps its length field, which then points beyond the data.
    const juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);

    // The last two cases carry an input of -3, and the OTHER root a level of 5, so anything
    // applied before the block is turned down shows up against the 7 and 3 set beforehand.
    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] = {
        { "shorter than 9 bytes", juce::MemoryBlock (valid.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "length 0", withLength (0) },
        { "length 2^31", withLength (0x80000000u) },
        { "length beyond the data", truncated },
        { "not XML", stateBlock ("this is not xml at all") },
        { "root not STATE", stateBlock ("<OTHER autoMatchDb=\"5\"><PARAM id=\"input\" value=\"-3\"/></OTHER>") },
        { "text between elements", stateBlock ("<STATE><PARAM id=\"input\" value=\"-3\"/>stray text</STATE>") },
    };

    for (const auto& c : cases)
    {
        // A new processor for each case, so one case cannot hide or cause a failure in the next.
        Tinrack5Processor processor;
        restore (processor, valid);
        restore (processor, stateBlock ("<STATE autoMatchDb=\"3\"/>"));
        const auto before = stateOf (processor);

        restore (processor, c.block);

        EXPECT_EQ (stateOf (processor), before) << c.what;
        // These two fixed values also prove that the valid restores took effect, which comparing
        // before with after cannot.
        EXPECT_FLOAT_EQ (valueOf (processor, "input"), 7.0f) << c.what;
        EXPECT_EQ (processor.savedAutoMatchDb(), 3.0f) << c.what;
    }
}
} // namespace
} // namespace tinrack
