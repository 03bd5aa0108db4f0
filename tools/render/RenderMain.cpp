// tinrack5-render: runs audio files through Tinrack 5 offline, with the same
// processor a host loads, block by block as a host would.

#include "DemoProgramme.h"
#include "FactoryPresets.h"
#include "FileNames.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "PlotTimeline.h"
#include "RenderOptions.h"
#include "RenderPlot.h"
#include "RenderPresets.h"
#include "StripPlot.h"

#include "processing/engine/Maths.h"
#include "processing/shell/Parameters.h"
#include "processing/shell/SavedState.h"
#include "processing/shell/Tinrack5Processor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace tinrack
{
namespace
{
// A relative path is resolved against the working directory, while an absolute one is taken as it
// stands, since getChildFile accepts both.
juce::File fileFromArgument (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Parses the block once just to test it, then hands the original bytes to the processor. Nothing
// in the processor is touched until both checks have passed.
juce::Result loadState (Tinrack5Processor& processor, const juce::String& path)
{
    const auto file = fileFromArgument (path);
    juce::MemoryBlock block;

    if (! file.existsAsFile() || ! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read the state file " + quoted (file));

    // The processor ignores a damaged state silently, as a host expects; here
    // the person asking for it should hear why nothing changed.
    const auto xml = parseStateBlock (block.getData(), (int) block.getSize());

    // The root tag must match the type of the processor's own parameter tree, which is how
    // well-formed XML from elsewhere is told apart from a state of this plug-in.
    if (xml == nullptr || ! xml->hasTagName (processor.parameters.state.getType()))
        return juce::Result::fail (quoted (file) + " is not a saved Tinrack 5 state (damaged or of another plug-in)");

    processor.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

// Works through the settings in the order given and stops at the first bad one. Those before it
// have been set by then, so a caller has to give up on failure, as render does. Each success adds
// a line to applied for the closing summary.
juce::Result applySettings (Tinrack5Processor& processor, const RenderOptions& options, juce::StringArray& applied)
{
    for (const auto& [id, text] : options.settings)
    {
        // The identifier is looked up twice: param describes the parameter for checking the text,
        // and parameter is the processor's live object that gets set. Both must exist.
        const auto param = paramWithId (id.toStdString());
        auto* parameter = processor.parameters.getParameter (id);

        if (! param.has_value() || parameter == nullptr)
            return juce::Result::fail ("unknown parameter '" + id + "' (see --help for the identifiers)");

        // The text has to be checked first, because getValueForText returns a plain float and has
        // no way to report text it could not understand.
        if (! textHoldsValue (*param, text))
            return juce::Result::fail ("'" + text + "' is not a value for " + id + " (" + parameter->getName (64)
                                       + ")");

        // getValueForText gives the normalised 0 to 1 value that setValueNotifyingHost expects,
        // not the value in the parameter's own unit.
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        // Read back after setting, so the summary shows the value the parameter holds rather than
        // the text that was typed.
        applied.add (id + " = " + parameter->getCurrentValueAsText());
    }

    return juce::Result::ok();
}

// The writer's format and its depth. A depth of 32 stands for float samples here, and the clipping
// note at the end of render relies on that.
struct OutputFormat
{
    std::unique_ptr<juce::AudioFormat> format;
    int bitsPerSample = 24;
    juce::String description;
};

// Goes by the extension alone, in any letter case, so "Take.WAV" gives a 32-bit float WAV. On
// failure chosen is left unchanged.
juce::Result formatFor (const juce::File& output, OutputFormat& chosen)
{
    const auto extension = output.getFileExtension().toLowerCase();

    if (extension == ".wav")
        chosen = { std::make_unique<juce::WavAudioFormat>(), 32, "WAV, 32-bit float" };
    else if (extension == ".aif" || extension == ".aiff")
        chosen = { std::make_unique<juce::AiffAudioFormat>(), 24, "AIFF, 24-bit" };
    else if (extension == ".flac")
        chosen = { std::make_unique<juce::FlacAudioFormat>(), 24, "FLAC, 24-bit" };
    else
        return juce::Result::fail ("the output " + quoted (output) + " must end in .wav, .aif, .aiff or .flac");

    return juce::Result::ok();
}

// Two tests are needed. equivalent sees through links and different spellings of one path, but
// reports an error when a file does not exist yet, as a new output usually does not; the
// comparison of paths still catches that case.
bool isSameFile (const juce::File& a, const juce::File& b)
{
    // Passing an error code keeps equivalent from throwing; on an error it returns false.
    std::error_code error;
    const auto same =
        std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), error);
    return same || a == b;
}

// Peak and mean square over everything that passes.
struct LevelMeter
{
    double peak = 0.0;
    double sumOfSquares = 0.0;
    juce::int64 count = 0;

    void add (const juce::AudioBuffer<float>& buffer, int numSamples)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const auto x = (double) buffer.getSample (channel, i);
                peak = std::max (peak, std::abs (x));
                sumOfSquares += x * x;
            }
        }

        // Counts samples over all channels, so the RMS of a stereo file is one figure for both
        // sides: a block of 512 frames adds 1024.
        count += (juce::int64) numSamples * buffer.getNumChannels();
    }

    static juce::String dbfs (double level)
    {
        // Silence is handled apart because zero has no finite level in decibels.
        return level > 0.0 ? juce::String (gainToDecibels (level), 1) + " dBFS" : juce::String ("-inf dBFS");
    }

    juce::String peakText() const { return dbfs (peak); }
    juce::String rmsText() const { return dbfs (count > 0 ? std::sqrt (sumOfSquares / (double) count) : 0.0); }
};

