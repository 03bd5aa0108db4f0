#include "ArtStoreCache.h"

namespace dk
{
std::shared_ptr<ArtStoreCache> ArtStoreCache::sharedCache()
{
    // Only a weak reference lives here, so the editors alone keep the art alive.
    static juce::SpinLock slotLock;
    static std::weak_ptr<ArtStoreCache> slot;

    const juce::SpinLock::ScopedLockType scopedLock (slotLock);

    if (auto living = slot.lock())
        return living;

    auto cache = std::make_shared<ArtStoreCache>();
    slot = cache;
    return cache;
}

ArtStore* ArtStoreCache::storeFor (const ArtSource& commonArt, const ArtSource& productArt)
{
    const juce::ScopedLock scopedLock (lock);
    auto& store = stores[{ commonArt.names, productArt.names }];

    if (store == nullptr)
        store = std::make_unique<ArtStore> (std::initializer_list<ArtSource> { commonArt, productArt });

    return store.get();
}

} // namespace dk
