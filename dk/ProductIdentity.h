#pragma once

#include <juce_core/juce_core.h>

namespace dk
{
// Who the editor belongs to, as the product tells it: the about panel, the
// badge and the title bar of an editor without art show it.
struct ProductIdentity
{
    juce::String name;
    juce::String version;
    juce::String maker;
    juce::String website;
};

} // namespace dk
