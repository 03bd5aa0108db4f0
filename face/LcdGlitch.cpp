/*
 * Makes one random frame of the disturbed LCD at a time. Each call rebuilds the text, draws lots
 * for an effect and sets the time of the next change, while the burst count carries over between
 * calls to steer the pace. The shift and the band keep old values unless their effect is drawn, so
 * they mean something only together with the kind.
 */
#include "LcdGlitch.h"

namespace tinrack
{
namespace
{
juce::juce_wchar randomPoolCharacter (juce::Random& random)
{
    // 41 is the length of the pool (10 digits, 5 signs, 26 letters) and must change along with it.
    return (juce::juce_wchar) LcdGlitch::pool[random.nextInt (41)];
}
} // namespace

void LcdGlitch::scramble (juce::Random& random, bool lit, const juce::String& shownText, double now)
{
    text = {};

    if (lit)
    {
        juce::Array<juce::juce_wchar> letters;

        for (auto c : shownText.toUpperCase())
            letters.add (c);

        // Shuffled, then each character replaced at random.
        for (auto i = letters.size() - 1; i >= 1; --i)
            letters.swap (i, random.nextInt (i + 1));

        for (auto& c : letters)
            if (random.nextFloat() < 0.45f)
                c = randomPoolCharacter (random);

        for (auto c : letters)
            text += juce::String::charToString (c);
    }
    else
    {
        // Gives 3 to 8 characters, as nextInt (6) yields 0 to 5.
        const auto count = random.nextInt (6) + 3;

        for (int i = 0; i < count; ++i)
            text += random.nextFloat() < 0.12f ? juce::String (" ")
                                               : juce::String::charToString (randomPoolCharacter (random));
    }

    kind = 0;
    mirror = -1;

    // About a third of the frames get an effect, 7 % for each of the five.
    if (random.nextFloat() < 0.35f)
    {
        switch (random.nextInt (5))
        {
            case 0:
                kind = 1;
                upperBand = random.nextBool();
                break;
            case 1:
            {
                kind = 2;
                const auto sign = random.nextBool() ? 1.0f : -1.0f;
                shift = (random.nextFloat() * 0.7f + 0.6f) * sign;
                break;
            }
            case 2:
                kind = 3;
                break;
            case 3:
                kind = 4;
                break;
            default:
                kind = 5;
                // nextInt needs a positive bound, and a lit but empty text has length 0.
                mirror = random.nextInt (juce::jmax (1, text.length()));
                break;
        }
    }

    double interval;

    if (burst <= 0)
    {
        if (random.nextFloat() < 0.25f)
        {
            // With a burst of 2, this change and the next two are quick before the pace is drawn
            // again.
            burst = random.nextInt (5) + 2;
            interval = 0.06 + 0.04 * random.nextDouble();
        }
        else
        {
            interval = 0.18 + 0.22 * random.nextDouble();
        }
    }
    else
    {
        --burst;
        interval = 0.06 + 0.05 * random.nextDouble();
    }

    // The flash and the blackout are cut to 0.09 s at most, even outside a burst.
    if (kind == 3 || kind == 4)
        interval = juce::jmin (interval, 0.09);

    nextTime = now + interval;
}

} // namespace tinrack
