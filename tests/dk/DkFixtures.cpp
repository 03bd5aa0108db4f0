/*
 * Supplies the other tests with in-memory resource tables, simple pictures, a two-parameter
 * processor and image comparison. A FixtureTable copies names and bytes into parallel vectors, and
 * source() exposes them as the names, count and lookup function that dk::ArtSource takes. That
 * function is static and gets no table to work on, so living tables register themselves in a
 * shared list which it searches. Add the resources first and call source() afterwards, and keep
 * the table alive for as long as its source is in use.
 */
#include "DkFixtures.h"

#include "dk/CommonArt.h"

#include <algorithm>

namespace
{
std::vector<FixtureTable*>& livingTables()
{
    // A function-local static is built on first use, so it exists before the first table's
    // constructor adds itself.
    static std::vector<FixtureTable*> tables;
    return tables;
}

juce::AudioProcessorValueTreeState::ParameterLayout fixtureLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Defaults matter to the knob tests: 0 dB lies halfway through -24 to 24, so gain starts at a
    // normalised 0.5, and mix starts at 1.0.
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "gain", 1 }, "Gain", juce::NormalisableRange<float> (-24.0f, 24.0f), 0.0f,
        juce::AudioParameterFloatAttributes().withStringFromValueFunction (
            [] (float value, int) { return juce::String (value, 1) + " dB"; })));
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix",
                                                             juce::NormalisableRange<float> (0.0f, 100.0f), 100.0f));
    return layout;
}
} // namespace

FixtureTable::FixtureTable() { livingTables().push_back (this); }

FixtureTable::~FixtureTable()
{
    auto& tables = livingTables();
    tables.erase (std::remove (tables.begin(), tables.end(), this), tables.end());
}

FixtureTable& FixtureTable::add (const std::string& name, const juce::MemoryBlock& bytes)
{
    // The two vectors must grow together, because lookup uses a name's position to find its block.
    names.push_back (name);
    blocks.push_back (bytes);
    return *this;
}

FixtureTable& FixtureTable::json (const std::string& name, const juce::String& text)
{
    return add (name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

FixtureTable& FixtureTable::png (const std::string& name, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    // Encodes a real PNG, so the code under test has to decode it as it would a shipped picture.
    juce::PNGImageFormat().writeImageToStream (image, out);
    return add (name, out.getMemoryBlock());
}

FixtureTable& FixtureTable::common (const std::string& name)
{
    int size = 0;
    const auto* bytes = dk::commonArt().getNamedResource (name.c_str(), size);
    return add (name, juce::MemoryBlock (bytes, (size_t) size));
}

dk::ArtSource FixtureTable::source()
{
    // Rebuilt on each call, because adding a name can move the strings and leave earlier c_str()
    // pointers dangling. For the same reason a source obtained before a later add() must not be
    // used.
    pointers.clear();

    for (const auto& name : names)
        pointers.push_back (name.c_str());

    return { pointers.data(), (int) pointers.size(), &FixtureTable::lookup };
}

const char* FixtureTable::lookup (const char* name, int& size)
{
    const auto& tables = livingTables();

    // Walks backwards so that the newest table wins when two living tables share a name. Within
    // one table the first entry of that name wins.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table)
    {
        const auto& tableNames = (*table)->names;
        const auto found = std::find (tableNames.begin(), tableNames.end(), name);

        if (found != tableNames.end())
        {
            const auto& block = (*table)->blocks[(size_t) (found - tableNames.begin())];
            size = (int) block.getSize();
            return static_cast<const char*> (block.getData());
        }
    }

    size = 0;
    return nullptr;
}

juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

juce::Image stripImage (int cellWidth, int height, const std::vector<juce::Colour>& cells)
{
    juce::Image image (juce::Image::ARGB, cellWidth * (int) cells.size(), height, true);

    // Cells are laid left to right: with a cell width of 10, cell 2 covers x from 20 to 29.
    for (size_t cell = 0; cell < cells.size(); ++cell)
        image.clear ({ cellWidth * (int) cell, 0, cellWidth, height }, cells[cell]);

    return image;
}

juce::Colour cellColour (int index)
{
    // Red rises and green falls by 3 per cell, while blue alternates between 40 and 200 so that
    // neighbours differ clearly. Cell 10 gives (30, 225, 40) and cell 11 gives (33, 222, 200).
    // Indices from 0 to 85 fit the byte range; 86 would wrap.
    return juce::Colour ((juce::uint8) (index * 3), (juce::uint8) (255 - index * 3),
                         (juce::uint8) (index % 2 == 0 ? 40 : 200));
}

FixtureProcessor::FixtureProcessor()
    : dk::StandInProcessor ("Fixture", fixtureLayout())
{
}

juce::Image snapshotOf (juce::Component& component)
{
    // The component needs its size before this call, since the image takes its width and height
    // from it.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

bool closeColours (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The channels are bytes that C++ promotes to int before subtracting, so a difference may be
    // negative and std::abs is valid. The limit is inclusive, and alpha counts like the colours.
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance
           && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}
