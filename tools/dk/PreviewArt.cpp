/*
 * Draws a panel, a knob, a backdrop and a bezel in code, encodes them as PNGs and serves them from
 * memory by name. addStandInArt fills a MemoryTable at three scales, and source() then hands out
 * the list of names with a plain lookup function. That function gets no object, so it finds its
 * table through servedTable, which the constructor sets and the destructor clears. Fill the table
 * before calling source(), and keep it alive while the source is in use.
 */
#include "PreviewArt.h"

#include "dk/Palette.h"

namespace preview
{
namespace
{
using namespace dk::Palette;

MemoryTable* servedTable = nullptr;

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.setGradientFill (
        { cream, centre.translated (-radius, -radius), line, centre.translated (radius, radius), false });
    g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));
    g.setColour (ink);
    // The slot runs slightly uphill: at radius 5 it goes from (-3.5, 1.5) to (3.5, -1.5) around
    // the centre.
    g.drawLine (
        { centre.translated (-0.7f * radius, 0.3f * radius), centre.translated (0.7f * radius, -0.3f * radius) },
        0.25f * radius);
}

// A dark plate with a rust header band and four screws, at one design pixel
// per `scale` image pixels.
juce::Image panelPicture (int scale)
{
    const auto s = (float) scale;
    juce::Image image (juce::Image::ARGB, designWidth * scale, designHeight * scale, true);
    juce::Graphics g (image);

    g.setGradientFill ({ slate.brighter (0.15f), 0.0f, 0.0f, ink, 0.0f, (float) image.getHeight(), false });
    g.fillAll();
    g.setColour (rust);
    g.fillRect (0.0f, 0.0f, (float) image.getWidth(), 34.0f * s);
    g.setColour (line);
    g.drawRect (image.getBounds().toFloat(), 2.0f * s);

    // The screws sit 14 design pixels from the sides (480 - 14 = 466), the upper pair at half the
    // height of the 34 pixel header band.
    for (const auto& [x, y] : { std::pair { 14.0f, 17.0f }, { 466.0f, 17.0f }, { 14.0f, 286.0f }, { 466.0f, 286.0f } })
        drawScrew (g, { x * s, y * s }, 5.0f * s);

    g.setColour (cream);
    g.setFont (juce::Font (20.0f * s, juce::Font::bold));
    g.drawText ("DK PREVIEW", juce::Rectangle<float> (30.0f * s, 0.0f, 300.0f * s, 34.0f * s),
                juce::Justification::centredLeft);
    return image;
}

// A round knurled cap, its pointer at twelve o'clock.
juce::Image knobPicture (int scale)
{
    const auto side = 80 * scale;
    const auto centre = juce::Point<float> ((float) side / 2.0f, (float) side / 2.0f);
    // The margin leaves room for the shadow: at scale 1 the radius is 36.8, and the shadow, 2.4
    // lower, ends at 40 + 2.4 + 36.8 = 79.2 of 80 pixels.
    const auto radius = 0.46f * (float) side;
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);

    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius)
                       .withCentre (centre.translated (0.0f, 0.03f * (float) side)));

    for (auto tooth = 0; tooth < 36; ++tooth)
    {
        juce::Path ridge;
        // Each ridge is built around the origin, so the rotation turns it about the knob's centre
        // before it is moved there. The 36 ridges stand 10 degrees apart in alternating colours.
        // At scale 1 they reach inwards to 27.2, and the cap of radius 28.7 covers their inner
        // ends, so it must be drawn after them.
        ridge.addRectangle (-0.02f * (float) side, -radius, 0.04f * (float) side, 0.12f * (float) side);
        g.setColour (tooth % 2 == 0 ? line : slate);
        g.fillPath (ridge, juce::AffineTransform::rotation (juce::MathConstants<float>::twoPi * (float) tooth / 36.0f)
                               .translated (centre));
    }

    const auto cap = 0.78f * radius;
    g.setGradientFill (
        { cream.darker (0.1f), centre.translated (-cap, -cap), line, centre.translated (cap, cap), false });
    g.fillEllipse (juce::Rectangle<float> (2.0f * cap, 2.0f * cap).withCentre (centre));
    g.setColour (accent);
    g.fillRoundedRectangle (juce::Rectangle<float> (0.06f * (float) side, 0.3f * (float) side)
                                .withCentre (centre.translated (0.0f, -0.55f * cap)),
                            0.03f * (float) side);
    return image;
}