// A bar on standard error for files long enough to wait for, when a person is
// watching (standard error is a terminal).
class ProgressBar
{
public:
    // The bar appears only above 20 seconds of audio, for example more than 960000 samples at
    // 48000 Hz.
    ProgressBar (juce::int64 totalSamples, double sampleRate)
        : total (totalSamples)
        , shown (totalSamples > (juce::int64) (20.0 * sampleRate) && isatty (STDERR_FILENO))
    {
    }

    void update (juce::int64 done)
    {
        if (! shown)
            return;

        // The product is formed in 64 bits, so long files do not overflow it, and the lower bound
        // of 1 avoids dividing by zero.
        const auto percent = (int) (100 * done / std::max<juce::int64> (1, total));

        // Redraws only when the whole percentage changes, however small the blocks are.
        if (percent == lastPercent)
            return;

        lastPercent = percent;
        // Scales the percentage to 40 cells, rounding down: 37 percent fills 14.
        const auto filled = percent * 40 / 100;
        std::cerr << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (40 - filled), '.') << "] "
                  << percent << "%" << std::flush;
    }

    ~ProgressBar()
    {
        if (shown && lastPercent >= 0)
            std::cerr << "\r" << std::string (48, ' ') << "\r" << std::flush;
    }

private:
    juce::int64 total;
    bool shown;
    int lastPercent = -1;
};

// Returns the exit status as well as printing, so that a caller can report and leave in one
// statement.
int fail (const juce::String& message)
{
    std::cerr << "tinrack5-render: " << message << "\n";
    return 1;
}

// What a plot's title says the settings are.
juce::String plotTitle (const RenderOptions& options, const juce::String& sourceName)
{
    const auto* preset = findFactoryPreset (options.presetName);
    auto title = "Tinrack 5: " + (preset != nullptr ? preset->name : juce::String ("the settings given"));
    return sourceName.isEmpty() ? title : title + ", rendering " + sourceName;
}

// No audio is run here: the null timeline tells writeRenderPlot that there is no render to show,
// and 48000 Hz stands in for a file's rate.
int plotOnly (Tinrack5Processor& processor, const RenderOptions& options)
{
    const auto file = fileFromArgument (options.plotPath);

    if (auto result = writeRenderPlot (processor, 48000.0, plotTitle (options, {}), nullptr, file); result.failed())
        return fail (result.getErrorMessage());

    std::cout << "Tinrack 5 drew the settings into " << quoted (file) << "\n";
    return 0;
}

