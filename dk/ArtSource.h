#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace dk
{
// One embedded resource table, as JUCE's binary-data generator emits it. The
// address of the names array identifies the table: editors built from the same
// table share one store.
struct ArtSource
{
    const char* const* names = nullptr;
    int count = 0;
    const char* (*getNamedResource) (const char* name, int& size) = nullptr;
};

// A resource name split into its parts: "knobDrive3x_png" is the stem
// "knobDrive" at scale 3 with the extension "png".
struct ResourceName
{
    juce::String stem;
    int scale = 1;
    juce::String extension;
};

// Splits a generated resource name; nothing when it is not a stem with an
// extension. The scale comes from a "2x" or "_2x" ending of the base (1 to 3
// only; other digits stay part of the stem).
std::optional<ResourceName> parseResourceName (const juce::String& name);

} // namespace dk
