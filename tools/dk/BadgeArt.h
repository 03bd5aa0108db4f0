#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's badge: a round enamel badge, a fern frond on a brake disc, in
// the dk library's palette. Drawn into a square of the given side.
void drawBadge (juce::Graphics& g, float side);
