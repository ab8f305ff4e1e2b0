#pragma once

#include "common/PhysicalMemory.h"
#include "library/TTileInfo.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qx {

class LibraryFeatureCaches;
class RenderReporter;

// The photo index of a render job: one record per photo of the cell image
// list, in list order, with the photo's use count; with rotation, also the
// turned features of the first RotatedCapacity photos. Capacities are
// enforced here and nowhere else.
class TileIndex {
public:
    // The most photos a project may use on any computer.
    static constexpr int MaxPhotos = 500000;
    // What one photo of a job costs at most: its index record, its blocks
    // laid out for comparing, its share of the comparison rows and its name.
    static constexpr std::uint64_t BytesPerPhoto = 4096;
    static constexpr int RotatedCapacity = 200;

    // The most photos a project may use on a computer of memoryBytes:
    // MaxPhotos, or fewer where a quarter of the memory could not hold
    // them, so the cells, the photos being drawn and the mosaic keep the
    // rest.
    static int PhotoCapacity(std::uint64_t memoryBytes = PhysicalMemoryBytes());

    int TileInfoCount() const { return static_cast<int>(infos_.size()); }
    int RotatedCount() const { return static_cast<int>(rotated_.size()); }

    TTileInfo& TileInfo(int i) { return infos_.at(static_cast<std::size_t>(i)); }
    const TTileInfo& TileInfo(int i) const { return infos_.at(static_cast<std::size_t>(i)); }
    const TTileInfoRotated& TileInfoRotated(int i) const { return rotated_.at(static_cast<std::size_t>(i)); }

    // Throws QuiltixError when a list of `count` photos does not fit, with
    // the count and the capacity in the sentence.
    static void CheckPhotoCount(int count, std::uint64_t memoryBytes = PhysicalMemoryBytes());

    // Indexes every listed photo (decoded in parallel, on at most
    // IndexThreads threads when that is above 0; the records do not depend
    // on the number of threads). Transparent pixels are laid on `ground`
    // (an ARGB pixel word). A photo that cannot be read (gone, or of no
    // known type) repeats the previous photo's feature (all zero for the
    // first) and is marked unreadable, so no cell is given it. An empty list
    // leaves the index as it was. Use counts survive a build for photos that
    // stay within the index. A decoder error throws QuiltixError naming the
    // file; the records before it are kept. With caches, a photo they hold
    // is taken from them instead of being decoded, and each photo decoded
    // is remembered in them (Save is the caller's); the records come out
    // the same.
    void BuildTileIndex(const std::vector<std::string>& photos, std::uint32_t ground, RenderReporter& reporter,
                        LibraryFeatureCaches* caches = nullptr);
    // As above for the first RotatedCapacity photos only, plus their 24
    // turned features; corners uncovered by turning take borderColor (a raw
    // pixel word).
    void BuildRotatedTileIndex(const std::vector<std::string>& photos, std::uint32_t borderColor,
                               RenderReporter& reporter);

    // The safe mode's cap on the decoding threads: 1 spares a machine short
    // of memory or cooling; 0 uses every core the process may use.
    int IndexThreads = 0;

    // False for a photo the last build could not read; a loaded index
    // holds only readable photos.
    bool Readable(int i) const { return unreadable_.empty() || !unreadable_.at(static_cast<std::size_t>(i)); }
    // flags[i] is 1 for a readable photo i and 0 for one the last build
    // could not read, for every photo of the index.
    void ReadableFlags(std::vector<std::uint8_t>& flags) const;
    // The photos the last build could not read, in list order.
    std::vector<int> UnreadablePhotos() const;
    // Why the last build could not read photo i: the decoder's sentence, or
    // empty when it gave none (a file gone, of no known type, or known from
    // a cache as undecodable).
    std::string UnreadableReason(int i) const;

    void ResetUsedCounts();
    // Photos whose use count is above 0.
    int UsedPhotoCount() const;

    // "LibInfo.cls" and "LibInfo_R.cls" in the project folder, replaced
    // atomically. Load refuses files whose counts exceed the capacity or
    // their own length, with a sentence naming the file.
    void SaveTileIndex(const std::filesystem::path& projectFolder) const;
    void LoadTileIndex(const std::filesystem::path& projectFolder);

private:
    std::vector<TTileInfo> infos_;
    std::vector<TTileInfoRotated> rotated_;
    std::vector<std::uint8_t> unreadable_; // per photo; empty: all readable
    std::map<int, std::string> refusals_;  // the decoder's sentences by photo
};

} // namespace qx
