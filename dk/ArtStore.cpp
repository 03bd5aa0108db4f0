/*
 * Fills the store from resource tables at construction and answers lookups by stem. The
 * constructor gathers the layout documents first and the pictures after them; both passes walk a
 * table's names, split them with parseResourceName and fetch the data through bytesOf. Pictures
 * are registered as pointers into the table and not decoded here, so a table's bytes must outlive
 * the store.
 */
#include "ArtStore.h"

namespace dk
{
namespace
{
// The bytes of a resource, or null when the table has none for the name.
const char* bytesOf (const ArtSource& table, const char* name, int& size)
{
    // Cleared first, so that a lookup which leaves the size alone counts as having no bytes.
    size = 0;
    const auto* bytes = table.getNamedResource (name, size);
    return bytes != nullptr && size > 0 ? bytes : nullptr;
}

bool isComplete (const ArtSource& table)
{
    return table.names != nullptr && table.count > 0 && table.getNamedResource != nullptr;
}
} // namespace

ArtStore::ArtStore (std::initializer_list<ArtSource> tables)
{
    // The library's defaults first, so that the product's layout overrides them.
    for (const auto* stem : { "common", "art" })
        for (const auto& table : tables)
            if (isComplete (table))
                loadDocuments (table, stem);

    for (const auto& table : tables)
        if (isComplete (table))
            loadArts (table);
}

ArtStore::ArtStore (const ArtSource& table)
    : ArtStore ({ table })
{
}

void ArtStore::loadDocuments (const ArtSource& table, const juce::String& stem)
{
    for (auto index = 0; index < table.count; ++index)
    {
        const auto* name = table.names[index];
        const auto parsed = parseResourceName (name);

        // The stem must match in case too, whereas the extension was already lowered by the
        // parser.
        if (! parsed || parsed->extension != "json" || parsed->stem != stem)
            continue;

        int size = 0;

        if (const auto* bytes = bytesOf (table, name, size))
        {
            auto document = juce::JSON::parse (juce::String::fromUTF8 (bytes, size));

            // Text that does not parse gives a void value; that, like an array or a bare number,
            // is not an object and is skipped.
            if (document.getDynamicObject() != nullptr)
                documents.add (std::move (document));
        }
    }
}

void ArtStore::loadArts (const ArtSource& table)
{
    for (auto index = 0; index < table.count; ++index)
    {
        const auto* name = table.names[index];
        const auto parsed = parseResourceName (name);

        if (! parsed || parsed->extension != "png")
            continue;

        int size = 0;

        if (const auto* bytes = bytesOf (table, name, size))
        {
            // The subscript creates a null entry for a new stem, which is filled just below. Names
            // that differ only in scale meet in the same art: "knob_png" and "knob2x_png" become
            // densities 1 and 2 of "knob".
            auto& art = arts[parsed->stem.toStdString()];

            if (art == nullptr)
                art = std::make_unique<Art>();

            art->setVariant (parsed->scale, bytes, size);
        }
    }
}

// The store keeps ownership of the result, so the pointer is good only while the store lives.
Art* ArtStore::find (const juce::String& stem) const
{
    const auto found = arts.find (stem.toStdString());
    return found != arts.end() && found->second->maxScale() > 0 ? found->second.get() : nullptr;
}

} // namespace dk