// One faint dot in the top left corner of a dark square; laid side by side, the tiles give a grid
// of dots 16 design pixels apart.
juce::Image backdropPicture (int scale)
{
    const auto side = 16 * scale;
    juce::Image image (juce::Image::ARGB, side, side, true);
    juce::Graphics g (image);
    g.fillAll (slate.darker (0.5f));
    g.setColour (line.withAlpha (0.6f));
    g.fillEllipse (0.0f, 0.0f, 3.0f * (float) scale, 3.0f * (float) scale);
    return image;
}

juce::Image bezelPicture (int scale)
{
    juce::Image image (juce::Image::ARGB, 60 * scale, 22 * scale, true);
    juce::Graphics g (image);
    g.setColour (ink.darker (0.6f));
    g.fillRoundedRectangle (image.getBounds().toFloat(), 4.0f * (float) scale);
    g.setColour (amber.withAlpha (0.5f));
    // A stroke is centred on its outline, so the rectangle is drawn one design pixel inside the
    // edge to keep the full line width in the image.
    g.drawRoundedRectangle (image.getBounds().toFloat().reduced ((float) scale), 4.0f * (float) scale, (float) scale);
    return image;
}

// Places are x, y, width and height on the 480 by 300 canvas. The knob names must match
// preview::knobRects. The preview's two buttons have no entry here, so they take the places given
// in its code.
const char* const standInLayout = R"({
    "layout": {
        "content": [0, 0, 480, 300],
        "logo": [424, 244, 44, 44],
        "knobA": [30, 70, 90, 90],
        "knobB": [140, 70, 90, 90],
        "knobC": [250, 70, 90, 90],
        "knobD": [360, 70, 90, 90],
        "value": [160, 200, 110, 34]
    }
})";
} // namespace

MemoryTable::MemoryTable() { servedTable = this; }

MemoryTable::~MemoryTable() { servedTable = nullptr; }

void MemoryTable::add (const std::string& name, juce::MemoryBlock bytes)
{
    resources.emplace_back (name, std::move (bytes));
}

void MemoryTable::addPng (const std::string& stem, int scale, const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    add (stem + std::to_string (scale) + "x_png", out.getMemoryBlock());
}

// The names point into the strings held by resources, and the list is rebuilt on each call. A
// later add() can move those strings, so call source() again after adding.
dk::ArtSource MemoryTable::source()
{
    names.clear();

    for (const auto& resource : resources)
        names.push_back (resource.first.c_str());

    return { names.data(), (int) names.size(), &MemoryTable::lookup };
}

// Returns the table's own bytes without copying them, and they have no terminating zero, so
// callers must go by size. An unknown name gives null and a size of 0; of two equal names the
// first added wins.
const char* MemoryTable::lookup (const char* name, int& size)
{
    size = 0;

    if (servedTable == nullptr)
        return nullptr;

    for (const auto& [resourceName, bytes] : servedTable->resources)
    {
        if (resourceName == name)
        {
            size = (int) bytes.getSize();
            return static_cast<const char*> (bytes.getData());
        }
    }

    return nullptr;
}

void addStandInArt (MemoryTable& table)
{
    for (auto scale = 1; scale <= 3; ++scale)
    {
        table.addPng ("panel", scale, panelPicture (scale));
        table.addPng ("knob", scale, knobPicture (scale));
        table.addPng ("backdrop", scale, backdropPicture (scale));
        table.addPng ("bezel", scale, bezelPicture (scale));
    }

    table.add ("art_json", juce::MemoryBlock (standInLayout, std::strlen (standInLayout)));
}
} // namespace preview
