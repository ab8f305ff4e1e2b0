/*
 * Keeps one decoded photo per key with a count of announced uses. Expect builds the map and counts
 * uses, Acquire loads the photo under the entry's own mutex and adds its size to held_, and
 * Release ends one use and may drop the photo.
 */
#include "render/TilePhotoCache.h"

#include <stdexcept>
#include <string>

namespace qx {

TilePhotoCache::TilePhotoCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

void TilePhotoCache::Expect(const TTilePhotoKey& key)
{
    // operator[] makes a null pointer for a new key, so repeated Expect calls on one key share one
    // entry and add to its count.
    std::unique_ptr<TEntry>& entry = entries_[key];
    if (!entry)
        entry = std::make_unique<TEntry>();
    ++entry->Remaining;
}

TilePhotoCache::TEntry& TilePhotoCache::EntryOf(const TTilePhotoKey& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        throw std::logic_error("Photo " + std::to_string(key.Photo) + " was acquired from the tile photo cache without being expected.");
    return *found->second;
}

std::shared_ptr<const TTilePhoto> TilePhotoCache::Acquire(const TTilePhotoKey& key, const TLoader& load)
{
    TEntry& entry = EntryOf(key);
    std::lock_guard lock(entry.Mutex);
    if (!entry.Photo) {
        auto photo = std::make_shared<const TTilePhoto>(load());
        // The size is pixel count times pixel size: a 256 x 192 photo counts 49152 times
        // sizeof(TColor32) bytes.
        entry.Bytes = static_cast<std::size_t>(photo->Picture.Width()) * static_cast<std::size_t>(photo->Picture.Height()) *
                      sizeof(TColor32);
        entry.Photo = std::move(photo);
        held_ += entry.Bytes;
    }
    return entry.Photo;
}

void TilePhotoCache::Release(const TTilePhotoKey& key)
{
    TEntry& entry = EntryOf(key);
    std::lock_guard lock(entry.Mutex);
    --entry.Remaining;
    // held_ is compared before this release subtracts, so the release that brings the cache back
    // under budget still drops its photo.
    if (entry.Photo && (entry.Remaining <= 0 || held_ > budget_)) {
        held_ -= entry.Bytes;
        entry.Photo.reset();
    }
}

} // namespace qx
