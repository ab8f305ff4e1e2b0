/*
 * Saves and loads the tile index as two binary files in a project folder: LibInfo.cls holds one
 * record per photo, and LibInfo_R.cls holds the turned features. Each file is a 32-bit count
 * followed by fixed-size records, written with ByteWriter and read back field by field in the same
 * order with ByteReader. On loading, ReadCount checks each count against a capacity and against
 * the bytes left before anything is allocated. infos_ and rotated_ are replaced only after both
 * files have parsed.
 */
#include "library/TileIndex.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexFile = "LibInfo.cls";
constexpr const char* kRotatedFile = "LibInfo_R.cls";

void WriteFeature(ByteWriter& out, const TTileFeature& f)
{
    // A feature is written as its words in array order, one U32 each; ReadFeature reads them back
    // in the same order.
    for (std::uint32_t w : f.Words)
        out.U32(w);
}

TTileFeature ReadFeature(ByteReader& in)
{
    TTileFeature f;
    for (std::uint32_t& w : f.Words)
        w = in.U32();
    return f;
}

// Reads the leading count and checks it against the capacity and the
// file's length before anything is allocated.
int ReadCount(ByteReader& in, const fs::path& file, int capacity, std::size_t recordBytes)
{
    if (in.Remaining() < 4)
        throw QuiltixError("The photo index file " + QuotedPath(file) + " is too short to hold its photo count.");
    const std::int32_t count = in.I32();
    // A negative count would turn into a huge size_t, so it is refused here along with counts
    // above the capacity.
    if (count < 0 || count > capacity)
        throw QuiltixError("The photo index file " + QuotedPath(file) + " claims " + std::to_string(count) +
                           " photos; it can hold 0 to " + std::to_string(capacity) + ".");
    // count is at most capacity at this point, which bounds this product.
    const std::size_t needed = static_cast<std::size_t>(count) * recordBytes;
    if (in.Remaining() < needed)
        throw QuiltixError("The photo index file " + QuotedPath(file) + " is truncated: " + std::to_string(count) +
                           " photos need " + std::to_string(needed + 4) + " bytes but the file has " +
                           std::to_string(in.Remaining() + 4) + ".");
    return count;
}

} // namespace

void TileIndex::SaveTileIndex(const fs::path& projectFolder) const
{
    ByteWriter plain;
    plain.I32(TileInfoCount());
    // Each record is written as Reserved0, Reserved1 and UsedCount, then the feature words.
    // LoadTileIndex reads them in the same order.
    for (const TTileInfo& info : infos_) {
        plain.I32(info.Reserved0);
        plain.I32(info.Reserved1);
        plain.I32(info.UsedCount);
        WriteFeature(plain, info.Feature);
    }
    WriteFileAtomically(projectFolder / kIndexFile, plain.Data());

    ByteWriter turned;
    turned.I32(RotatedCount());
    // Each turned record is written as its Reserved words, then one feature per rotation step.
    for (const TTileInfoRotated& record : rotated_) {
        for (std::int32_t r : record.Reserved)
            turned.I32(r);
        for (const TTileFeature& f : record.Rotated)
            WriteFeature(turned, f);
    }
    WriteFileAtomically(projectFolder / kRotatedFile, turned.Data());
}

void TileIndex::LoadTileIndex(const fs::path& projectFolder)
{
    const fs::path plainFile = projectFolder / kIndexFile;
    const fs::path turnedFile = projectFolder / kRotatedFile;
    // Both files are read in full before either one is parsed.
    const auto plainBytes = ReadWholeFile(plainFile);
    const auto turnedBytes = ReadWholeFile(turnedFile);

    ByteReader plain(plainBytes);
    std::vector<TTileInfo> infos(static_cast<std::size_t>(ReadCount(plain, plainFile, PhotoCapacity(), kTileInfoBytes)));
    // ReadCount has already checked that the remaining bytes cover count records of kTileInfoBytes
    // each.
    for (TTileInfo& info : infos) {
        info.Reserved0 = plain.I32();
        info.Reserved1 = plain.I32();
        info.UsedCount = plain.I32();
        info.Feature = ReadFeature(plain);
    }

    ByteReader turned(turnedBytes);
    // The rotation file shares the record array of 201 with its count.
    std::vector<TTileInfoRotated> rotated(
        static_cast<std::size_t>(ReadCount(turned, turnedFile, RotatedCapacity + 1, kTileInfoRotatedBytes)));
    for (TTileInfoRotated& record : rotated) {
        for (std::int32_t& r : record.Reserved)
            r = turned.I32();
        for (TTileFeature& f : record.Rotated)
            f = ReadFeature(turned);
    }
    // Both files are checked before either replaces the index.
    infos_ = std::move(infos);
    // A loaded index carries no unreadable flags or refusal sentences, so ReadableFlags then
    // reports every photo as readable.
    unreadable_.clear();
    refusals_.clear();
    rotated_ = std::move(rotated);
}

} // namespace qx
