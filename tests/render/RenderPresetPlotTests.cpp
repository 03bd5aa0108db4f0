// The renderer's factory presets and its plots, used from a shell. A plot is
// read back as a person reads it: the curves must sit where the numbers say,
// on the grid lines the picture draws.

#include "FactoryPresets.h"
#include "RenderToolFixture.h"
#include "StripPlot.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace
{
using tinrack::PlotLayout;

class RenderPresetsAndPlots : public RenderTool
{
protected:
    // The value a saved state holds for a parameter.
    double savedValue (const juce::String& stateName, const juce::String& id)
    {
        juce::MemoryBlock state;
        EXPECT_TRUE (file (stateName).loadFileAsData (state));
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());

        if (xml == nullptr || xml->getChildByAttribute ("id", id) == nullptr)
        {
            ADD_FAILURE() << stateName << " holds no " << id;
            return 0.0;
        }

        return xml->getChildByAttribute ("id", id)->getDoubleAttribute ("value");
    }

    juce::Image plot (const juce::String& arguments, const juce::String& name = "plot.png")
    {
        const auto result = run (arguments + " --plot " + name);
        EXPECT_EQ (result.exitCode, 0) << arguments << ": " << result.err;
        return juce::ImageFileFormat::loadFrom (file (name));
    }
};

bool looksLike (juce::Colour pixel, juce::Colour wanted)
{
    const auto difference = std::abs (pixel.getRed() - wanted.getRed())
                            + std::abs (pixel.getGreen() - wanted.getGreen())
                            + std::abs (pixel.getBlue() - wanted.getBlue());
    return difference < 90;
}

// The middle row of the pixels of a colour (or of either of two) in one
// column of an area, or -1.
float rowOf (const juce::Image& image, juce::Rectangle<int> area, int column, juce::Colour colour,
             std::optional<juce::Colour> orColour = {})
{
    double sum = 0.0;
    int count = 0;

    for (int row = area.getY() + 1; row < area.getBottom() - 1; ++row)
    {
        const auto pixel = image.getPixelAt (column, row);

        if (looksLike (pixel, colour) || (orColour.has_value() && looksLike (pixel, *orColour)))
        {
            sum += row + 0.5;
            ++count;
        }
    }

    return count > 0 ? (float) (sum / count) : -1.0f;
}

// The same near a column: the dotted analog target covers the curve in places.
float curveRowNear (const juce::Image& image, juce::Rectangle<int> area, float x, juce::Colour colour)
{
    for (const auto offset : { 0, -1, 1, -2, 2, -3, 3 })
        if (const auto row = rowOf (image, area, (int) std::floor (x) + offset, colour); row >= 0.0f)
            return row;

    return -1.0f;
}

TEST_F (RenderPresetsAndPlots, ListsEveryPresetOnALine)
{
    const auto result = run ("--list-presets");
    ASSERT_EQ (result.exitCode, 0) << result.err;

    const auto lines = juce::StringArray::fromLines (result.out.trimEnd());
    const auto& presets = tinrack::factoryPresets().presets;
    ASSERT_EQ ((size_t) lines.size(), presets.size());

    for (size_t i = 0; i < presets.size(); ++i)
    {
        EXPECT_TRUE (lines[(int) i].startsWith (presets[i].name + " ")) << lines[(int) i];
        EXPECT_TRUE (lines[(int) i].endsWith (presets[i].summary)) << lines[(int) i];
    }
}

// A preset is the starting point: a saved state overrides it, and --set
// overrides both.
TEST_F (RenderPresetsAndPlots, PresetComesBeforeStateAndSet)
{
    juce::WavAudioFormat wav;
    writeSine ("in.wav", wav, 2, 48000.0, 4800);

    ASSERT_EQ (run ("--set comp_ratio=8:1 --save-state eight.state in.wav out.wav").exitCode, 0);

    const struct
    {
        const char* arguments;
        double hpf, ratio;
    } cases[] = {
        { "--preset 'Vocal Strip'", 90.0, 3.0 },
        { "--preset vocal-strip --set comp_ratio=6", 90.0, 6.0 },
        { "--preset 'Vocal Strip' --state eight.state", 20.0, 8.0 },
        { "--state eight.state --preset 'Vocal Strip' --set comp_ratio=2", 20.0, 2.0 },
    };

    for (const auto& c : cases)
    {
        const auto result = run (juce::String (c.arguments) + " --save-state after.state in.wav out.wav");
        ASSERT_EQ (result.exitCode, 0) << c.arguments << ": " << result.err;
        EXPECT_NEAR (savedValue ("after.state", "hpf"), c.hpf, 1e-3) << c.arguments;
        EXPECT_NEAR (savedValue ("after.state", "comp_ratio"), c.ratio, 1e-3) << c.arguments;
    }

    const auto unknown = run ("--preset 'Vocal' in.wav out2.wav");
    EXPECT_EQ (unknown.exitCode, 1);
    EXPECT_TRUE (unknown.err.contains ("no factory preset named 'Vocal'")) << unknown.err;
    EXPECT_FALSE (file ("out2.wav").exists());
}

