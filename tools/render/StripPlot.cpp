/*
 * Draws the whole plot into one image: the response, the compressor curve, the settings text and,
 * when there is a timeline, the waveform and the gains over time. PlotLayout fixes the panels'
 * rectangles first and converts frequencies, levels and times into pixels; the draw functions take
 * their positions from it, so grid and curves share one scale. A curve panel is painted in the
 * order background, grid, clipped curves and frame, because later strokes cover earlier ones.
 * Titles, labels and keys lie outside the rectangles, in the space the layout leaves between them.
 */
#include "StripPlot.h"

#include "StripCurves.h"
#include "processing/engine/CompSection.h"

#include <cmath>

namespace tinrack
{
namespace
{
// Both are in pixels. Axis captions reach 36 below a panel and titles start 26 above the next, 62
// together, so a gap much under 70 would make them collide.
constexpr int margin = 70;
constexpr int panelGap = 70;

juce::Font labelFont() { return juce::Font (13.0f); }
juce::Font titleFont() { return juce::Font (16.0f, juce::Font::bold); }

// The minus sign comes with the number and the plus is added here: 6 gives "+6", 0 gives "0" and
// -6 gives "-6".
juce::String signedDb (double db) { return (db > 0.0 ? "+" : "") + juce::String ((int) std::lround (db)); }

// Rounds to whole kilohertz, which suits the labelled grid lines at 1, 2 and 5 times a power of
// ten; 1500 would read "2k".
juce::String frequencyLabel (double hz)
{
    return hz >= 1000.0 ? juce::String ((int) std::lround (hz / 1000.0)) + "k" : juce::String ((int) std::lround (hz));
}

// Leaves the frame to drawFrame, which is called after the contents so that the edge lies over
// grid and curves. The title needs 26 free pixels above the area.
void drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title)
{
    g.setColour (plotcolours::panel);
    g.fillRect (area);
    g.setColour (plotcolours::text);
    g.setFont (titleFont());
    g.drawText (title, area.getX(), area.getY() - 26, area.getWidth(), 22, juce::Justification::bottomLeft);
}

void drawFrame (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (plotcolours::frame);
    g.drawRect (area);
}

void verticalGridLine (juce::Graphics& g, juce::Rectangle<int> area, float x)
{
    g.setColour (plotcolours::grid);
    g.drawVerticalLine ((int) std::floor (x), (float) area.getY(), (float) area.getBottom());
}

void horizontalGridLine (juce::Graphics& g, juce::Rectangle<int> area, float y)
{
    g.setColour (plotcolours::grid);
    g.drawHorizontalLine ((int) std::floor (y), (float) area.getX(), (float) area.getRight());
}

// The text is centred in a box 60 pixels wide around x, so labels on lines closer together than
// that can touch.
void labelBelow (juce::Graphics& g, juce::Rectangle<int> area, float x, const juce::String& text)
{
    g.setColour (plotcolours::text);
    g.setFont (labelFont());
    g.drawText (text, juce::roundToInt (x) - 30, area.getBottom() + 4, 60, 16, juce::Justification::centredTop);
}

void labelLeft (juce::Graphics& g, juce::Rectangle<int> area, float y, const juce::String& text)
{
    g.setColour (plotcolours::text);
    g.setFont (labelFont());
    g.drawText (text, area.getX() - 48, juce::roundToInt (y) - 8, 42, 16, juce::Justification::centredRight);
}

void axisCaption (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& across, const juce::String& up)
{
    g.setColour (plotcolours::text);
    g.setFont (labelFont());
    g.drawText (across, area.getRight() - 200, area.getBottom() + 20, 200, 16, juce::Justification::centredRight);
    g.drawText (up, area.getX() - 60, area.getY() - 24, 54, 16, juce::Justification::centredRight);
}

// The first point opens the path, since a line needs a starting position. An empty list gives an
// empty path, and stroking that draws nothing.
juce::Path pathThrough (const std::vector<juce::Point<float>>& points)
{
    juce::Path path;

    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            path.startNewSubPath (points[i]);
        else
            path.lineTo (points[i]);
    }

