/*
 * Writes the processor's current settings as a PNG picture and as lines of text. The text goes
 * through the parameters' own display strings, while the curves are computed from the
 * StripSettings snapshot that readSettings returns. writeRenderPlot gathers both into a
 * PlotContent, has drawStripPlot draw it, and saves the image through a temporary file that
 * replaces the target as the last step.
 */
#include "RenderPlot.h"

#include "StripPlot.h"
#include "processing/engine/SectionOrder.h"
#include "processing/shell/Parameters.h"

namespace tinrack
{
namespace
{
juce::String textOf (Tinrack5Processor& processor, Param param)
{
    // The result is used unchecked, so the parameter has to be registered with the processor under
    // this identifier.
    return processor.parameters.getParameter (idOf (param))->getCurrentValueAsText();
}

bool isOn (Tinrack5Processor& processor, Param param)
{
    // The raw value of a switch is a float, 0 for off and 1 for on, so the test is against the
    // midpoint.
    return processor.parameters.getRawParameterValue (idOf (param))->load() > 0.5f;
}

juce::String inOrOut (Tinrack5Processor& processor, Param param) { return isOn (processor, param) ? "in" : "out"; }

juce::String sectionLine (Tinrack5Processor& processor, int section)
{
    const auto text = [&] (Param param) { return textOf (processor, param); };

    switch (section)
    {
        case driveSection:
            return "Drive (" + inOrOut (processor, Param::driveIn) + "): stage " + text (Param::driveStage)
                   + ", amount " + text (Param::drive);
        case filtersSection:
            return "Filters (" + inOrOut (processor, Param::filtIn) + "): high-pass " + text (Param::hpf)
                   + ", low-pass " + text (Param::lpf);
        case gateSection:
            return "Gate (" + inOrOut (processor, Param::gateIn) + "): threshold " + text (Param::gateThr) + ", range "
                   + text (Param::gateRange) + ", attack " + text (Param::gateAtt) + ", hold " + text (Param::gateHold)
                   + ", release " + text (Param::gateRel);
        case eqSection:
        {
            // The LF and HF bands can switch between shelf and bell, so they get a shape word; the
            // two middle bands are printed without one.
            const auto shape = [&] (Param bell)
            { return isOn (processor, bell) ? juce::String (" bell") : juce::String (" shelf"); };

            return "EQ (" + inOrOut (processor, Param::eqIn) + "): LF " + text (Param::eqLfFreq) + " "
                   + text (Param::eqLfGain) + shape (Param::eqLfBell) + ", LMF " + text (Param::eqLmfFreq) + " "
                   + text (Param::eqLmfGain) + ", HMF " + text (Param::eqHmfFreq) + " " + text (Param::eqHmfGain)
                   + ", HF " + text (Param::eqHfFreq) + " " + text (Param::eqHfGain) + shape (Param::eqHfBell);
        }
        // Sharing the default label means that the function returns a line for any section number.
        case compSection:
        default:
            return "Comp (" + inOrOut (processor, Param::compIn) + "): threshold " + text (Param::compThr) + ", ratio "
                   + text (Param::compRatio) + ", attack " + text (Param::compAtt) + ", release "
                   + text (Param::compRel) + ", make-up " + text (Param::compMakeup)
                   + (isOn (processor, Param::compAuto) ? " and automatic" : "");
    }
}
} // namespace

juce::StringArray settingsLines (Tinrack5Processor& processor)
{
    const auto settings = processor.readSettings();
    juce::StringArray lines;
    lines.add ("Order: " + orderText (settings.order));
    lines.add ("Input " + textOf (processor, Param::input) + ", fader " + textOf (processor, Param::fader));

    // The stored order is one value; orderPermutation expands it into the sequence of sections, so
    // the lines follow the signal path.
    for (const auto section : orderPermutation (settings.order))
        lines.add (sectionLine (processor, section));

    return lines;
}

juce::Result writeRenderPlot (Tinrack5Processor& processor, double sampleRate, const juce::String& title,
                              const PlotTimeline* timeline, const juce::File& file)
{
    PlotContent content;
    content.settings = processor.readSettings();
    content.sampleRate = sampleRate;
    content.title = title;
    content.settingsLines = settingsLines (processor);
    // The pointer is passed on without a copy, so the timeline must live until drawStripPlot
    // returns. Null means that nothing was rendered, and the time panels are left out.
    content.timeline = timeline;

    const auto image = drawStripPlot (content);
    // The temporary file is deleted when this object goes out of scope, so the early returns below
    // leave nothing behind and an existing target untouched.
    juce::TemporaryFile temporary (file);
    juce::PNGImageFormat png;

    {
        // The inner block closes the stream before the file is moved over the target. Otherwise
        // buffered data might still be unwritten, and Windows refuses to move a file that is open.
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr || ! png.writeImageToStream (image, *stream))
            return juce::Result::fail ("cannot write the plot '" + file.getFullPathName() + "'");
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write the plot '" + file.getFullPathName() + "'");

    return juce::Result::ok();
}
} // namespace tinrack
