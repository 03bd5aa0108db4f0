// The logo machines on the plates: started by a click, drawn by the plate.

#include "SectionPlate.h"
#include "Tinrack5Editor.h"

namespace tinrack
{
namespace
{
// One sine period spans the body, so 48 strips put a break every 7.5 degrees of the wave.
constexpr int viceStrips = 48;

juce::Point<float> pointOf (juce::Rectangle<float> entry) { return entry.getPosition(); }
} // namespace

// Builds the repaint area while setting up: the union of the layers' non-empty rectangles, widened
// by 6 px on each side. Layers at (10, 10, 20, 20) and (40, 15, 10, 30) unite to (10, 10, 40, 35)
// and give (4, 4, 52, 47).
void SectionPlate::setLogo (LogoKind kind, const juce::String& hitLayer, const juce::StringArray& layers)
{
    logoKind = kind;
    logoHit = editor.faceRect (hitLayer);
    logoLayers = layers;
    logoArea = {};

    for (const auto& layer : layers)
        if (const auto r = editor.faceRect (layer); ! r.isEmpty())
            logoArea = logoArea.isEmpty() ? r : logoArea.getUnion (r);

    logoArea = { logoArea.getX() - 6.0f, logoArea.getY() - 6.0f, juce::jmax (logoArea.getWidth() + 12.0f, 0.0f),
                 juce::jmax (logoArea.getHeight() + 12.0f, 0.0f) };

    // The figure travels beyond its own picture.
    if (kind == LogoKind::figure)
        logoArea = logoArea.getUnion (editor.faceRect ("logoTiltZone"));
}

// A click while the logo runs is ignored rather than restarting it. The hit rectangle goes through
// designToPlate, so it follows the plate to wherever it is shown.
void SectionPlate::mouseDown (const juce::MouseEvent& event)
{
    if (logoKind == LogoKind::none || isLogoRunning() || ! event.mods.isLeftButtonDown()
        || ! designToPlate (logoHit).contains (event.position))
        return;

    // Seconds on the editor's clock. advanceLogo subtracts this from its argument, so its caller
    // must pass time from the same clock.
    logoStart = editor.clockMs() / 1000.0;
    repaintLogo();
    editor.logoStarted();
}

void SectionPlate::repaintLogo() { repaint (designToPlate (logoArea).getSmallestIntegerContainer()); }

void SectionPlate::advanceLogo (double nowSeconds)
{
    if (! isLogoRunning())
        return;

    // repaint only queues the area, so painting happens after the check below and, on the last
    // call, finds logoStart already reset.
    repaintLogo();

    // The last repaint comes after the logo stopped: the plate shows its picture again.
    if (nowSeconds - logoStart > logoDuration (logoKind))
        logoStart = -1.0;
}

bool SectionPlate::hasLogoArt (const juce::String& layer) const { return editor.getSkin().find (layer) != nullptr; }

// The covers go down before the moving layers, so one layer's cover cannot hide its neighbour's
// moving part. With Base pictures this also runs while idle, showing the parts at rest.
void SectionPlate::drawLogo (juce::Graphics& g, float displayScale)
{
    if (logoKind == LogoKind::none)
        return;

    const auto running = isLogoRunning();
    const auto t = running ? (float) (editor.clockMs() / 1000.0 - logoStart) : 0.0f;
    const auto hasBase = std::any_of (logoLayers.begin(), logoLayers.end(),
                                      [this] (const juce::String& layer) { return hasLogoArt (layer + "Base"); });

    // Idle, the plate's own picture shows the logo.
    if (! running && ! hasBase)
        return;

    const auto opacity = logoKind == LogoKind::vice ? viceOpacity (t) : 1.0f;

    if (opacity <= 0.0f)
        return;

    // The vice's moving parts and their covers fade out together.
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    for (const auto& layer : logoLayers)
    {
        // The Base picture is used running or idle; without one, the Under picture serves only
        // while running. Idle with no Base gives an empty name, and nothing is drawn.
        const auto cover = hasLogoArt (layer + "Base") ? layer + "Base" : running ? layer + "Under" : juce::String();

        if (cover.isNotEmpty())
            if (auto* art = editor.getSkin().find (cover))
                art->draw (g, designToPlate (editor.faceRect (cover)), displayScale);
    }

    if (logoKind == LogoKind::figure)
    {
        if (running)
            drawFigure (g, t, displayScale);
    }
    else
    {
        const auto handlePivot = pointOf (editor.faceRect ("logoViceHandlePivot"));
        const auto viceCosine = std::cos (juce::degreesToRadians (viceAngle (t)));

        for (int i = 0; i < logoLayers.size(); ++i)
        {
            const auto& layer = logoLayers[i];

            // Must come before the draw calls below: they use the picture they look up straight
            // away and rely on it being there.
            if (! hasLogoArt (layer))
                continue;

            // Layer order carries meaning for the vice: 0 is the body, 1 the handle and 2 the
            // knob.
            if (logoKind == LogoKind::vice && i == 0)
            {
                drawViceBody (g, layer, viceAngle (t), displayScale);
                continue;
            }

            // With a Base picture, the part's layout position is not where it rests, and the Rest
            // entry gives the offset between the two. Without one the offset is zero.
            const auto rest =
                hasLogoArt (layer + "Base") ? pointOf (editor.faceRect (layer + "Rest")) : juce::Point<float>();
            // The pivot shifts by the same offset as the picture, because the motions below act
            // after that translation.
            const auto centre = pointOf (editor.faceRect (layer + "Pivot")) + rest;
            auto motion = juce::AffineTransform::translation (rest);

            if (running)
            {
                switch (logoKind)
                {
                    case LogoKind::lid:
                        motion = motion.followedBy (lidMotion (t, centre));
                        break;
                    case LogoKind::arm:
                        motion = motion.rotated (juce::degreesToRadians (armAngle (t)), centre.x, centre.y);
                        break;
                    case LogoKind::sieve:
                        motion = motion.followedBy (sieveMotion (t, centre));
                        break;
                    // At 60 degrees the cosine is 0.5: the handle shrinks to half height about its
                    // pivot, and a knob centred 10 px below the pivot moves by 10 * (0.5 - 1) = -5
                    // px, keeping its shape.
                    case LogoKind::vice:
                        // The handle turns about a horizontal axis: foreshortened by the
                        // cosine of its angle, and the knob on its end follows.
                        if (i == 1)
                            motion = motion.scaled (1.0f, viceCosine, centre.x, handlePivot.y);
                        else if (i == 2)
                            motion = motion.translated (0.0f, (centre.y - handlePivot.y) * (viceCosine - 1.0f));
                        break;
                    case LogoKind::figure:
                    case LogoKind::none:
                        break;
                }
            }

            drawLogoLayer (g, layer, motion, displayScale);
        }

        if (logoKind == LogoKind::lid && running)
            drawSpatter (g, t);
    }

    // Tests the same constant as the begin call, so the two stay paired; a return added between
    // them would leave the layer open.
    if (opacity < 1.0f)
        g.endTransparencyLayer();
}

void SectionPlate::drawLogoLayer (juce::Graphics& g, const juce::String& layer, const juce::AffineTransform& motion,
                                  float displayScale)
{
    // The motion acts in design space: from the plate's pixels into design
    // pixels, moved, and back.
    const auto toPlate = plateTransform();
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (toPlate.inverted().followedBy (motion).followedBy (toPlate));
    editor.getSkin().find (layer)->draw (g, designToPlate (editor.faceRect (layer)), displayScale);
}

void SectionPlate::drawViceBody (juce::Graphics& g, const juce::String& layer, float angle, float displayScale)
{
    // The body ripples by up to 0.6 px in one sine period across its width as
    // the handle tightens: drawn in vertical strips, each stretched between its
    // displaced edges.
    const auto body = editor.faceRect (layer);
    // Grows with the angle: 0.3 px at 20 degrees, 0.6 px from 40 degrees on, none at or below 0.
    const auto ripple = 0.6f * juce::jlimit (0.0f, 1.0f, angle / 40.0f);
    const auto toPlate = plateTransform();
    const auto displaced = [&] (float x)
    { return x + ripple * std::sin (juce::MathConstants<float>::twoPi * (x - body.getX()) / body.getWidth()); };

    for (int k = 0; k < viceStrips; ++k)
    {
        // Neighbouring strips work out their shared edge with the same formula, so both displace
        // it equally and no gap opens.
        const auto left = body.getX() + (float) k * body.getWidth() / (float) viceStrips;
        const auto right = body.getX() + (float) (k + 1) * body.getWidth() / (float) viceStrips;
        const auto l = displaced (left);
        const auto r = displaced (right);

        juce::Graphics::ScopedSaveState saved (g);
        const auto strip = juce::Rectangle<float> (juce::Point<float> (juce::jmin (l, r), body.getY()),
                                                   juce::Point<float> (juce::jmax (l, r), body.getBottom()))
                               .transformedBy (toPlate);
        // Set before the transform, so the clip is in plate pixels. Rounding outward lets
        // neighbours overlap by part of a pixel instead of leaving a seam.
        g.reduceClipRegion (juce::Rectangle<int>::leftTopRightBottom (
            (int) std::floor (strip.getX()), (int) std::floor (strip.getY()), (int) std::ceil (strip.getRight()),
            (int) std::ceil (strip.getBottom())));

        // Maps left to l and right to r. With left 10, right 12, l 10.3 and r 12.4 the factor is
        // 1.05, and x = 11 lands on 11.35.
        const auto stretch = juce::AffineTransform::translation (-left, 0.0f)
                                 .scaled ((r - l) / (right - left), 1.0f)
                                 .translated (l, 0.0f);
        g.addTransform (toPlate.inverted().followedBy (stretch).followedBy (toPlate));
        editor.getSkin().find (layer)->draw (g, designToPlate (body), displayScale);
    }
}

// Crossfades between the two poses figureFrame gives for time t. The pose number is an index into
// poseLayers, so the order of that list matters.
void SectionPlate::drawFigure (juce::Graphics& g, float t, float displayScale)
{
    static const juce::StringArray poseLayers { "logoTiltPoseB", "logoTiltPoseC", "logoTiltPoseD", "logoTiltPoseE",
                                                "logoTiltPoseF" };
    const auto frame = figureFrame (t, pointOf (editor.faceRect ("logoTiltFigurePivot")));
    const auto toPlate = plateTransform();

    const auto drawPose = [&] (const FigurePose& pose, float alpha)
    {
        const auto& layer = poseLayers[pose.pose];
        auto* art = editor.getSkin().find (layer);

        if (art == nullptr || alpha <= 0.0f)
            return;

        // Each pose picture is put with its anchor on the pose's point.
        const auto anchor = pointOf (editor.faceRect (layer + "Anchor"));
        // With the anchor at (20, 30) and the point at (50, 32) the picture moves by (30, 2), then
        // turns about the point, which leaves the anchor there.
        const auto place = juce::AffineTransform::translation (pose.point - anchor)
                               .rotated (juce::degreesToRadians (pose.angle), pose.point.x, pose.point.y);

        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (toPlate.inverted().followedBy (place).followedBy (toPlate));
        g.setOpacity (juce::jmin (alpha, 1.0f));
        art->draw (g, designToPlate (editor.faceRect (layer)), displayScale);
    };

    if (frame.currentAlpha < 1.0f)
        drawPose (frame.previous, 1.0f - frame.currentAlpha);

    drawPose (frame.current, frame.currentAlpha);
}

void SectionPlate::drawSpatter (juce::Graphics& g, float t)
{
    // Nine drops from under the rattling lid, alternately left and right; the
    // same seed every paint brings the same drops back at the same times.
    juce::Random random { 28775 };
    const auto lid = editor.faceRect (logoLayers[0]);
    const auto s = editor.scale();
    const auto toPlate = plateTransform();

    for (int j = 0; j < 9; ++j)
    {
        const auto side = j % 2 == 1 ? 1.0f : -1.0f;
        const auto r1 = random.nextFloat();
        // u runs from 0 to 1 over the drop's 0.65 s life. Starts are 0.07 s apart: drop 0 lives
        // from 0.08 to 0.73 s, drop 8 from 0.64 to 1.29 s.
        const auto u = (t - (0.07f * (float) j + 0.08f)) / 0.65f;

        if (u <= 0.0f || u >= 1.0f)
            continue;

        const auto r2 = random.nextFloat();
        const auto radius = (0.7f + 0.8f * r2) * (1.0f - 0.35f * u) * s;
        // The drop starts 0.6 px above the lid's lower edge, hops and falls: 1.05 px above it at u
        // = 0.5, almost 2.4 px below it as u nears 1, drifting up to 2.6 px outward.
        auto centre =
            juce::Point<float> { lid.getX() + 0.5f * lid.getWidth() + (0.18f + 0.3f * r1) * lid.getWidth() * side
                                     + 2.6f * side * u,
                                 lid.getY() + lid.getHeight() - 0.6f - 1.2f * std::sin (3.1416f * u) + 3.0f * u * u }
                .transformedBy (toPlate);
        const juce::Rectangle<float> drop { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
        const auto fade = 1.0f - u * u;

        g.setColour (juce::Colour (0xFFF4ECD6).withAlpha (fade));
        g.fillEllipse (drop);
        g.setColour (juce::Colour (0xFF1C1612).withAlpha (0.9f * fade));
        g.drawEllipse (drop, 0.35f * s);
    }
}

} // namespace tinrack
