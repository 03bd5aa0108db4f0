/*
 * Reads values out of parsed layout JSON by dotted key path. The rectangle and frame queries all
 * go through lookup, so they share its search order and its idea of an absent key.
 */
#include "LayoutDocuments.h"

namespace dk
{
namespace
{
juce::var valueAt (const juce::var& root, const juce::StringArray& tokens)
{
    auto value = root;

    for (const auto& token : tokens)
    {
        // A step into anything but an object, such as a number or an array, ends the walk as
        // absent.
        auto* object = value.getDynamicObject();

        if (object == nullptr || token.isEmpty() || ! object->hasProperty (token))
            return {};

        value = object->getProperty (token);
    }

    return value;
}

// A layout entry of at least four values, or void.
juce::var rectangleAt (const LayoutDocuments& layout, const juce::String& name)
{
    auto value = layout.lookup ("layout." + name);
    const auto* values = value.getArray();
    // lookup has already chosen the document, so a short array in a later one gives void here, not
    // the earlier document's rectangle.
    return values != nullptr && values->size() >= 4 ? value : juce::var();
}
} // namespace

juce::var LayoutDocuments::lookup (const juce::String& path) const
{
    const auto tokens = juce::StringArray::fromTokens (path, ".", {});

    for (auto index = documents.size(); --index >= 0;)
    {
        const auto value = valueAt (documents.getReference (index), tokens);

        if (! value.isVoid())
            return value;
    }

    return {};
}

juce::Rectangle<float> LayoutDocuments::rect (const juce::String& name, juce::Rectangle<float> fallback) const
{
    const auto value = rectangleAt (*this, name);

    if (value.isVoid())
        return fallback;

    return { (float) value[0], (float) value[1], (float) value[2], (float) value[3] };
}

bool LayoutDocuments::hasRect (const juce::String& name) const { return ! rectangleAt (*this, name).isVoid(); }

int LayoutDocuments::frames (const juce::String& kind, int fallback) const
{
    const auto value = lookup ("frames." + kind);

    if (value.isVoid())
        return fallback;

    // A stored 0 or negative count becomes 1, but a fallback is returned unchanged, so a caller
    // can pass 0 to recognise a missing entry.
    return juce::jmax (1, (int) value);
}

} // namespace dk