TEST_F (RenderPresetsAndPlots, BadPlotCommandsAreRefused)
{
    const struct
    {
        const char* arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        { "--plot picture.jpg", 2, "must end in .png" },
        { "--plot", 2, "--plot needs a value" },
        { "--plot picture.png only-one.wav", 2, "expected INPUT and OUTPUT" },
        { "--plot no-such-folder/picture.png", 1, "cannot write the plot" },
    };

    for (const auto& c : cases)
    {
        const auto result = run (c.arguments);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE (result.err.contains (c.message)) << c.arguments << " said: " << result.err;
    }
}

// The 10 kHz low-pass is 3 dB down at 10 kHz: on the picture its curve crosses
// the -3 dB level at the 10 kHz grid line.
TEST_F (RenderPresetsAndPlots, LowPassCornerSitsOnTheTenKilohertzLine)
{
    const auto image = plot ("--set filt_in=on --set lpf=10k");
    const PlotLayout layout (false);
    ASSERT_EQ (image.getWidth(), PlotLayout::width);
    ASSERT_EQ (image.getHeight(), layout.height);

    const auto area = layout.response;
    const auto tenKilohertz = (int) std::floor (layout.xOfFrequency (10000.0));
    const auto plusTwelve = (int) std::floor (layout.yOfResponseDb (12.0));
    EXPECT_TRUE (looksLike (image.getPixelAt (tenKilohertz, plusTwelve + 5), tinrack::plotcolours::grid))
        << "the 10 kHz grid line";

    for (const auto db : { 6.0, -6.0 })
        EXPECT_TRUE (looksLike (image.getPixelAt (area.getX() + 3, (int) std::floor (layout.yOfResponseDb (db))),
                                tinrack::plotcolours::grid))
            << "the " << db << " dB grid line";

    // Where the curve first falls below -3 dB, read from the pixels.
    const auto minusThree = layout.yOfResponseDb (-3.0);
    int crossing = -1;

    for (int column = area.getX() + 1; column < area.getRight() - 1 && crossing < 0; ++column)
        if (const auto row = rowOf (image, area, column, tinrack::plotcolours::strip); row >= minusThree)
            crossing = column;

    EXPECT_NEAR (crossing, tenKilohertz, 2);
    EXPECT_NEAR (curveRowNear (image, area, layout.xOfFrequency (1000.0), tinrack::plotcolours::strip),
                 layout.yOfResponseDb (0.0), 2.0)
        << "flat a decade below";
    EXPECT_NEAR (curveRowNear (image, area, layout.xOfFrequency (18000.0), tinrack::plotcolours::strip),
                 layout.yOfResponseDb (-10.0 * std::log10 (1.0 + std::pow (1.8, 4.0))), 3.0)
        << "12 dB per octave above, as the Butterworth prototype";
}

// A bell of +12 dB at 1 kHz peaks there, and the analog target is drawn with
// it. Where a dot of the target covers the curve, the dot is the curve.
TEST_F (RenderPresetsAndPlots, EqBellPeaksAtItsFrequencyWithTheAnalogTargetBesideIt)
{
    const auto image = plot ("--set eq_in=on --set eq_lmf_freq=1k --set eq_lmf_gain=12");
    const PlotLayout layout (false);
    const auto area = layout.response;

    std::vector<float> rows;

    for (int column = area.getX(); column < area.getRight(); ++column)
        rows.push_back (rowOf (image, area, column, tinrack::plotcolours::strip, tinrack::plotcolours::analog));

    float peakRow = (float) area.getBottom();

    for (const auto row : rows)
        if (row >= 0.0f)
            peakRow = std::min (peakRow, row);

    // The top is flat to the eye over a few columns; its middle is the peak.
    double sum = 0.0;
    int count = 0;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i] >= 0.0f && rows[i] <= peakRow + 0.75f)
        {
            sum += area.getX() + (double) i + 0.5;
            ++count;
        }
    }

    ASSERT_GT (count, 0);
    EXPECT_NEAR (sum / count, layout.xOfFrequency (1000.0), 2.0);
    EXPECT_NEAR (peakRow, layout.yOfResponseDb (12.0), 2.0);

    // The dotted target shows in many columns, each time on the curve.
    int dotted = 0, besideTheCurve = 0;

    for (int column = area.getX() + 4; column < area.getRight() - 4; ++column)
    {
        const auto analog = rowOf (image, area, column, tinrack::plotcolours::analog);

        if (analog < 0.0f)
            continue;

        ++dotted;
        const auto strip = curveRowNear (image, area, (float) column, tinrack::plotcolours::strip);
        besideTheCurve += strip >= 0.0f && std::abs (analog - strip) <= 2.0f ? 1 : 0;
    }

    EXPECT_GT (dotted, area.getWidth() / 5);
    EXPECT_GE (besideTheCurve, dotted * 9 / 10);
}

