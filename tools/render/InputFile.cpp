/*
 * Opens an audio file for rendering, or refuses it with a one-line reason. Checks on the path come
 * first, then the formats JUCE knows are tried until one yields a reader, then the reader's header
 * values are tested, and last the audio itself. A WAV or AIFF file has its last frame read through
 * a stream that notes short reads. A FLAC file is decoded from start to end by libFLAC, apart from
 * the reader handed back.
 */
#include "InputFile.h"

#include "FileNames.h"

#include <FLAC/stream_decoder.h>

namespace tinrack
{
namespace
{
// An input stream that remembers whether a read came back short: in a WAV or
// AIFF file that means the audio ends before its header says it does.
class ShortReadWatch : public juce::InputStream
{
public:
    explicit ShortReadWatch (std::unique_ptr<juce::InputStream> streamToWatch)
        : source (std::move (streamToWatch))
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    // The source's count is passed on unchanged, so the reader behaves as it would without the
    // watch. The flag is not lowered again: a later full read does not hide an earlier short one.
    int read (void* destination, int bytes) override
    {
        const auto got = source->read (destination, bytes);
        shortRead = shortRead || got < bytes;
        return got;
    }

    bool sawShortRead() const noexcept { return shortRead; }

private:
    std::unique_ptr<juce::InputStream> source;
    bool shortRead = false;
};

// Decodes the whole FLAC stream: every frame's checksum, the number of
// samples and, when the encoder stored one, the MD5 sum of the audio.
juce::Result verifyFlac (const juce::File& file)
{
    struct Verification
    {
        bool frameError = false;
        FLAC__uint64 samples = 0;
    } verification;

    const auto onFrame =
        [] (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const[], void* data)
    {
        // blocksize counts samples per channel, as the stream's total does: a stereo frame of 4096
        // adds 4096, not 8192.
        static_cast<Verification*> (data)->samples += frame->header.blocksize;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    };
    // libFLAC reports a bad frame here and goes on decoding, so the result of the decoding call
    // alone would not show it.
    const auto onError = [] (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
    { static_cast<Verification*> (data)->frameError = true; };

    auto* decoder = FLAC__stream_decoder_new();

    if (decoder == nullptr)
        return juce::Result::fail ("cannot check " + quoted (file) + ": out of memory");

    FLAC__stream_decoder_set_md5_checking (decoder, true);
    auto readable = FLAC__stream_decoder_init_file (decoder, file.getFullPathName().toRawUTF8(), onFrame, nullptr,
                                                    onError, &verification)
                    == FLAC__STREAM_DECODER_INIT_STATUS_OK;
    readable = readable && FLAC__stream_decoder_process_until_end_of_stream (decoder);
    // Read before finish, which resets the decoder. Zero means that the stream does not state its
    // length, and the count is then not compared.
    const auto expected = FLAC__stream_decoder_get_total_samples (decoder);
    const auto checksumHolds = FLAC__stream_decoder_finish (decoder);
    FLAC__stream_decoder_delete (decoder);

    // The count catches a file cut between two frames, where the frames that remain are intact:
    // with 48000 samples announced and one frame of 4096 missing, 43904 arrive.
    if (! readable || verification.frameError || ! checksumHolds || (expected > 0 && verification.samples != expected))
        return juce::Result::fail (quoted (file) + " is damaged: its audio does not decode completely");

    return juce::Result::ok();
}

bool isPcmDepth (unsigned int bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }
} // namespace

// A failed result can leave a reader behind, for example after the channel test, so the caller has
// to go by the result and not by the pointer.
juce::Result openInput (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader)
{
    if (file.isDirectory())
        return juce::Result::fail ("cannot read " + quoted (file) + ": it is a folder, not an audio file");

    if (! file.existsAsFile())
        return juce::Result::fail ("cannot read " + quoted (file) + ": no such file");

    if (file.getSize() == 0)
        return juce::Result::fail ("cannot read " + quoted (file) + ": the file is empty");

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const ShortReadWatch* watch = nullptr;
    const juce::AudioFormat* format = nullptr;

    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* candidate = formats.getKnownFormat (i);

        if (! candidate->canHandleFile (file))
            continue;

        // A reader that is created owns the stream; if none is, the true argument has the stream
        // deleted. watch is therefore valid only while reader is set, which the null test after
        // the loop makes sure of.
        auto stream = std::make_unique<ShortReadWatch> (file.createInputStream());
        watch = stream.get();
        reader.reset (candidate->createReaderFor (stream.release(), true));
        format = candidate;

        if (reader != nullptr)
            break;
    }

    if (reader == nullptr)
        return juce::Result::fail ("cannot read " + quoted (file) + ": not a readable WAV, AIFF or FLAC file");

    if (reader->numChannels < 1 || reader->numChannels > 2)
        return juce::Result::fail (quoted (file) + " has " + juce::String (reader->numChannels)
                                   + " channels; only mono and stereo files can be processed");

    const auto isFlac = dynamic_cast<const juce::FlacAudioFormat*> (format) != nullptr;

    if (! isFlac && ! isPcmDepth (reader->bitsPerSample))
        return juce::Result::fail (quoted (file) + " has " + juce::String (reader->bitsPerSample)
                                   + "-bit samples; WAV and AIFF files must have 8, 16, 24 or 32 bits");

    // Written as a negated range so that a rate that is not a number, for which both comparisons
    // are false, is refused too.
    if (! (reader->sampleRate >= lowestInputRate && reader->sampleRate <= highestInputRate))
        return juce::Result::fail (quoted (file) + " is at " + juce::String (reader->sampleRate) + " Hz; "
                                   + "the renderer takes " + juce::String ((int) lowestInputRate) + " to "
                                   + juce::String ((int) highestInputRate) + " Hz, the rates Tinrack 5 is tested at");

    // Also keeps the position of the last frame, lengthInSamples - 1, from going below zero.
    if (reader->lengthInSamples <= 0)
        return juce::Result::fail (quoted (file) + " holds no audio");

    if (isFlac)
        return verifyFlac (file);

    // The last frame of the audio, read back: a short read means the file
    // was cut before the end its header announces.
    juce::AudioBuffer<float> lastFrame ((int) reader->numChannels, 1);
    reader->read (&lastFrame, 0, 1, reader->lengthInSamples - 1, true, true);

    if (watch->sawShortRead())
        return juce::Result::fail (quoted (file) + " is damaged: its audio ends before its header says (cut short?)");

    return juce::Result::ok();
}
} // namespace tinrack
