/*
 * Builds the help text and turns the command line into a RenderOptions. The parser walks the
 * arguments once from left to right, storing options in the caller's struct and collecting bare
 * words, and afterwards decides from the flags which file names must be present. It opens no files
 * and looks up no preset or parameter names, so success means that the command line has a valid
 * shape, not that its names exist. The help text joins a fixed part to a list generated from
 * parameterTable, so that list follows the table.
 */
#include "RenderOptions.h"

#include "InputFile.h"

#include "processing/engine/ParameterTable.h"

namespace tinrack
{
namespace
{
// In GNU's layout ("Usage:", "  or:", "Options:"), from which help2man writes
// the manual page in the Debian package.
constexpr const char* usageHead =
    R"(Usage: tinrack5-render [options] INPUT OUTPUT
  or:  tinrack5-render [options] --demo OUTPUT
  or:  tinrack5-render [options] --plot PICTURE.png
  or:  tinrack5-render --list-presets

Processes an audio file through Tinrack 5 at the file's own sample rate, in
host-sized blocks, and writes the result. INPUT is a WAV, AIFF or FLAC file,
mono or stereo (WAV and AIFF with 8, 16, 24 or 32-bit samples), at 22050 to
192000 Hz: the rates Tinrack 5 is tested at. Below them the high filters and
EQ bands no longer fit under half the sample rate; above them nothing is
tested. A damaged or cut-short input is refused and never changed. OUTPUT's
extension picks the format: .wav (32-bit float), .aif or .aiff (24-bit),
.flac (24-bit). The output is written beside OUTPUT under a hidden temporary
name and takes its place only when the render has finished, so a failed or
interrupted (Ctrl+C) render leaves no file behind.

Options:
  --demo              process a built-in ten-second programme (drums, bass
                      and a voice-like tone) instead of an input file
  --set ID=TEXT       set a parameter by its identifier with the text a host
                      would type, e.g. --set comp_ratio=4:1 --set hpf=120
                      --set order="Comp > EQ > Gate > Filters > Drive";
                      repeatable, applied after --state
  --preset NAME       start from a factory preset, e.g. --preset "Vocal Strip"
                      (applied before --state and --set)
  --list-presets      list the factory presets, one line each
  --state FILE        start from a saved state
  --save-state FILE   save the state after processing (with the learned
                      make-up level)
  --block N           host block size in samples, 1 to 65536 (default 512)
  --plot FILE.png     draw what the settings do: the response of the filters
                      and the EQ beside their analog target, the compressor's
                      static curve and, when audio is rendered, the gain
                      reduction and the gate over time under a waveform;
                      without INPUT and OUTPUT it only draws
  --help              show this text

)";

// "Parameter identifiers: input, drive_in, ..., order." in lines of at most 78 characters.
juce::String identifierList()
{
    constexpr int width = 78;
    juce::String text, line = "Parameter identifiers:";

    for (const auto& row : parameterTable)
    {
        // The last row is recognised by its address, so the loop variable has to stay a reference:
        // a copy would never compare equal and the list would end in a comma. The punctuation
        // belongs to the word and so counts towards the width.
        const auto word = juce::String (row.id) + (&row == &parameterTable.back() ? "." : ",");

        // The 1 is the space before the word. A line of 70 characters still takes a word of 7 (70
        // + 1 + 7 = 78), while a word of 8 starts a new line.
        if (line.length() + 1 + word.length() > width)
        {
            text << line << "\n";
            line = word;
        }
        else
        {
            line << " " << word;
        }
    }

    // The line being filled is moved to the text only when a word overflows it, so the last one is
    // still pending here.
    return text + line + "\n";
}
} // namespace

juce::String renderUsage()
{
    // The two rates in usageHead are plain text, so a change to either constant stops the build
    // here until the text is edited too.
    static_assert (lowestInputRate == 22050.0 && highestInputRate == 192000.0, "the text above names the rates");
    return usageHead + identifierList();
}