    return path;
}

void strokeDotted (juce::Graphics& g, const juce::Path& path, float thickness)
{
    // Dashes of 3 pixels with gaps of 4. createDashedStroke returns the outline of the finished
    // dashes, thickness included, so the result is filled and not stroked again.
    const float dashes[] = { 3.0f, 4.0f };
    juce::Path dotted;
    juce::PathStrokeType (thickness).createDashedStroke (dotted, path, dashes, 2);
    g.fillPath (dotted);
}

//==============================================================================
void drawResponse (juce::Graphics& g, const PlotLayout& layout, const PlotContent& content)
{
    const auto area = layout.response;
    const auto& s = content.settings;
    juce::StringArray sections;

    if (s.filtIn)
        sections.add ("filters");

    if (s.eqIn)
        sections.add ("EQ");

    // With the filters in and the EQ out at 48000 Hz the title reads "Filters and EQ: filters in,
    // at 48.0 kHz".
    drawPanel (
        g, area,
        "Filters and EQ"
            + (sections.isEmpty() ? juce::String (": both out") : ": " + sections.joinIntoString (" and ") + " in")
            + ", at " + juce::String (content.sampleRate / 1000.0, 1) + " kHz");

    // The lines stand at 1 to 9 times each decade, the usual logarithmic grid, and those outside
    // the axis are skipped. Labels at 1, 2 and 5 leave room where the lines crowd together towards
    // the next decade.
    for (const auto decade : { 10.0, 100.0, 1000.0, 10000.0 })
    {
        for (int step = 1; step < 10; ++step)
        {
            const auto hz = decade * step;

            if (hz < PlotLayout::lowestFrequency || hz > PlotLayout::highestFrequency)
                continue;

            verticalGridLine (g, area, layout.xOfFrequency (hz));

            if (step == 1 || step == 2 || step == 5)
                labelBelow (g, area, layout.xOfFrequency (hz), frequencyLabel (hz));
        }
    }

    for (auto db = PlotLayout::responseBottomDb; db <= PlotLayout::responseTopDb; db += 6.0)
    {
        horizontalGridLine (g, area, layout.yOfResponseDb (db));
        labelLeft (g, area, layout.yOfResponseDb (db), signedDb (db));
    }

    axisCaption (g, area, "frequency, Hz", "dB");

    std::vector<double> frequencies;

    // One frequency per pixel column, taken at the column's centre and evenly spaced in the
    // logarithm, the inverse of xOfFrequency. The loop runs one column past the width, so the last
    // point lies half a pixel beyond the right edge and the curve reaches the frame.
    for (int column = 0; column <= area.getWidth(); ++column)
        frequencies.push_back (
            PlotLayout::lowestFrequency
            * std::pow (PlotLayout::highestFrequency / PlotLayout::lowestFrequency, (column + 0.5) / area.getWidth()));

    std::vector<juce::Point<float>> strip, analog;

    for (const auto& point : filterAndEqResponse (s, content.sampleRate, frequencies))
    {
        // A magnitude of zero is minus infinity in decibels, which no path can hold. The clamp
        // keeps the coordinates finite, and the clip region below hides whatever leaves the panel.
        const auto clampedDb = [] (double db) { return std::clamp (db, -200.0, 200.0); };
        strip.emplace_back (layout.xOfFrequency (point.frequency), layout.yOfResponseDb (clampedDb (point.stripDb)));
        analog.emplace_back (layout.xOfFrequency (point.frequency), layout.yOfResponseDb (clampedDb (point.analogDb)));
    }

    {
        // The clip is undone at the end of this block; the key drawn further down lies above the
        // panel and would otherwise be cut away.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (area);
        g.setColour (plotcolours::strip);
        g.strokePath (pathThrough (strip), juce::PathStrokeType (2.5f));
        // The target goes on top and is dotted, so the strip's curve shows through the gaps where
        // the two coincide.
        g.setColour (plotcolours::analog);
        strokeDotted (g, pathThrough (analog), 2.0f);
    }

    drawFrame (g, area);

    // The key, above the panel's right end.
    const auto keyY = (float) area.getY() - 12.5f;
    // Offsets count from the right edge: the first sample line runs from 420 to 392 and its text
    // starts at 384, the second from 170 to 142 with text at 134.
    g.setColour (plotcolours::strip);
    g.fillRect (juce::Rectangle<float> ((float) area.getRight() - 420.0f, keyY - 1.5f, 28.0f, 3.0f));
    g.setColour (plotcolours::analog);
    strokeDotted (
        g, pathThrough ({ { (float) area.getRight() - 170.0f, keyY }, { (float) area.getRight() - 142.0f, keyY } }),
        2.0f);
    g.setColour (plotcolours::text);
    g.setFont (labelFont());
    g.drawText ("as the strip applies it", area.getRight() - 384, area.getY() - 22, 200, 18,
                juce::Justification::centredLeft);
    g.drawText ("analog target", area.getRight() - 134, area.getY() - 22, 130, 18, juce::Justification::centredLeft);
}

