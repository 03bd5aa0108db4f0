/*
 * Holds a plug-in editor's design, drawn at a fixed design size, in a window of varying size.
 * fittedBounds places the design in the window and scale derives the zoom from it; rectFor turns
 * design coordinates into window coordinates with both. resized updates the skin's zoom, then
 * places the about panel, the badge and the content. paint draws the art layers, or a plain title
 * bar when the skin has no panel. The construction leaves the size unset, so setInitialSize has to
 * follow.
 */
#include "EditorBase.h"

#include "ArtText.h"
#include "CommonArt.h"
#include "ControlParameter.h"
#include "EditorAboutPanel.h"
#include "EditorFit.h"
#include "Palette.h"

namespace dk
{
namespace
{
// The usable areas of the main display and of the display under the pointer.
std::vector<juce::Rectangle<int>> usableDisplayAreas()
{
    // The list is empty without a display, and holds one area twice when the pointer is on the
    // main display.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    std::vector<juce::Rectangle<int>> areas;

    if (const auto* main = displays.getPrimaryDisplay())
        areas.push_back (main->userArea);

    if (const auto* pointer = displays.getDisplayForPoint (juce::Desktop::getMousePosition()))
        areas.push_back (pointer->userArea);

    return areas;
}
} // namespace

EditorBase::EditorBase (juce::AudioProcessor& processorToEdit, const ArtSource& productArt,
                        const ProductIdentity& product, int width, int height)
    : EditorBase (processorToEdit, commonArt(), productArt, product, width, height)
{
}

// The editor holds the cache as well as the skin, because the store the skin is built from belongs
// to the cache.
EditorBase::EditorBase (juce::AudioProcessor& processorToEdit, const ArtSource& common, const ArtSource& productArt,
                        const ProductIdentity& product, int width, int height)
    : juce::AudioProcessorEditor (processorToEdit)
    , cache (ArtStoreCache::sharedCache())
    , skin (cache->storeFor (common, productArt))
    , badge (product.maker)
    , designWidth (width)
    , designHeight (height)
    , identity (product)
{
    lookAndFeel.skin = &skin;
    setLookAndFeel (&lookAndFeel);

    badge.skin = &skin;
    badge.setTitle (identity.maker);
    badge.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    badge.onClick = [this] { showAboutPanel(); };
    // Added hidden; resized shows it once it knows that the skin has a logo.
    addChildComponent (badge);

    setOpaque (true);
}

// Detaches the look and feel before this class's members are destroyed, as the component base
// outlives them.
EditorBase::~EditorBase() { setLookAndFeel (nullptr); }

void EditorBase::setInitialSize() { setInitialSize (usableDisplayAreas()); }

void EditorBase::setInitialSize (const std::vector<juce::Rectangle<int>>& usableAreas)
{
    setResizable (true, true);
    // The smallest size is 0.6 of the design: 800 by 500 may shrink to 480 by 300.
    setResizeLimits (roundHalfEven (0.6 * designWidth), roundHalfEven (0.6 * designHeight), 6000, 6000);

    const auto firstScale = firstSizeScale (designWidth, designHeight, usableAreas);
    // A change of size runs resized and through it layoutContent, so whatever that lays out must
    // exist before this call.
    setSize (roundHalfEven (designWidth * firstScale), roundHalfEven (designHeight * firstScale));
}

juce::Rectangle<int> EditorBase::fittedBounds() const
{
    return fitDesign (getLocalBounds(), designWidth, designHeight);
}

float EditorBase::scale() const
{
    // The guard avoids dividing by zero. A design 800 wide fitted to 1200 gives 1.5.
    return designWidth < 1 ? 1.0f : (float) fittedBounds().getWidth() / (float) designWidth;
}

juce::Rectangle<int> EditorBase::rectFor (const juce::String& name, juce::Rectangle<float> fallback) const
{
    const auto design = skin.rect (name, fallback);
    const auto fitted = fittedBounds();
    const auto s = scale();

    // Offsets are rounded before the fitted origin is added, so moving the origin shifts each
    // rectangle by the same whole pixels without changing its size.
    return { fitted.getX() + roundHalfEven (design.getX() * s), fitted.getY() + roundHalfEven (design.getY() * s),
             roundHalfEven (design.getWidth() * s), roundHalfEven (design.getHeight() * s) };
}

juce::Rectangle<int> EditorBase::contentBounds() const
{
    // The fallback leaves 30 at the top and 12 on the other sides: a design of 800 by 500 gives
    // 776 by 458 at (12, 30).
    if (skin.panel != nullptr || skin.hasRect ("content"))
        return rectFor ("content", { 12.0f, 30.0f, (float) designWidth - 24.0f, (float) designHeight - 42.0f });

    // Below the title bar of an editor without art.
    const auto fitted = fittedBounds();
    const auto s = scale();
    const auto title = roundHalfEven (30.0 * s);
    const auto margin = roundHalfEven (12.0 * s);

    // At scale 1, a design of 800 by 500 gives 776 by 446 at (12, 42). The clamps keep a tiny
    // window from producing negative sizes.
    return { fitted.getX() + margin, fitted.getY() + title + margin, juce::jmax (0, fitted.getWidth() - 2 * margin),
             juce::jmax (0, juce::jmax (0, fitted.getHeight() - title) - 2 * margin) };
}

juce::Rectangle<int> EditorBase::logoBounds() const
{
    // The layout's logo place counts only together with a panel; without one the badge goes into
    // the title bar that paint draws.
    if (skin.panel != nullptr && skin.hasRect ("logo"))
        return rectFor ("logo", {});

    // At the right end of the title bar.
    const auto fitted = fittedBounds();
    const auto s = scale();
    const auto side = roundHalfEven (24.0 * s);

    // The 36 is the badge's side of 24 plus the margin of 12, and 3 above and below centre it in
    // the bar's height of 30.
    return { fitted.getX() + roundHalfEven (s * (designWidth - 36)), fitted.getY() + roundHalfEven (3.0 * s), side,
             side };
}

void EditorBase::layoutContent (juce::Rectangle<int>) {}

void EditorBase::paint (juce::Graphics& g)
{
    // The editor is opaque, so this fill covers whatever the art leaves free, such as the margins
    // around the design.
    g.fillAll (Palette::ink);

    if (skin.panel == nullptr)
    {
        paintTitleBar (g);
        return;
    }

    const auto displayScale = skin.scaleFor (g);
    paintBackdrop (g, displayScale);

    const auto fitted = fittedBounds().toFloat();

    if (fitted.isEmpty())
        return;

    // The order is the stacking: backdrop, panel, then lettering on top.
    skin.panel->draw (g, fitted, displayScale);

    if (skin.lettering != nullptr)
        skin.lettering->draw (g, fitted, displayScale);
}

void EditorBase::paintBackdrop (juce::Graphics& g, float displayScale)
{
    auto* backdrop = skin.find ("backdrop");
    const auto tile = backdrop != nullptr ? backdrop->image (displayScale) : juce::Image();

    if (! tile.isValid())
        return;

    g.setTiledImageFill (tile, 0, 0, 1.0f);
    g.fillAll();

    // Darken the margins toward the window's corners, never the design itself.
    const auto local = getLocalBounds().toFloat();
    // Both reaches are half diagonals, the distance from centre to corner. A window of 1000 by 500
    // around a design of 800 by 500 has 559 and 472.
    const auto reach = local.getTopLeft().getDistanceFrom (local.getBottomRight()) / 2.0f;
    const auto fitted = fittedBounds().toFloat();
    const auto designReach = fitted.getTopLeft().getDistanceFrom (fitted.getBottomRight()) / 2.0f;

    // With a design that reaches within about 2 per cent of the corners there is no margin worth
    // shading.
    if (designReach * 1.02f >= reach)
        return;

    const auto centre = local.getCentre();
    juce::ColourGradient vignette (juce::Colours::transparentBlack, centre, juce::Colour (0x4D000000),
                                   centre.translated (reach, 0.0f), true);
    // Keeps the gradient clear out to the design's corners, at 0.84 in the example above, and
    // darkens from there. The limits hold the stop strictly between the two end colours, even for
    // an empty design.
    vignette.addColour (juce::jlimit (0.001, 0.999, (double) (designReach / reach)), juce::Colours::transparentBlack);
    g.setGradientFill (vignette);
    g.fillAll();
}

void EditorBase::paintTitleBar (juce::Graphics& g)
{
    const auto s = scale();
    const auto fitted = fittedBounds();
    const auto titleHeight = juce::jlimit (0, fitted.getHeight(), roundHalfEven (30.0 * s));
    const auto margin = roundHalfEven (12.0 * s);
    auto x = fitted.getX() + margin;
    auto width = juce::jmax (0, fitted.getWidth() - 2 * margin);

    g.setColour (Palette::cream);
    g.setFont (boldFont (16.0f * s));
    g.drawText (identity.name, x, fitted.getY(), width, titleHeight, juce::Justification::centredLeft, true);

    if (badge.isVisible())
    {
        // Ends the version text 6 design units before the badge. Pulling x back to that edge when
        // the badge lies further left keeps the width from going negative. For a design 800 wide
        // at scale 1 the badge starts at 764, so the text ends at 758 and has a width of 746.
        const auto right = badge.getX() - roundHalfEven (6.0 * s);
        x = juce::jmin (x, right);
        width = right - x;
    }

    g.setColour (Palette::dim);
    g.setFont (plainFont (12.0f * s));
    g.drawText ("v" + identity.version, x, fitted.getY(), width, titleHeight, juce::Justification::centredRight, true);

    g.setColour (Palette::line);
    // Uses the narrowed span, so the line stops short of a visible badge as well.
    g.drawHorizontalLine (fitted.getY() + titleHeight, (float) x, (float) (x + width));
}

void EditorBase::resized()
{
    // Comes first, so that the layout below already works with the new zoom.
    skin.zoom = scale();

    // Follows the window even while hidden, since the panel is kept after closing.
    if (aboutPanel != nullptr)
        aboutPanel->setBounds (getLocalBounds());

    const auto hasLogo = skin.find ("logo") != nullptr;
    badge.setVisible (hasLogo);

    if (hasLogo)
        badge.setBounds (logoBounds());

    layoutContent (contentBounds());
}

int EditorBase::getControlParameterIndex (juce::Component& control)
{
    // Only AAX hosts ask which parameter a control surface should follow.
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_AAX)
        return -1;

    // The property may sit on a parent of the part under the mouse, so the search climbs and takes
    // the nearest one. It stops before the editor itself.
    for (auto* component = &control; component != nullptr && component != this;
         component = component->getParentComponent())
    {
        const auto& componentProperties = component->getProperties();

        if (componentProperties.contains (controlParameterIndexProperty()))
            return (int) componentProperties[controlParameterIndexProperty()];
    }

    return -1;
}

void EditorBase::showAboutPanel()
{
    // Built at the first opening and reused later. It is added hidden, so that it has its bounds
    // before it appears.
    if (aboutPanel == nullptr)
    {
        aboutPanel = std::make_unique<AboutPanel> (identity);
        addChildComponent (*aboutPanel);
    }

    aboutPanel->setBounds (getLocalBounds());
    aboutPanel->setVisible (true);
    // Raises the panel over its siblings, including controls added after it, and lets it take the
    // keyboard focus.
    aboutPanel->toFront (true);
}

} // namespace dk
