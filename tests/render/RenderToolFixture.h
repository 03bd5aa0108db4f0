/*
 * Gives each test a hidden scratch folder that exists only while the test runs, and helpers that
 * take names inside it. A test writes its input audio, runs the renderer through a shell, then
 * judges the exit code, the captured text and the files now in the folder.
 */
#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

// Runs the built renderer in a scratch folder, as a person would from a shell.
struct ToolRun
{
    int exitCode;
    juce::String out, err;
};

class RenderTool : public ::testing::Test
{
protected:
    ToolRun run (const juce::String& arguments)
    {
        const auto out = folder.getFile().getChildFile ("stdout.txt");
        const auto err = folder.getFile().getChildFile ("stderr.txt");
        // The arguments go in unquoted so that the shell splits them; a value with spaces needs
        // its own quotes, as in 'order=Comp > EQ'.
        const auto command = "cd " + folder.getFile().getFullPathName().quoted() + " && "
                             + juce::String (TINRACK5_RENDER).quoted() + " " + arguments + " > "
                             + out.getFullPathName().quoted() + " 2> " + err.getFullPathName().quoted();
        const auto status = std::system (command.toRawUTF8());
        // system returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
        // A shell ended by a signal gives -1.
        return { WIFEXITED (status) ? WEXITSTATUS (status) : -1, out.loadFileAsString(), err.loadFileAsString() };
    }

    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    // Writes a sine, one per channel at different frequencies, with JUCE's writers.
    void writeSine (const juce::String& name, juce::AudioFormat& format, int channels, double sampleRate,
                    int numSamples, int bits = 24)
    {
        juce::AudioBuffer<float> buffer (channels, numSamples);

        // The step is per sample, whatever the rate: at 48000 Hz channel 0 is near 76 Hz and
        // channel 1 near 153 Hz.
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, 0.5f * std::sin (0.01f * (float) (i * (channel + 1))));

        write (name, format, buffer, sampleRate, bits);
    }

    void write (const juce::String& name, juce::AudioFormat& format, const juce::AudioBuffer<float>& buffer,
                double sampleRate, int bits = 24)
    {
        auto stream = file (name).createOutputStream();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE (stream, nullptr);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (stream.get(), sampleRate, (unsigned) buffer.getNumChannels(), bits, {}, 0));
        ASSERT_NE (writer, nullptr);
        // The writer now owns the stream. Releasing it earlier would leak it if no writer was
        // made; not releasing it would delete it twice.
        stream.release();
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }

    juce::AudioBuffer<float> read (const juce::String& name, double& sampleRate)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file (name)));

        if (reader == nullptr)
        {
            ADD_FAILURE() << "cannot read " << name;
            return {};
        }

        sampleRate = reader->sampleRate;
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }

    // The names in the folder, hidden ones too, but for the tool's captured
    // output: a case shows with them that it left nothing behind.
    juce::StringArray namesInFolder() const
    {
        juce::StringArray names;

        for (const auto& entry :
             juce::RangedDirectoryIterator (folder.getFile(), false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        names.removeString ("stdout.txt");
        names.removeString ("stderr.txt");
        // Sorted, so that two listings compare equal whatever order the directory gives.
        names.sort (false);
        return names;
    }

    juce::TemporaryFile folder { juce::String(), juce::TemporaryFile::useHiddenFile };

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }
};
