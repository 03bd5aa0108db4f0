#pragma once

#include "Art.h"
#include "ArtSource.h"
#include "LayoutDocuments.h"

#include <map>
#include <memory>
#include <string>

namespace dk
{
// Everything loaded from one resource table: an art per PNG stem and the
// common and art layout documents. Built completely at construction and
// read-only afterwards, apart from arts decoding their variants on first use.
class ArtStore : public LayoutDocuments
{
public:
    explicit ArtStore (const ArtSource& source);

    // The art of a stem, or null when there is none or it has no variant.
    Art* find (const juce::String& stem) const;

private:
    void loadDocuments (const ArtSource& source, const juce::String& stem);
    void loadArts (const ArtSource& source);

    std::map<std::string, std::unique_ptr<Art>> arts;

    JUCE_DECLARE_NON_COPYABLE (ArtStore)
};

} // namespace dk