void drawCompressor (juce::Graphics& g, const PlotLayout& layout, const PlotContent& content)
{
    const auto area = layout.compressor;
    const auto& s = content.settings;
    drawPanel (g, area, juce::String ("Compressor") + (s.compIn ? "" : " (out)") + ": static curve");

    for (auto db = PlotLayout::compressorLowestDb; db <= 0.0; db += 10.0)
    {
        verticalGridLine (g, area, layout.xOfInputDb (db));
        horizontalGridLine (g, area, layout.yOfOutputDb (db));
        labelBelow (g, area, layout.xOfInputDb (db), juce::String ((int) db));
        labelLeft (g, area, layout.yOfOutputDb (db), juce::String ((int) db));
    }

    axisCaption (g, area, "input peak, dBFS", "out");

    // The knee lies half on either side of the threshold: with a knee 6 dB wide, a threshold of
    // -20 gives -23 to -17. The shaded band is cut to the axis, while the text at the end prints
    // the uncut limits.
    const auto threshold = std::clamp (s.compThr, PlotLayout::compressorLowestDb, 0.0);
    const auto kneeStart = threshold - compressorKneeDb / 2.0, kneeEnd = threshold + compressorKneeDb / 2.0;
    const auto kneeLeft = layout.xOfInputDb (std::max (kneeStart, PlotLayout::compressorLowestDb));
    const auto kneeRight = layout.xOfInputDb (std::min (kneeEnd, 0.0));
    // A compressor that is switched out still gets its curve, showing what it would do, but in the
    // frame's grey.
    const auto colour = s.compIn ? plotcolours::curve : plotcolours::frame;

    g.setColour (colour.withAlpha (0.10f));
    g.fillRect (juce::Rectangle<float> (kneeLeft, (float) area.getY(), kneeRight - kneeLeft, (float) area.getHeight()));

    std::vector<double> levels;

    // Input levels at the column centres from the lowest level up to 0 dB. The extra column at the
    // end gives a level slightly above 0, which carries the curve to the right edge before the
    // clip cuts it.
    for (int column = 0; column <= area.getWidth(); ++column)
        levels.push_back (PlotLayout::compressorLowestDb * (1.0 - (column + 0.5) / area.getWidth()));

    std::vector<juce::Point<float>> curve;

    for (const auto& point : compressorStaticCurve (s, levels))
        curve.emplace_back (layout.xOfInputDb (point.inputDb), layout.yOfOutputDb (point.outputDb));

    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (area);
        g.setColour (plotcolours::frame);
        // The dotted diagonal is output equal to input; the curve's distance below it is the gain
        // reduction.
        strokeDotted (g,
                      pathThrough ({ { layout.xOfInputDb (PlotLayout::compressorLowestDb),
                                       layout.yOfOutputDb (PlotLayout::compressorLowestDb) },
                                     { layout.xOfInputDb (0.0), layout.yOfOutputDb (0.0) } }),
                      1.2f);
        g.setColour (colour);
        g.strokePath (pathThrough (curve), juce::PathStrokeType (2.5f));
    }

    drawFrame (g, area);
    g.setColour (plotcolours::text);
    g.setFont (labelFont());
    g.drawText ("knee " + juce::String (kneeStart, 1) + " to " + juce::String (kneeEnd, 1) + " dB", area.getX() + 8,
                area.getY() + 8, area.getWidth() - 16, 16, juce::Justification::centredLeft);
}