// Threshold -20 dB and 4:1 with the 6 dB knee: -40 dBFS passes, the threshold
// itself comes out 0.56 dB lower, and -10 dBFS comes out at -17.5 dBFS.
TEST_F (RenderPresetsAndPlots, CompressorCurveFollowsThresholdRatioAndKnee)
{
    const auto image = plot ("--set comp_in=on --set comp_thr=-20 --set comp_ratio=4:1");
    const PlotLayout layout (false);

    for (const auto& [input, output] : { std::pair { -40.0, -40.0 }, std::pair { -20.0, -20.5625 },
                                         std::pair { -10.0, -17.5 }, std::pair { -2.0, -15.5 } })
        EXPECT_NEAR (
            rowOf (image, layout.compressor, (int) std::floor (layout.xOfInputDb (input)), tinrack::plotcolours::curve),
            layout.yOfOutputDb (output), 2.0)
            << "input " << input << " dBFS";
}

// A file loud for two seconds (-10 dBFS, steady peaks) and quiet for two
// (-50 dBFS): the compressor holds 7.5 dB of reduction while it is loud, the
// gate closes by its 30 dB range while it is quiet, and the waveform shows
// the output's lower peaks inside the input's.
TEST_F (RenderPresetsAndPlots, RenderedPlotShowsGainsOverTimeUnderTheWaveform)
{
    constexpr double rate = 48000.0;
    juce::AudioBuffer<float> buffer (1, (int) (4 * rate));

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto level = i < 2 * rate ? 0.31622777f : 0.0031622777f;
        buffer.setSample (0, i, (i / 240) % 2 == 0 ? level : -level); // a 100 Hz square: its peak never moves
    }

    juce::WavAudioFormat wav;
    write ("steps.wav", wav, buffer, rate, 32);

    const auto image =
        plot ("--set comp_in=on --set comp_thr=-20 --set comp_ratio=4:1 --set comp_att=1 --set comp_rel=50"
              " --set gate_in=on --set gate_thr=-40 --set gate_range=30 --set gate_rel=20 --set gate_hold=0"
              " steps.wav out.wav");
    const PlotLayout layout (true);
    ASSERT_EQ (image.getWidth(), PlotLayout::width);
    ASSERT_EQ (image.getHeight(), layout.height);

    const auto columnAt = [&] (double seconds) { return (int) std::floor (layout.xOfTime (seconds, 4.0)); };
    const struct
    {
        double seconds, compDb, gateDb;
    } moments[] = { { 0.5, -7.5, 0.0 }, { 1.5, -7.5, 0.0 }, { 2.8, 0.0, -30.0 }, { 3.6, 0.0, -30.0 } };

    for (const auto& moment : moments)
    {
        const auto column = columnAt (moment.seconds);
        EXPECT_NEAR (rowOf (image, layout.gains, column, tinrack::plotcolours::compGain),
                     layout.yOfGainDb (moment.compDb), 2.0)
            << moment.seconds << " s";
        EXPECT_NEAR (rowOf (image, layout.gains, column, tinrack::plotcolours::gateGain),
                     layout.yOfGainDb (moment.gateDb), 2.0)
            << moment.seconds << " s";
    }

    // In the loud part the output peaks at 0.13 (-17.5 dBFS), inside the input's 0.32.
    const auto column = columnAt (1.0);
    const auto& area = layout.waveform;
    const auto rowOfAmplitude = [&] (double amplitude)
    { return (int) std::floor (area.getCentreY() - amplitude * area.getHeight() / 2); };
    EXPECT_TRUE (looksLike (image.getPixelAt (column, rowOfAmplitude (0.10)), tinrack::plotcolours::output));
    EXPECT_FALSE (looksLike (image.getPixelAt (column, rowOfAmplitude (0.20)), tinrack::plotcolours::output));
    EXPECT_NEAR (rowOf (image, area.withBottom (area.getCentreY()), column, tinrack::plotcolours::input),
                 rowOfAmplitude (0.316) + 0.5, 1.0);
}
} // namespace
