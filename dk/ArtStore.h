#pragma once

#include "Art.h"
#include "ArtSource.h"
#include "LayoutDocuments.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace dk
{
// Everything loaded from resource tables: an art per PNG stem and the common
// and art layout documents. Built completely at construction and read-only
// afterwards, apart from arts decoding their variants on first use.
class ArtStore : public LayoutDocuments
{
public:
    // Every document of stem "common" comes before every one of stem "art",
    // each stem in table order; a later table's art of the same stem and
    // scale replaces an earlier one. A table without names, count or lookup
    // adds nothing.
    ArtStore (std::initializer_list<ArtSource> tables);
    explicit ArtStore (const ArtSource& table);

    // The art of a stem, or null when there is none or it has no variant.
    Art* find (const juce::String& stem) const;

private:
    void loadDocuments (const ArtSource& table, const juce::String& stem);
    void loadArts (const ArtSource& table);

    std::map<std::string, std::unique_ptr<Art>> arts;

    JUCE_DECLARE_NON_COPYABLE (ArtStore)
};

} // namespace dk