void drawSettings (juce::Graphics& g, const PlotLayout& layout, const PlotContent& content)
{
    const auto area = layout.settings;
    drawPanel (g, area, "Settings");
    g.setColour (plotcolours::text);
    g.setFont (juce::Font (14.0f));

    // Lines are 22 pixels high and 24 apart, starting 10 below the top, so the twelfth ends at 10
    // + 11 * 24 + 22 = 296 of the panel's 300. Nothing clips the text, so more lines would run out
    // of the panel.
    auto line = area.reduced (12, 10).withHeight (22);

    for (const auto& text : content.settingsLines)
    {
        // A line that is too long is squeezed to no less than 80 percent of its width before it is
        // shortened.
        g.drawFittedText (text, line, juce::Justification::centredLeft, 1, 0.8f);
        line.translate (0, 24);
    }

    drawFrame (g, area);
}

juce::String timeLabel (double seconds)
{
    // Whole seconds get no decimals: 2 gives "2 s" and 0.5 gives "0.5 s".
    return juce::String (seconds, seconds == std::floor (seconds) ? 0 : 1) + " s";
}

void drawTimeGrid (juce::Graphics& g, const PlotLayout& layout, juce::Rectangle<int> area, double totalSeconds,
                   bool labelled)
{
    // Stands when no candidate fits, that is for renders longer than 12 * 600 = 7200 seconds,
    // which then get more than twelve intervals.
    auto step = 600.0;

    // The candidates must stay in ascending order, because the first that gives at most twelve
    // intervals wins. For 10 seconds, 0.5 would give 20 intervals and is passed over, and 1.0
    // gives 10 and is taken.
    for (const auto candidate : { 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0 })
    {
        if (totalSeconds / candidate <= 12.0)
        {
            step = candidate;
            break;
        }
    }

    // Repeated addition drifts: three steps of 0.1 make slightly more than 0.3, and without the
    // small allowance the line at the end of a 0.3 second render would be missing.
    for (auto t = 0.0; t <= totalSeconds + 1.0e-9; t += step)
    {
        verticalGridLine (g, area, layout.xOfTime (t, totalSeconds));

        if (labelled)
            labelBelow (g, area, layout.xOfTime (t, totalSeconds), timeLabel (t));
    }
}

