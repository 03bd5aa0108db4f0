#include "ArtStore.h"

namespace dk
{
namespace
{
// The bytes of a resource, or null when the table has none for the name.
const char* bytesOf (const ArtSource& source, const char* name, int& size)
{
    size = 0;
    const auto* bytes = source.getNamedResource (name, size);
    return bytes != nullptr && size > 0 ? bytes : nullptr;
}
} // namespace

ArtStore::ArtStore (const ArtSource& source)
{
    if (source.names == nullptr || source.count <= 0 || source.getNamedResource == nullptr)
        return;

    // The library's defaults first, so that the product's layout overrides them.
    loadDocuments (source, "common");
    loadDocuments (source, "art");
    loadArts (source);
}

void ArtStore::loadDocuments (const ArtSource& source, const juce::String& stem)
{
    for (auto index = 0; index < source.count; ++index)
    {
        const auto* name = source.names[index];
        const auto parsed = parseResourceName (name);

        if (! parsed || parsed->extension != "json" || parsed->stem != stem)
            continue;

        int size = 0;

        if (const auto* bytes = bytesOf (source, name, size))
        {
            auto document = juce::JSON::parse (juce::String::fromUTF8 (bytes, size));

            if (document.getDynamicObject() != nullptr)
                documents.add (std::move (document));
        }
    }
}

void ArtStore::loadArts (const ArtSource& source)
{
    for (auto index = 0; index < source.count; ++index)
    {
        const auto* name = source.names[index];
        const auto parsed = parseResourceName (name);

        if (! parsed || parsed->extension != "png")
            continue;

        int size = 0;

        if (const auto* bytes = bytesOf (source, name, size))
        {
            auto& art = arts[parsed->stem.toStdString()];

            if (art == nullptr)
                art = std::make_unique<Art>();

            art->setVariant (parsed->scale, bytes, size);
        }
    }
}

Art* ArtStore::find (const juce::String& stem) const
{
    const auto found = arts.find (stem.toStdString());
    return found != arts.end() && found->second->maxScale() > 0 ? found->second.get() : nullptr;
}

} // namespace dk
