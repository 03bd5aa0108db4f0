// Renders editors of the dk library into PNGs for a person to look at: the
// look without art (title bar, vector knobs), the look with art (panel,
// backdrop, turned knob pictures, bezel) at 1x and 2x, the about panel, and
// the bare editor base on the plug-in's own embedded art.
//
//   tinrack5-dk-preview <folder>
#include "PreviewArt.h"

#include "dk/EditorBase.h"
#include "dk/Knob.h"
#include "processing/Tinrack5Processor.h"

#include "TinrackArt.h"

#include <iostream>

namespace
{
// An editor of the library with four knobs, a value window and two buttons.
class PreviewEditor : public dk::EditorBase
{
public:
    PreviewEditor (tinrack::Tinrack5Processor& processor, const dk::ArtSource& source)
        : dk::EditorBase (processor, source, preview::designWidth, preview::designHeight)
    {
        // The position in this list also selects the place in preview::knobRects, which has four
        // names, so a fifth control needs a fifth name there.
        const std::pair<const char*, const char*> controls[] = { { "input", "Input" },
                                                                 { "drive", "Drive" },
                                                                 { "hpf", "High-pass" },
                                                                 { "comp_ratio", "Ratio" } };

        for (const auto& [id, name] : controls)
        {
            knobs.push_back (std::make_unique<dk::Knob> (processor.parameters, id, name));
            knobs.back()->setSkin (&skin, "knob");
            addAndMakeVisible (*knobs.back());
        }

        // The last knob, "comp_ratio", is drawn in its disabled state, and the bypass button below
        // in its switched-on state.
        knobs.back()->setEnabled (false);

        valueWindow.skin = &skin;
        valueWindow.setText ("-12.5 DB", {});
        addAndMakeVisible (valueWindow);

        bypass.setClickingTogglesState (true);
        bypass.setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (bypass);
        addAndMakeVisible (automatic);
    }

    // Finds the base class's logo badge by its type among the direct children; null if there is
    // none.
    dk::EditorBase::LogoBadge* badge() const
    {
        for (auto* child : getChildren())
            if (auto* found = dynamic_cast<dk::EditorBase::LogoBadge*> (child))
                return found;

        return nullptr;
    }

    void layoutContent (juce::Rectangle<int>) override
    {
        // Where the layout file has no place, a knob keeps room for its name
        // and value box.
        for (size_t index = 0; index < knobs.size(); ++index)
            knobs[index]->setBounds (
                rectFor (preview::knobRects[index], { 30.0f + 110.0f * (float) index, 50.0f, 90.0f, 126.0f }));

        valueWindow.setBounds (rectFor ("value", { 160.0f, 200.0f, 110.0f, 34.0f }));
        bypass.setBounds (rectFor ("bypass", { 30.0f, 250.0f, 100.0f, 28.0f }));
        automatic.setBounds (rectFor ("auto", { 300.0f, 250.0f, 100.0f, 28.0f }));
    }

private:
    std::vector<std::unique_ptr<dk::Knob>> knobs;
    dk::ValueWindow valueWindow { "Preview" };
    juce::TextButton bypass { "Bypass" };
    juce::ToggleButton automatic { "Auto" };
};

// The library's editor alone, on the product's design canvas.
class BareEditor : public dk::EditorBase
{
public:
    BareEditor (tinrack::Tinrack5Processor& processor, const dk::ArtSource& source)
        : dk::EditorBase (processor, source, 634, 840)
    {
    }
};

// Takes the value in the parameter's own units and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. An unknown id is skipped silently.
void setParameter (tinrack::Tinrack5Processor& processor, const char* id, float value)
{
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Paints the component into an image without a window. The transform enlarges the drawing itself,
// so at scale 2 an editor of 640 by 340 is drawn afresh into 1280 by 680 pixels instead of being
// stretched afterwards.
juce::Image render (juce::Component& component, float scale)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

bool write (const juce::File& file, const juce::Image& image)
{
    // Without this the new PNG would be appended to the old file's bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out))
    {
        std::cout << file.getFullPathName() << "\n";
        return true;
    }

    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }

    // JUCE's GUI parts need this before the processor and editors are made. As the first of them
    // declared, it is also the last destroyed.
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    // Shared by all the editors below, and declared outside their blocks so that it outlives them.
    tinrack::Tinrack5Processor processor;
    setParameter (processor, "input", 0.0f);
    setParameter (processor, "drive", 4.0f);
    setParameter (processor, "hpf", 120.0f);
    setParameter (processor, "comp_ratio", 4.0f);
    auto written = true;

    {
        // Each look has its own block. The table is declared before the editor, so the editor goes
        // first while the art it refers to still exists, and the table is gone before the next one
        // takes over as the served table.
        preview::MemoryTable table;
        preview::addCommonArt (table);
        PreviewEditor editor { processor, table.source() };
        editor.setSize (preview::designWidth, preview::designHeight);
        // The call stands to the left of &&, so a failed picture does not stop the later ones from
        // being written, yet still makes the exit code 1.
        written = write (folder.getChildFile ("vector-look.png"), render (editor, 1.0f)) && written;
    }

    {
        preview::MemoryTable table;
        preview::addStandInArt (table);
        PreviewEditor editor { processor, table.source() };
        // This window is wider than the canvas's 8:5 shape: at a height of 340 a panel of that
        // shape is 544 wide, which leaves 96 pixels beside it.
        editor.setSize (640, 340);
        written = write (folder.getChildFile ("art-look.png"), render (editor, 1.0f)) && written;
        written = write (folder.getChildFile ("art-look@2x.png"), render (editor, 2.0f)) && written;

        // Runs the badge's click handler directly, with no mouse event. It acts on the same
        // editor, so the two plain art pictures must be written before it.
        if (auto* badge = editor.badge())
            badge->onClick();

        written = write (folder.getChildFile ("about.png"), render (editor, 1.0f)) && written;
    }

    {
        const dk::ArtSource embedded { TinrackArt::namedResourceList, TinrackArt::namedResourceListSize,
                                       TinrackArt::getNamedResource };
        BareEditor editor { processor, embedded };
        // The same size as the canvas given to BareEditor.
        editor.setSize (634, 840);
        written = write (folder.getChildFile ("product-base.png"), render (editor, 1.0f)) && written;
    }

    return written ? 0 : 1;
}