void drawWaveform (juce::Graphics& g, const PlotLayout& layout, const PlotTimeline& timeline)
{
    const auto area = layout.waveform;
    drawPanel (g, area, "The render: output, and the input's outline in grey");
    // Time labels are left to the gains panel below, which has the same time axis.
    drawTimeGrid (g, layout, area, timeline.seconds(), false);

    // Pixel rows count downwards, so the amplitude is subtracted from the centre. Samples beyond
    // full scale are drawn at the panel's edge, which also keeps the bars inside it without a
    // clip.
    const auto yOf = [&] (float amplitude)
    { return (float) area.getCentreY() - juce::jlimit (-1.0f, 1.0f, amplitude) * (float) area.getHeight() * 0.5f; };

    for (const auto level : { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f })
    {
        horizontalGridLine (g, area, yOf (level));
        labelLeft (g, area, yOf (level), juce::String (level, level == std::floor (level) ? 0 : 1));
    }

    // The output as filled bars, the input's outline over them, one pixel row thick.
    const auto& slices = timeline.slices();
    // The slices share the width evenly, whatever their number. With no slices the loop does not
    // run and this value goes unused.
    const auto sliceWidth = (float) area.getWidth() / (float) slices.size();

    for (size_t i = 0; i < slices.size(); ++i)
    {
        const auto x = (float) area.getX() + (float) i * sliceWidth;
        // The end of the range is the larger amplitude and so the upper edge. In silence both
        // edges coincide, and the minimum height of one pixel keeps a visible line.
        const auto top = yOf (slices[i].output.getEnd()), bottom = yOf (slices[i].output.getStart());
        g.setColour (plotcolours::output);
        g.fillRect (juce::Rectangle<float> (x, top, sliceWidth, std::max (1.0f, bottom - top)));
        g.setColour (plotcolours::input);

        // Rounding down to a whole pixel row keeps the thin outline sharp; between two rows it
        // would be blurred over both.
        for (const auto amplitude : { slices[i].input.getEnd(), slices[i].input.getStart() })
            g.fillRect (juce::Rectangle<float> (x, std::floor (yOf (amplitude)), sliceWidth, 1.0f));
    }

    drawFrame (g, area);
}

void drawGains (juce::Graphics& g, const PlotLayout& layout, const PlotTimeline& timeline)
{
    const auto area = layout.gains;
    drawPanel (g, area, "Gain over time: compressor reduction and gate");
    drawTimeGrid (g, layout, area, timeline.seconds(), true);

    for (auto db = 0.0; db >= PlotLayout::gainsLowestDb; db -= 12.0)
    {
        horizontalGridLine (g, area, layout.yOfGainDb (db));
        labelLeft (g, area, layout.yOfGainDb (db), signedDb (db));
    }

    axisCaption (g, area, "time", "dB");

    const auto& slices = timeline.slices();
    std::vector<juce::Point<float>> comp, gate;

    for (size_t i = 0; i < slices.size(); ++i)
    {
        // A slice without readings has no gain to show. It adds no point, so the line runs
        // straight from the neighbour before it to the one after.
        if (slices[i].readings == 0)
            continue;

        // The point stands at the middle of its slice: with 4 slices over 8 seconds the first is
        // at 0.5 / 4 * 8 = 1 second.
        const auto t = ((double) i + 0.5) / (double) slices.size() * timeline.seconds();
        const auto x = layout.xOfTime (t, timeline.seconds());
        // Very low gains stop 2 dB under the panel, where the clip hides them. The line thus
        // leaves through the bottom edge instead of running along it, and a gain of minus infinity
        // still gets a finite position.
        comp.emplace_back (x, layout.yOfGainDb (std::max (slices[i].compGainDb, PlotLayout::gainsLowestDb - 2.0)));
        gate.emplace_back (x, layout.yOfGainDb (std::max (slices[i].gateGainDb, PlotLayout::gainsLowestDb - 2.0)));
    }

    {
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (area);
        // The gate goes first, so the compressor's line stays visible where both sit at the same
        // gain.
        g.setColour (plotcolours::gateGain);
        g.strokePath (pathThrough (gate), juce::PathStrokeType (2.0f));
        g.setColour (plotcolours::compGain);
        g.strokePath (pathThrough (comp), juce::PathStrokeType (2.0f));
    }

    drawFrame (g, area);

    // The key, above the panel's right end.
    g.setFont (labelFont());

    // The numbers are distances from the panel's right edge. They match those of the response
    // panel's key, and both panels end at the same x, so the keys line up.
    for (const auto& [colour, label, left] : { std::tuple { plotcolours::compGain, "compressor gain reduction", 420 },
                                               std::tuple { plotcolours::gateGain, "gate gain", 170 } })
    {
        const auto x = area.getRight() - left;
        g.setColour (colour);
        g.fillRect (x, area.getY() - 13, 28, 3);
        g.setColour (plotcolours::text);
        g.drawText (label, x + 36, area.getY() - 22, 200, 18, juce::Justification::centredLeft);
    }
}
} // namespace

