#pragma once

#include "ArtStore.h"

#include <map>
#include <memory>
#include <utility>

namespace dk
{
// The art of every pair of resource tables (the library's common art and a
// product's), shared by all editors open in the process. Each editor holds the
// cache; when the last one closes, the cache and every decoded picture go with
// it.
class ArtStoreCache
{
public:
    // The living cache, or a new empty one when no editor holds one.
    static std::shared_ptr<ArtStoreCache> sharedCache();

    // The store of the common table followed by the product's, built on the
    // first request; owned by the cache.
    ArtStore* storeFor (const ArtSource& commonArt, const ArtSource& productArt);

private:
    juce::CriticalSection lock;
    std::map<std::pair<const void*, const void*>, std::unique_ptr<ArtStore>> stores;
};

} // namespace dk
