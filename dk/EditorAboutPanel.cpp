/*
 * Fills the panel's labels and buttons from the product identity and stacks them in one centred
 * column. The close button only hides the panel, so its owner can show the same object again.
 */
#include "EditorAboutPanel.h"

#include "ArtText.h"
#include "Palette.h"

namespace dk
{
namespace
{
void setUpLabel (juce::Label& label, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::centred);
}
} // namespace

EditorBase::AboutPanel::AboutPanel (const ProductIdentity& identity)
{
    setLookAndFeel (&lookAndFeel);
    // Opaque components must cover their whole area, which the fill in paint does.
    setOpaque (true);

    setUpLabel (title, identity.name, boldFont (26.0f), Palette::cream);
    setUpLabel (version, "Version " + identity.version, plainFont (13.0f), Palette::dim);
    setUpLabel (tagline, "Free, from " + identity.maker + ".", plainFont (14.0f), Palette::dim);

    for (auto* label : { &title, &version, &tagline })
        addAndMakeVisible (*label);

    link.setButtonText (identity.website);
    link.setTitle ("Open " + identity.website);
    // The handler holds its own copy of the address, so it does not depend on the identity passed
    // in still being there.
    link.onClick = [website = identity.website] { juce::URL (website).launchInDefaultBrowser(); };

    close.setButtonText ("Close");
    close.onClick = [this] { setVisible (false); };

    addAndMakeVisible (link);
    addAndMakeVisible (close);
}

// The look and feel is a member and is destroyed before the component base, so it is detached
// first.
EditorBase::AboutPanel::~AboutPanel() { setLookAndFeel (nullptr); }

void EditorBase::AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (Palette::ink);
    g.setColour (Palette::rust);
    g.fillRect (0, 0, getWidth(), juce::jmin (3, getHeight()));
}

void EditorBase::AboutPanel::resized()
{
    // At most 300 wide, with at least 12 free on each side: a panel 280 wide gets a column of 256
    // at x 12.
    const auto column = juce::jmin (getWidth() - 24, 300);
    const auto x = (getWidth() - column) / 2;
    // 166 is the height of the stack, from the title's top to the end of the close button (138 +
    // 28). A panel 400 high starts it at 117.
    const auto top = (getHeight() - 166) / 2;

    title.setBounds (x, top, column, 38);
    version.setBounds (x, top + 38, column, 28);
    tagline.setBounds (x, top + 66, column, 28);
    link.setBounds (x, top + 106, column, 28);
    close.setBounds (x, top + 138, column, 28);
}

} // namespace dk