// Options are written as they are met, so after a failure the struct may be partly filled and
// should not be used. When an option that takes one value is repeated, the last one wins; --set
// accumulates.
juce::Result parseRenderOptions (const juce::StringArray& arguments, RenderOptions& options)
{
    juce::StringArray positional;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        // Advancing i here makes the loop skip the value. The next argument is taken whatever it
        // looks like: "--preset --demo" asks for a preset called "--demo". The reference to the
        // option's own name was bound before the step, so messages still name the option.
        const auto needsValue = [&] (juce::String& value) -> juce::Result
        {
            if (i + 1 >= arguments.size())
                return juce::Result::fail (argument + " needs a value");

            value = arguments[++i];
            return juce::Result::ok();
        };

        if (argument == "--help" || argument == "-h")
        {
            options.help = true;
        }
        else if (argument == "--demo")
        {
            options.demo = true;
        }
        else if (argument == "--list-presets")
        {
            options.listPresets = true;
        }
        else if (argument == "--preset" || argument == "--plot")
        {
            if (auto result = needsValue (argument == "--preset" ? options.presetName : options.plotPath);
                result.failed())
                return result;
        }
        else if (argument == "--set")
        {
            juce::String assignment;

            if (auto result = needsValue (assignment); result.failed())
                return result;

            // The first '=' splits, so the text may hold more of them, and it may be empty: "hpf="
            // gives the pair "hpf" and "".
            if (! assignment.containsChar ('=') || assignment.upToFirstOccurrenceOf ("=", false, false).isEmpty())
                return juce::Result::fail ("--set takes ID=TEXT, not '" + assignment + "'");

            options.settings.emplace_back (assignment.upToFirstOccurrenceOf ("=", false, false).trim(),
                                           assignment.fromFirstOccurrenceOf ("=", false, false));
        }
        else if (argument == "--state" || argument == "--save-state")
        {
            if (auto result = needsValue (argument == "--state" ? options.statePath : options.saveStatePath);
                result.failed())
                return result;
        }
        else if (argument == "--block")
        {
            juce::String size;

            if (auto result = needsValue (size); result.failed())
                return result;

            options.blockSize = size.getIntValue();

            // getIntValue stops at the first character that is no digit, so "512x" would pass as
            // 512 without the digit check. An empty value passes that check but reads as 0 and
            // fails the lower limit.
            if (! size.trim().containsOnly ("0123456789") || options.blockSize < 1 || options.blockSize > 65536)
                return juce::Result::fail ("--block takes a number of samples from 1 to 65536, not '" + size + "'");
        }
        else if (argument.startsWith ("--"))
        {
            return juce::Result::fail ("unknown option " + argument);
        }
        else
        {
            // Anything not starting with two dashes ends up here, apart from -h, so "-x" counts as
            // a file name.
            positional.add (argument);
        }
    }

    // These two need no file names, so they leave before the names are counted. Errors found in
    // the loop still come first: "--help --block 0" fails.
    if (options.help || options.listPresets)
        return juce::Result::ok();

    if (options.plotPath.isNotEmpty() && ! options.plotPath.endsWithIgnoreCase (".png"))
        return juce::Result::fail ("--plot draws a PNG picture; its file name must end in .png");

    // A plot alone leaves both paths empty. With one bare word this test does not hold, and the
    // check for two names below refuses the command line.
    if (options.plotPath.isNotEmpty() && ! options.demo && positional.isEmpty())
        return juce::Result::ok();

    if (options.demo)
    {
        if (positional.size() != 1)
            return juce::Result::fail ("--demo takes one file name, the OUTPUT");

        options.outputPath = positional[0];
    }
    else
    {
        if (positional.size() != 2)
            return juce::Result::fail ("expected INPUT and OUTPUT file names");

        options.inputPath = positional[0];
        options.outputPath = positional[1];
    }

    return juce::Result::ok();
}
} // namespace tinrack
