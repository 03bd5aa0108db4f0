#pragma once

#include "Ramps.h"
#include "StripSettings.h"

// The high-pass and low-pass stage. Not yet in the signal path: it keeps its
// switch fade off, so the chain never runs it.
class FiltersSection
{
public:
    void prepare (double sampleRate) noexcept { fade.prepare (sampleRate); }
    void applySettings (const StripSettings&, bool) noexcept {}
    void settle() noexcept { fade.settle(); }
    void run (double*, double*, int, int) noexcept {}
    bool isActive() const noexcept { return fade.isActive(); }

private:
    SectionFade fade;
};
