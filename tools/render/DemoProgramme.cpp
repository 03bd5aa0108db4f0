#include "DemoProgramme.h"

#include "processing/engine/Maths.h"
#include "processing/engine/NoiseSource.h"

#include <array>
#include <cmath>

namespace tinrack
{
namespace
{
constexpr double beatSeconds = 0.5; // 120 beats per minute
constexpr double lengthSeconds = 10.0;
constexpr double musicStart = 0.5;
constexpr double musicEnd = 9.5;

double decay (double t, double seconds) { return t < 0.0 ? 0.0 : std::exp (-t / seconds); }

// Band-limited sawtooth (polyBLEP) at the given phase increment.
double sawtooth (double phase, double increment)
{
    auto value = 2.0 * phase - 1.0;

    if (phase < increment)
    {
        const auto t = phase / increment;
        value -= t + t - t * t - 1.0;
    }
    else if (phase > 1.0 - increment)
    {
        const auto t = (phase - 1.0) / increment;
        value -= t * t + t + t + 1.0;
    }

    return value;
}

// A two-pole band-pass resonator with unity gain at its centre: one formant
// of the voice.
class Resonator
{
public:
    void set (double frequency, double bandwidth, double sampleRate)
    {
        const auto r = std::exp (-pi * bandwidth / sampleRate);
        feedback1 = 2.0 * r * std::cos (2.0 * pi * frequency / sampleRate);
        feedback2 = -r * r;
        gain = 0.5 * (1.0 - r * r);
    }

    double process (double x)
    {
        const auto y = gain * (x - x2) + feedback1 * y1 + feedback2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double feedback1 = 0.0, feedback2 = 0.0, gain = 0.0, x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

struct Mix
{
    double left = 0.0, right = 0.0;

    void add (double sample, double pan) // pan -1 (left) .. +1 (right)
    {
        left += sample * std::sqrt (0.5 * (1.0 - pan));
        right += sample * std::sqrt (0.5 * (1.0 + pan));
    }
};
} // namespace

juce::AudioBuffer<float> makeDemoProgramme (double sampleRate)
{
    const auto numSamples = (int) std::lround (lengthSeconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, numSamples);

    NoiseSource snareNoise (11), hatNoise (23), breath (37);
    double kickPhase = 0.0, bassPhase = 0.0, voicePhase = 0.0;
    double bassLowPass = 0.0, hatPrevious = 0.0, snarePrevious = 0.0;
    std::array<Resonator, 3> formants;

    // Bass notes per beat (A minor), voice notes per two beats.
    const std::array<int, 8> bassLine { 33, 33, 36, 36, 31, 31, 29, 31 };
    const std::array<int, 8> melody { 57, 60, 64, 62, 60, 59, 57, 55 };
    // Formant frequencies of the vowels "a", "e", "o", "i", cycling per note.
    const std::array<std::array<double, 3>, 4> vowels {
        { { 730, 1090, 2440 }, { 530, 1840, 2480 }, { 570, 840, 2410 }, { 270, 2290, 3010 } }
    };

    for (int i = 0; i < numSamples; ++i)
    {
        const auto time = i / sampleRate;
        Mix mix;

        if (time >= musicStart && time < musicEnd)
        {
            const auto musicTime = time - musicStart;
            const auto beat = (int) (musicTime / beatSeconds);
            const auto inBeat = musicTime - beat * beatSeconds;
            const auto eighth = (int) (musicTime / (beatSeconds / 2.0));
            const auto inEighth = musicTime - eighth * beatSeconds / 2.0;
            const auto isBreak = beat >= 8 && beat < 10; // two beats of voice alone

            // Kick on every beat: a falling sine with a short click.
            if (! isBreak)
            {
                kickPhase += (50.0 + 110.0 * decay (inBeat, 0.03)) / sampleRate;
                mix.add (0.9 * std::sin (2.0 * pi * kickPhase) * decay (inBeat, 0.22), 0.0);
            }

            // Snare on beats two and four: a tone and brightened noise.
            if (! isBreak && beat % 2 == 1)
            {
                const auto noise = snareNoise.next();
                const auto bright = noise - 0.6 * snarePrevious;
                snarePrevious = noise;
                mix.add (0.35 * bright * decay (inBeat, 0.1)
                             + 0.3 * std::sin (2.0 * pi * 190.0 * inBeat) * decay (inBeat, 0.06),
                         0.05);
            }

            // Hats on the eighths, the off-beats open.
            if (! isBreak)
            {
                const auto noise = hatNoise.next();
                const auto high = noise - hatPrevious;
                hatPrevious = noise;
                mix.add (0.12 * high * decay (inEighth, eighth % 2 == 1 ? 0.08 : 0.025), 0.35);
            }

            // Bass: a filtered sawtooth, plucked on every beat.
            if (! isBreak)
            {
                const auto frequency = midiToHz (bassLine[(size_t) (beat % 8)]);
                bassPhase += frequency / sampleRate;
                bassPhase -= std::floor (bassPhase);
                const auto raw = sawtooth (bassPhase, frequency / sampleRate);
                const auto cutoff = 180.0 + 1200.0 * decay (inBeat, 0.08);
                bassLowPass += (1.0 - std::exp (-2.0 * pi * cutoff / sampleRate)) * (raw - bassLowPass);
                mix.add (0.45 * bassLowPass * (1.0 - decay (inBeat, 0.004)) * (0.5 + 0.5 * decay (inBeat, 0.3)), 0.0);
            }

            // Voice: a sawtooth glottis with vibrato and a breath of noise
            // through three formants, sung in phrases.
            const auto note = (int) (musicTime / (2.0 * beatSeconds));
            const auto inNote = musicTime - note * 2.0 * beatSeconds;
            const auto sung = inNote < 0.85;

            if (sung)
            {
                const auto vibrato = 1.0 + 0.006 * std::sin (2.0 * pi * 5.5 * musicTime) * (1.0 - decay (inNote, 0.25));
                const auto frequency = midiToHz (melody[(size_t) (note % 8)]) * vibrato;
                voicePhase += frequency / sampleRate;
                voicePhase -= std::floor (voicePhase);
                const auto source = sawtooth (voicePhase, frequency / sampleRate) + 0.05 * breath.next();
                const auto& vowel = vowels[(size_t) (note % 4)];
                double voice = 0.0;

                for (size_t f = 0; f < formants.size(); ++f)
                {
                    formants[f].set (vowel[f], 60.0 + 40.0 * (double) f, sampleRate);
                    voice += formants[f].process (source) * (f == 0 ? 1.0 : 0.6 / (double) f);
                }

                const auto envelope = (1.0 - decay (inNote, 0.03)) * std::min (1.0, (0.85 - inNote) / 0.08);
                mix.add (0.5 * voice * envelope, -0.25);
            }
        }

        buffer.setSample (0, i, (float) mix.left);
        buffer.setSample (1, i, (float) mix.right);
    }

    // Peaks at -6 dBFS, leaving the strip's gain stages room to work.
    buffer.applyGain (0.5f / buffer.getMagnitude (0, numSamples));
    return buffer;
}
} // namespace tinrack
