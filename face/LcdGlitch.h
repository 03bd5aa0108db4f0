#pragma once

#include <juce_core/juce_core.h>

namespace tinrack
{
// What the LCD shows while drive stage 3 burns: scrambled characters that
// change at random intervals, in bursts, and now and then one of five
// effects: 1 only the upper or lower 55 % of the text, 2 the text shifted
// sideways, 3 a flash of the backlight, 4 the backlight off and no text,
// 5 one character mirrored.
struct LcdGlitch
{
    static constexpr const char* pool = "0123456789.-+:%ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    juce::String text;
    int kind = 0;
    float shift = 0.0f;    // design pixels, kind 2
    bool upperBand = true; // kind 1
    int mirror = -1;       // kind 5: the character position drawn mirrored
    int burst = 0;         // quick changes left in the present burst
    double nextTime = 0.0; // seconds

    // A new scramble of a lit text (or of nothing, dim) and when the next is due.
    void scramble (juce::Random& random, bool lit, const juce::String& shownText, double now);
};

} // namespace tinrack
