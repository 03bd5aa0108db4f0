#pragma once

#include "ArtStore.h"

#include <map>
#include <memory>

namespace dk
{
// The art of every resource table, shared by all editors open in the process.
// Each editor holds the cache; when the last one closes, the cache and every
// decoded picture go with it.
class ArtStoreCache
{
public:
    // The living cache, or a new empty one when no editor holds one.
    static std::shared_ptr<ArtStoreCache> sharedCache();

    // The store of a table, built on the first request; owned by the cache.
    ArtStore* storeFor (const ArtSource& source);

private:
    juce::CriticalSection lock;
    std::map<const void*, std::unique_ptr<ArtStore>> stores;
};

} // namespace dk