//==============================================================================
PlotLayout::PlotLayout (bool withTimeline)
{
    response = { margin, 90, width - margin - 30, 330 };
    compressor = { margin, response.getBottom() + panelGap + 10, 300, 300 };
    // The width is what remains up to the response panel's right edge, so the two rows end flush.
    settings = { compressor.getRight() + panelGap, compressor.getY(),
                 response.getRight() - compressor.getRight() - panelGap, 300 };
    height = compressor.getBottom() + 50;

    if (withTimeline)
    {
        waveform = { margin, compressor.getBottom() + panelGap, response.getWidth(), 150 };
        gains = { margin, waveform.getBottom() + 50, response.getWidth(), 160 };
        height = gains.getBottom() + 50;
    }
}

// Logarithmic: equal ratios take equal distances, so 100 to 200 Hz is as wide as 1000 to 2000 Hz.
// The frequency must be above 0.
float PlotLayout::xOfFrequency (double hz) const
{
    return (float) (response.getX()
                    + response.getWidth() * std::log (hz / lowestFrequency)
                          / std::log (highestFrequency / lowestFrequency));
}

float PlotLayout::yOfResponseDb (double db) const
{
    return (float) (response.getY() + response.getHeight() * (responseTopDb - db) / (responseTopDb - responseBottomDb));
}

// compressorLowestDb is negative, so the division is by its opposite: the lowest level falls on
// the left edge and 0 dB on the right.
float PlotLayout::xOfInputDb (double db) const
{
    return (float) (compressor.getX() + compressor.getWidth() * (db - compressorLowestDb) / -compressorLowestDb);
}

// 0 dB is the top edge and compressorLowestDb the bottom one, the same range as the input axis.
float PlotLayout::yOfOutputDb (double db) const
{
    return (float) (compressor.getY() + compressor.getHeight() * -db / -compressorLowestDb);
}

float PlotLayout::xOfTime (double seconds, double totalSeconds) const
{
    // Serves the gains panel too, which has the waveform's left edge and width; the two must stay
    // equal. The lower bound on the total avoids dividing zero by zero for a render of no length.
    return (float) (waveform.getX() + waveform.getWidth() * seconds / std::max (totalSeconds, 1.0e-9));
}

float PlotLayout::yOfGainDb (double db) const
{
    return (float) (gains.getY() + gains.getHeight() * (gainsTopDb - db) / (gainsTopDb - gainsLowestDb));
}

juce::Image drawStripPlot (const PlotContent& content)
{
    // The layout comes first because the image's height depends on whether the time panels are
    // there.
    const PlotLayout layout (content.timeline != nullptr);
    juce::Image image (juce::Image::RGB, PlotLayout::width, layout.height, true);
    juce::Graphics g (image);

    g.fillAll (plotcolours::background);
    g.setColour (plotcolours::text);
    g.setFont (juce::Font (22.0f, juce::Font::bold));
    g.drawText (content.title, margin, 16, PlotLayout::width - 2 * margin, 30, juce::Justification::centredLeft);

    drawResponse (g, layout, content);
    drawCompressor (g, layout, content);
    drawSettings (g, layout, content);

    // The same test chose the layout above, so the two time panels are drawn only when they have
    // been given their places.
    if (content.timeline != nullptr)
    {
        drawWaveform (g, layout, *content.timeline);
        drawGains (g, layout, *content.timeline);
    }

    return image;
}
} // namespace tinrack