// Settings are layered: the preset first, then the state file, then the single settings, so the
// later ones win. Paths and format are checked before the temporary file is created, and the
// target is replaced only after the last block has been written.
int render (const RenderOptions& options)
{
    Tinrack5Processor processor;

    if (options.presetName.isNotEmpty())
        if (auto result = applyFactoryPreset (processor, options.presetName); result.failed())
            return fail (result.getErrorMessage());

    if (options.statePath.isNotEmpty())
        if (auto result = loadState (processor, options.statePath); result.failed())
            return fail (result.getErrorMessage());

    juce::StringArray applied;

    if (auto result = applySettings (processor, options, applied); result.failed())
        return fail (result.getErrorMessage());

    if (options.inputPath.isEmpty() && ! options.demo)
        return plotOnly (processor, options);

    // The source: the built-in programme or a file.
    std::unique_ptr<juce::AudioFormatReader> reader;
    // These defaults describe the demo. A file replaces the rate, channel count, length and name,
    // while the demo leaves reader null, which the block loop uses to choose its source.
    juce::AudioBuffer<float> demo;
    double sampleRate = 48000.0;
    int channels = 2;
    juce::int64 totalSamples = 0;
    juce::String sourceName = "the demo programme";
    juce::File input;

    if (options.demo)
    {
        demo = makeDemoProgramme (sampleRate);
        totalSamples = demo.getNumSamples();
    }
    else
    {
        input = fileFromArgument (options.inputPath);

        if (auto result = openInput (input, reader); result.failed())
            return fail (result.getErrorMessage());

        sampleRate = reader->sampleRate;
        channels = (int) reader->numChannels;
        totalSamples = reader->lengthInSamples;
        sourceName = quoted (input);
    }

    const auto output = fileFromArgument (options.outputPath);

    // Without this check the commit would replace the user's source file with the render.
    if (! options.demo && isSameFile (input, output))
        return fail ("the output " + quoted (output) + " is the input file; choose another output");

    // The state is written last, but its path is checked now, so that a clash is reported before
    // any rendering and neither audio file is overwritten.
    if (options.saveStatePath.isNotEmpty())
    {
        const auto stateFile = fileFromArgument (options.saveStatePath);

        if (isSameFile (stateFile, output) || (! options.demo && isSameFile (stateFile, input)))
            return fail ("the state file " + quoted (stateFile) + " is the input or the output; choose another");
    }

    OutputFormat outputFormat;

    if (auto result = formatFor (output, outputFormat); result.failed())
        return fail (result.getErrorMessage());

    // Declared before the stream and the writer, so it is destroyed after them: on an early return
    // the file is closed before the temporary file is removed.
    OutputFile outputFile (output);
    std::unique_ptr<juce::OutputStream> stream;

    if (auto result = outputFile.open (stream); result.failed())
        return fail (result.getErrorMessage());

    // The writer takes over the stream only if it is created, so stream keeps ownership for now
    // and frees it on failure.
    std::unique_ptr<juce::AudioFormatWriter> writer (outputFormat.format->createWriterFor (
        stream.get(), sampleRate, (unsigned) channels, outputFormat.bitsPerSample, {}, 0));

    if (writer == nullptr)
        return fail ("cannot write " + quoted (output) + ": the format does not take this audio");

    // The writer now owns the stream; keeping it here too would delete it twice.
    stream.release();

    // Play the file through the processor as a host would.
    const auto channelSet = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    // Input and output get the same set, mono or stereo; openInput has already refused files with
    // more than two channels.
    layout.inputBuses.add (channelSet);
    layout.outputBuses.add (channelSet);
    // The layout, rate and block size are set before prepareToPlay, so that the processor prepares
    // for what the loop will send.
    processor.setBusesLayout (layout);
    processor.setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);

    juce::AudioBuffer<float> buffer (channels, options.blockSize);
    juce::MidiBuffer midi;
    LevelMeter in, out;
    ProgressBar progress (totalSamples, sampleRate);
    std::optional<PlotTimeline> timeline;

    // One slice for each unit of the waveform area's width, so the plot needs no resampling of its
    // data.
    if (options.plotPath.isNotEmpty())
        timeline.emplace (totalSamples, sampleRate, PlotLayout (true).waveform.getWidth());

    for (juce::int64 position = 0; position < totalSamples; position += options.blockSize)
    {
        // The last block may be short: 480000 samples in blocks of 512 make 937 full blocks and
        // one of 256.
        const auto count = (int) std::min<juce::int64> (options.blockSize, totalSamples - position);
        // Shrinks the buffer to the real count so that the processor sees no stale samples after
        // the end. The last argument keeps the memory already allocated.
        buffer.setSize (channels, count, false, false, true);

        if (reader != nullptr)
        {
            reader->read (&buffer, 0, count, position, true, channels > 1);
        }
        else
        {
            for (int channel = 0; channel < channels; ++channel)
                buffer.copyFrom (channel, 0, demo, channel, (int) position, count);
        }

        // The input has to be measured before processBlock, which overwrites the buffer with the
        // output.
        in.add (buffer, count);

        if (timeline)
            timeline->addInput (buffer, position, count);

        processor.processBlock (buffer, midi);
        out.add (buffer, count);

        if (timeline)
            timeline->addOutput (buffer, position, count, processor.meterFeed().compGainDb.load(),
                                 processor.meterFeed().gateGainDb.load());

        // Returning here skips the commit, so an earlier file at the target survives. The same
        // holds for the interruption below.
        if (! writer->writeFromAudioSampleBuffer (buffer, 0, count))
            return fail ("cannot write " + quoted (output) + ": the disk may be full");

        progress.update (position + count);

        // Tested after each block, the last included, so a signal takes effect within one block
        // and anything before the commit discards the render.
        if (wasInterrupted())
            return fail ("interrupted; " + quoted (output) + " was not written");
    }

    processor.releaseResources();
    // Destroying the writer finishes the header and closes the stream, which must happen before
    // the file is renamed into place.
    writer.reset();

    if (auto result = outputFile.commit(); result.failed())
        return fail (result.getErrorMessage());

    // The audio is already in place, so a failed plot or state file gives exit status 1 but does
    // not undo the render.
    if (timeline)
        if (auto result = writeRenderPlot (processor, sampleRate, plotTitle (options, sourceName), &*timeline,
                                           fileFromArgument (options.plotPath));
            result.failed())
            return fail (result.getErrorMessage());

    if (options.saveStatePath.isNotEmpty())
    {
        // Taken after the last block, so it holds the processor's state as the render left it.
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        const auto stateFile = fileFromArgument (options.saveStatePath);

        if (! stateFile.replaceWithData (state.getData(), state.getSize()))
            return fail ("cannot write the state file " + quoted (stateFile));
    }

    const auto& feed = processor.meterFeed();
    // Float WAV can hold samples beyond full scale, but the 24-bit formats cannot. A peak of 1.2,
    // about +1.6 dBFS, is therefore flagged for AIFF and FLAC only.
    const auto clipped = outputFormat.bitsPerSample != 32 && out.peak > 1.0 ? "  (clipped in the 24-bit file)" : "";

    std::cout << "Tinrack 5 rendered " << sourceName << " to " << quoted (output) << "\n"
              << "  " << juce::String ((double) totalSamples / sampleRate, 1) << " s at " << sampleRate << " Hz, "
              << (channels == 1 ? "mono" : "stereo") << ", blocks of " << options.blockSize << " samples; "
              << outputFormat.description << "\n";

    if (! applied.isEmpty())
        std::cout << "  settings: " << applied.joinIntoString (", ") << "\n";

    std::cout << "\n             peak          RMS\n"
              << "  input   " << in.peakText().paddedLeft (' ', 12) << in.rmsText().paddedLeft (' ', 13) << "\n"
              << "  output  " << out.peakText().paddedLeft (' ', 12) << out.rmsText().paddedLeft (' ', 13) << clipped
              << "\n\n"
              << "  compressor gain reduction at the end: " << gainText (feed.compGainDb.load()) << "\n"
              << "  learned make-up level:                " << gainText (processor.liveAutoMatch()) << "\n";

    if (timeline)
        std::cout << "  plot drawn into " << quoted (fileFromArgument (options.plotPath)) << "\n";

    if (options.saveStatePath.isNotEmpty())
        std::cout << "  state saved to " << quoted (fileFromArgument (options.saveStatePath)) << "\n";

    return 0;
}
} // namespace
} // namespace tinrack

// Exit status: 0 for success, 1 when the work itself fails, 2 when the arguments are not
// understood.
int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    tinrack::RenderOptions options;

    if (auto result = tinrack::parseRenderOptions (arguments, options); result.failed())
    {
        std::cerr << "tinrack5-render: " << result.getErrorMessage() << "\n"
                  << "Try 'tinrack5-render --help'.\n";
        return 2;
    }

    if (options.help)
    {
        std::cout << tinrack::renderUsage();
        return 0;
    }

    if (options.listPresets)
    {
        std::cout << tinrack::factoryPresetListing();
        return 0;
    }

    // Installed before render creates its temporary file, so that an interruption can still lead
    // to a tidy exit.
    tinrack::catchInterruptions();
    // JUCE has to be initialised for as long as the processor lives. The processor is local to
    // render, so it is gone before this object is destroyed.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return tinrack::render (options);
}
