/*
 * Resolves layout names to rectangles, asking the skin first with the compiled-in default as its
 * fallback. The skin is held by reference and must outlive the lookup.
 */
#include "FaceLayout.h"

#include "FaceLayoutDefaults.h"

namespace tinrack
{
juce::Rectangle<float> faceLayoutDefault (const juce::String& name)
{
    for (const auto& entry : faceLayoutDefaults)
        if (name == entry.name)
            return { entry.x, entry.y, entry.w, entry.h };

    return {};
}

FaceLayout::FaceLayout (const dk::Skin& skinToRead)
    : skin (skinToRead)
{
}

juce::Rectangle<float> FaceLayout::rect (const juce::String& name) const
{
    if (const auto found = cache.find (name); found != cache.end())
        return found->second;

    // The result is kept even when empty, so a later change in the skin is not seen for this name.
    const auto resolved = skin.rect (name, faceLayoutDefault (name));
    cache.emplace (name, resolved);
    return resolved;
}

} // namespace tinrack
