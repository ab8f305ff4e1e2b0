/*
 * Measures each photo of a list into the tile index, either plain features only or plain and
 * turned features together, and answers which photos could not be read and why. Both builds call
 * CheckPhotoCount before resizing anything, so a list that is too long throws and leaves the index
 * as it was. Each build then sizes infos_ and unreadable_ to the list and empties refusals_. The
 * consumer callback carries the last readable result forward into every entry. ResetUsedCounts
 * clears each entry's UsedCount, and UsedPhotoCount counts the entries whose UsedCount is above
 * zero.
 */
#include "library/TileIndex.h"

#include "common/ParallelInOrder.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "imaging/ImageFunctions.h"
#include "library/LibraryFeatureCaches.h"
#include "library/PhotoListMeasure.h"

#include <algorithm>

namespace qx {

namespace {

// Holds the result of measuring one photo upright and turned. When Readable is false, Plain and
// Turned keep their defaults and Error may hold a sentence.
struct PhotoFeatures {
    bool Readable = false;
    std::string Error; // the decoder's sentence when it refused the photo
    TTileFeature Plain;
    TTileInfoRotated Turned;
};

// A QuiltixError from MeasurePhoto is kept as the Error text instead of being rethrown, so one bad
// file gives an unreadable result rather than ending the whole build.
PhotoFeatures MeasureTurnedPhoto(const std::string& file, std::uint32_t borderColor)
{
    PhotoFeatures result;
    TBitmap32 photo;
    // The turned corners take the colour value as a raw pixel word, as they
    // always have; transparent pixels are laid on the one feature ground.
    TMeasuredPhoto measured;
    try {
        measured = MeasurePhoto(file, PhotoFeatureGround(), photo);
    } catch (const QuiltixError& e) {
        result.Error = e.what();
    }
    if (!measured.Readable)
        return result;
    result.Readable = true;
    result.Plain = measured.Feature;
    TBitmap32 turned;
    // Step k turns the photo by k*15 degrees, so k = 2 gives 30. The turned bitmap is rebuilt from
    // the upright photo on each step, and its corners are filled with borderColor.
    for (int k = 0; k < TTileInfoRotated::kSteps; ++k) {
        RotateBitmap(photo, turned, k * 15.0, borderColor);
        result.Turned.Rotated[static_cast<std::size_t>(k)] = ComputeTileFeature(turned);
    }
    return result;
}

} // namespace

int TileIndex::PhotoCapacity(std::uint64_t memoryBytes)
{
    // A quarter of memoryBytes is divided by BytesPerPhoto and capped at MaxPhotos. For example,
    // 4000 bytes with a BytesPerPhoto of 10 fits 100. The cap is applied in 64 bits, before the
    // narrowing cast to int.
    const std::uint64_t fits = memoryBytes / 4 / BytesPerPhoto;
    return static_cast<int>(std::min<std::uint64_t>(fits, MaxPhotos));
}

void TileIndex::CheckPhotoCount(int count, std::uint64_t memoryBytes)
{
    const int capacity = PhotoCapacity(memoryBytes);
    // A list longer than the capacity fails the build with a sentence naming both numbers.
    if (count > capacity)
        throw QuiltixError("The photo list holds " + std::to_string(count) + " photos, but a project can use at most " +
                           std::to_string(capacity) + ".");
}

void TileIndex::BuildTileIndex(const std::vector<std::string>& photos, std::uint32_t ground, RenderReporter& reporter,
                               LibraryFeatureCaches* caches)
{
    const int n = static_cast<int>(photos.size());
    // An empty list returns without touching the index, so its earlier contents stay.
    if (n <= 0)
        return;
    CheckPhotoCount(n);
    infos_.resize(static_cast<std::size_t>(n));
    // unreadable_ and refusals_ are rebuilt from scratch. infos_ is only resized, so entries that
    // survive keep their UsedCount and other fields, and only Feature is overwritten.
    unreadable_.assign(static_cast<std::size_t>(n), 0);
    refusals_.clear();
    // An empty cache set is passed when caches is null.
    LibraryFeatureCaches none;
    // An unreadable photo repeats the feature before it, as if the previous
    // picture had stayed in a shared working bitmap.
    TTileFeature previous{};
    MeasurePhotoList(
        photos, ground, caches ? *caches : none,
        [&](int i, const TListedPhoto& listed) {
            // One damaged photo of thousands is left out, never the end of
            // the project.
            if (!listed.Error.empty())
                refusals_[i] = listed.Error;
            ReportPhotoDone(reporter, i, n);
            if (listed.Photo.Readable)
                previous = listed.Photo.Feature;
            infos_[static_cast<std::size_t>(i)].Feature = previous;
            unreadable_[static_cast<std::size_t>(i)] = listed.Photo.Readable ? 0 : 1;
        },
        IndexThreads);
}

void TileIndex::BuildRotatedTileIndex(const std::vector<std::string>& photos, std::uint32_t borderColor,
                                      RenderReporter& reporter)
{
    const int n = static_cast<int>(photos.size());
    if (n <= 0)
        return;
    CheckPhotoCount(n);
    // Only the first r photos, at most RotatedCapacity of them, are handed to RunParallelInOrder
    // for measuring.
    const int r = std::min(n, RotatedCapacity);
    infos_.resize(static_cast<std::size_t>(n));
    rotated_.resize(static_cast<std::size_t>(r));
    unreadable_.assign(static_cast<std::size_t>(n), 0);
    refusals_.clear();
    PhotoFeatures previous;
    RunParallelInOrder<PhotoFeatures>(
        r, [&](int i) { return MeasureTurnedPhoto(photos[static_cast<std::size_t>(i)], borderColor); },
        [&](int i, PhotoFeatures&& measured) {
            ReportPhotoDone(reporter, i, n);
            if (!measured.Error.empty())
                refusals_[i] = std::move(measured.Error);
            unreadable_[static_cast<std::size_t>(i)] = measured.Readable ? 0 : 1;
            if (measured.Readable)
                previous = std::move(measured);
            infos_[static_cast<std::size_t>(i)].Feature = previous.Plain;
            rotated_[static_cast<std::size_t>(i)].Rotated = previous.Turned.Rotated;
        },
        IndexThreads);
}

void TileIndex::ReadableFlags(std::vector<std::uint8_t>& flags) const
{
    // Every photo counts as readable when unreadable_ differs from infos_ in size, as it does
    // after LoadTileIndex clears it. Otherwise u ^ 1 turns the 1 of an unreadable photo into 0.
    flags.assign(infos_.size(), 1);
    if (unreadable_.size() == flags.size())
        std::transform(unreadable_.begin(), unreadable_.end(), flags.begin(), [](std::uint8_t u) { return u ^ 1; });
}

std::vector<int> TileIndex::UnreadablePhotos() const
{
    std::vector<int> photos;
    for (std::size_t i = 0; i < unreadable_.size(); ++i)
        if (unreadable_[i])
            photos.push_back(static_cast<int>(i));
    return photos;
}

std::string TileIndex::UnreadableReason(int i) const
{
    const auto found = refusals_.find(i);
    // A photo with no stored refusal returns an empty string. This includes unreadable photos for
    // which no error sentence was kept.
    return found == refusals_.end() ? std::string() : found->second;
}

void TileIndex::ResetUsedCounts()
{
    for (TTileInfo& info : infos_)
        info.UsedCount = 0;
}

int TileIndex::UsedPhotoCount() const
{
    return static_cast<int>(
        std::count_if(infos_.begin(), infos_.end(), [](const TTileInfo& info) { return info.UsedCount > 0; }));
}

} // namespace qx
