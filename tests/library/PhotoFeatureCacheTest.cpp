/*
 * Checks the photo feature cache: Store fills records, ToBytes and FromBytes turn them into bytes
 * and back, and Find returns a record only for the same path, stamp and, for a photo laid on a
 * ground, the same ground. The byte checks rest on the layout the tests read back: an eight-byte
 * magic, the version at offset 8, a little-endian record count at 12, a checksum in bytes 16 to 23
 * over every byte from 24, then the records sorted by path. FromBytes must throw on damaged bytes
 * with a sentence that names the file. LoadFeatureCache turns the same damage, or a missing file,
 * into an empty cache. FeatureCacheFile and FolderWritable decide where the cache file lives.
 */
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "library/FeatureCacheFile.h"
#include "library/PhotoFeatureCache.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// These are the two grounds the tests lay photos on. Find must be given the same one for a photo
// laid on a ground, while either serves a photo that is not.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Builds a measured photo from a seed. A readable one gets feature words that vary with both the
// seed and the word index, so records of different seeds differ. An unreadable one gets no words
// but a refusal sentence, whose length the repeated-photo case counts on.
qx::TMeasuredPhoto Measured(std::uint32_t seed, bool readable = true, bool laidOnGround = false,
                            std::uint32_t ground = kBlack)
{
    qx::TMeasuredPhoto photo;
    photo.Readable = readable;
    photo.LaidOnGround = laidOnGround;
    photo.Ground = ground;
    if (readable)
        for (std::size_t w = 0; w < photo.Feature.Words.size(); ++w)
            photo.Feature.Words[w] = seed * 2654435761u + static_cast<std::uint32_t>(w) * 40503u;
    else
        photo.Refusal = "The JPEG file \"/photos/" + std::to_string(seed) + "\" cannot be decoded: no picture.";
    return photo;
}

// Three records that use every field: a readable photo with a large size
// and a negative time, an unreadable one with the decoder's reason and one
// laid on a white ground.
qx::PhotoFeatureCache ThreeRecords()
{
    // The records are stored out of path order, yet the round trip finds /photos/a.bmp as the
    // first record in the bytes, so the writer sorts by path.
    qx::PhotoFeatureCache cache;
    cache.Store("/photos/b.jpg", {5'000'000'000ull, -17, 0xFEDCBA9876543210ull}, Measured(1));
    cache.Store("/photos/a.bmp", {1234, 1'700'000'000'123'456'789}, Measured(2, false));
    cache.Store("/photos/ü c.jpg", {99, 42}, Measured(3, true, true, kWhite));
    return cache;
}

// Writes v little-endian at offset `at`, the byte order of the header count and the record
// lengths. The caller must leave four bytes there.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Recomputes the checksum after a change, so the loader's other checks are
// what must catch it.
void Reseal(std::vector<std::uint8_t>& bytes)
{
    // Each byte from offset 24, after the header, is xored into the hash, and the hash is then
    // multiplied by the fixed multiplier. The 64-bit result is stored low half first in bytes 16
    // to 23, which is where the loader compares it.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 24; i < bytes.size(); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    PutU32(bytes, 16, static_cast<std::uint32_t>(hash));
    PutU32(bytes, 20, static_cast<std::uint32_t>(hash >> 32));
}

} // namespace

TEST(PhotoFeatureCache, RoundTripKeepsEveryFieldAndWritesTheSameBytes)
{
    const qx::PhotoFeatureCache cache = ThreeRecords();
    const std::vector<std::uint8_t> bytes = cache.ToBytes();
    const qx::PhotoFeatureCache back = qx::PhotoFeatureCache::FromBytes(bytes, "mem.cache");
    ASSERT_EQ(back.RecordCount(), 3);
    const qx::TMeasuredPhoto* b = back.Find("/photos/b.jpg", {5'000'000'000ull, -17, 0xFEDCBA9876543210ull}, kBlack);
    const qx::TMeasuredPhoto* a = back.Find("/photos/a.bmp", {1234, 1'700'000'000'123'456'789}, kBlack);
    const qx::TMeasuredPhoto* c = back.Find("/photos/ü c.jpg", {99, 42}, kWhite);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*b, Measured(1));
    EXPECT_EQ(*a, Measured(2, false));
    EXPECT_EQ(*c, Measured(3, true, true, kWhite));
    // Writing what was read gives identical bytes, so for these records no field is lost or
    // reordered in a round trip.
    EXPECT_EQ(back.ToBytes(), bytes);
    // Magic, version, three records; records in path order.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "QXPHFEAT");
    EXPECT_EQ(bytes[8], qx::PhotoFeatureCache::kVersion);
    // Byte 12 is the low byte of the little-endian count, so it holds 3 for three records.
    EXPECT_EQ(bytes[12], 3);
    // Offsets 24 to 27 hold the first path's length, so its 13 bytes run from 28 to 41. They hold
    // the path that sorts first.
    EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 41), "/photos/a.bmp");
}

TEST(PhotoFeatureCache, ARecordServesOnlyTheFileItWasMadeFrom)
{
    qx::PhotoFeatureCache cache;
    // Both records share size and time, so only the path, the third stamp value and the ground
    // decide the hits below.
    cache.Store("/p/opaque.jpg", {100, 7}, Measured(1));
    cache.Store("/p/laid.png", {100, 7}, Measured(2, true, true, kWhite));
    const struct {
        const char* Path;
        qx::TPhotoStamp Stamp;
        std::uint32_t Ground;
        bool Hit;
    } cases[] = {
        {"/p/opaque.jpg", {100, 7}, kBlack, true},
        {"/p/opaque.jpg", {100, 7}, kWhite, true}, // no transparent pixels: any ground
        {"/p/opaque.jpg", {101, 7}, kBlack, false},
        {"/p/opaque.jpg", {100, 8}, kBlack, false},
        {"/p/opaque.jpg", {100, 7, 1}, kBlack, false}, // same size and time, other content
        {"/p/other.jpg", {100, 7}, kBlack, false},
        {"/p/laid.png", {100, 7}, kWhite, true},
        {"/p/laid.png", {100, 7}, kBlack, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cache.Find(c.Path, c.Stamp, c.Ground) != nullptr, c.Hit)
            << c.Path << " " << c.Stamp.Size << " " << c.Stamp.Modified << " " << std::hex << c.Ground;
}

TEST(PhotoFeatureCache, DamagedOrForeignBytesAreRefusedAndTheFileIsIgnored)
{
    const std::vector<std::uint8_t> good = ThreeRecords().ToBytes();
    // The first record's path length sits at 24, its flag byte at 24 + 4 +
    // 13 + 24 (after size, time and fingerprint).
    const std::size_t firstFlags = 24 + 4 + 13 + 24;
    // firstFlags is 24 + 4 + 13 + 24 = 65, because the first record is /photos/a.bmp, whose path
    // has 13 bytes. Every later offset is derived from it.
    const struct {
        const char* Name;
        std::function<void(std::vector<std::uint8_t>&)> Damage;
        const char* Problem;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "is no photo feature cache."},
        {"foreign magic", [](auto& b) { b[0] = 'X'; }, "is no photo feature cache."},
        {"older measurement", [](auto& b) { b[8] = 1; }, "has version 1; this program reads version 4."},
        {"huge count", [](auto& b) { PutU32(b, 12, 0xFFFFFFFF); }, "claims 4294967295 photos"},
        {"flipped feature bit", [](auto& b) { b[b.size() - 3] ^= 0x10; }, "checksum does not match"},
        {"truncated", [](auto& b) { b.resize(b.size() - 1); }, "checksum does not match"},
        {"path longer than the file",
         [](auto& b) {
             // Resealed so the checksum passes and the path-length check itself must reject 32767,
             // a length that runs past the end of the bytes.
             PutU32(b, 24, 0x7FFF);
             Reseal(b);
         },
         "record 1 has a path of 32767 bytes."},
        {"empty path",
         [](auto& b) {
             // A zero-length path is refused on its own, even though it fits in the file.
             PutU32(b, 24, 0);
             Reseal(b);
         },
         "record 1 has a path of 0 bytes."},
        {"unknown flag",
         [&](auto& b) {
             // Sets the top bit of the flag byte at offset 65, a bit the reader does not accept.
             b[firstFlags] |= 0x80;
             Reseal(b);
         },
         "record 1 has unknown flags."},
        {"reason longer than the file",
         [&](auto& b) {
             // 65 + 1 + 4 + 344 = 414 is where the first record, the unreadable a.bmp, keeps its
             // reason length. A length of 32767 there runs past the file.
             PutU32(b, firstFlags + 1 + 4 + 344, 0x7FFF);
             Reseal(b);
         },
         "record 1 ends before its reason."},
        {"trailing byte",
         [](auto& b) {
             // One extra zero byte after the last record, resealed, so only the end-of-records
             // check can count it.
             b.push_back(0);
             Reseal(b);
         },
         "1 bytes follow its last record."},
        {"repeated photo",
         [&](auto& b) {
             // The second path ("/photos/b.jpg") becomes the first's.
             const std::size_t second = firstFlags + 1 + 4 + 344 + 4 + Measured(2, false).Refusal.size();
             // The second record starts at 414 + 4 + 56 = 474, since seed 2's refusal is 56 bytes.
             // Skipping its 4-byte length and the 8 bytes of "/photos/" reaches "b.jpg", which
             // becomes the same-length "a.bmp", so the path repeats the first record's.
             b[second + 4 + 8] = 'a';
             b[second + 4 + 9] = '.';
             b[second + 4 + 10] = 'b';
             b[second + 4 + 11] = 'm';
             b[second + 4 + 12] = 'p';
             Reseal(b);
         },
         "record 2 repeats a photo."},
    };
    const qx::test::TestFolder folder("qx_featurecache_");
    // The cases without Reseal either alter header bytes below offset 24, which the checksum does
    // not cover, or alter covered bytes and fail the checksum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::uint8_t> bytes = good;
        c.Damage(bytes);
        const fs::path file = folder.Path() / "photofeatures.cache";
        try {
            qx::PhotoFeatureCache::FromBytes(bytes, file);
            ADD_FAILURE() << "accepted";
        } catch (const qx::QuiltixError& e) {
            const std::string sentence = e.what();
            // rfind at position 0 succeeds only when the sentence starts with this prefix.
            EXPECT_EQ(sentence.rfind("The photo feature cache " + qx::QuotedPath(file) + " ", 0), 0u) << sentence;
            EXPECT_NE(sentence.find(c.Problem), std::string::npos) << sentence;
        }
        // The same damaged bytes on disk must not throw from LoadFeatureCache; they load as an
        // empty cache.
        qx::WriteFileAtomically(file, bytes);
        EXPECT_EQ(qx::LoadFeatureCache(file).RecordCount(), 0);
    }
}

TEST(PhotoFeatureCache, SavedFileLoadsBackAndAMissingFileIsAnEmptyCache)
{
    const qx::test::TestFolder folder("qx_featurecache_");
    // Neither "made" nor "on" exists yet. Loading the missing file gives an empty cache, and
    // saving must create both folders for the later load to return the three records.
    const fs::path file = folder.Path() / "made" / "on" / "demand.cache";
    EXPECT_EQ(qx::LoadFeatureCache(file).RecordCount(), 0);
    qx::SaveFeatureCache(file, ThreeRecords());
    EXPECT_EQ(qx::LoadFeatureCache(file).ToBytes(), ThreeRecords().ToBytes());

    // A folder where the file should be cannot be replaced.
    fs::create_directories(folder.Path() / "blocked.cache");
    EXPECT_THROW(qx::SaveFeatureCache(folder.Path() / "blocked.cache", ThreeRecords()), qx::QuiltixError);
    // Loading a path that is a folder also gives an empty cache rather than an error.
    EXPECT_EQ(qx::LoadFeatureCache(folder.Path() / "blocked.cache").RecordCount(), 0);
}

namespace {

// Turns a fixed map into an EnvironmentLookup, so a test chooses every variable the code under
// test sees. A name missing from the map reads as unset. The map is moved into the lambda, which
// owns it from then on.
qx::EnvironmentLookup Environment(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

} // namespace

// Tests may run as root, whom no permission stops, so the writability test
// is replaced where a folder must count as read-only.
TEST(FeatureCacheFile, LivesInTheLibraryUnlessTheProgramMayNotWriteThere)
{
    const qx::test::TestFolder folder("qx_featurecache_");
    const fs::path library = folder.Path() / "app" / "PhotoLibs" / "Holiday";
    // A library under share/quiltix/PhotoLibs counts as part of an installed copy.
    const fs::path shipped = folder.Path() / "share" / "quiltix" / "PhotoLibs" / "Holiday";
    fs::create_directories(library);
    fs::create_directories(shipped);
    const fs::path cacheHome = folder.Path() / "cache";
    // Each call pairs the environment with one of these writability tests.
    const auto writable = [](const fs::path&) { return true; };
    const auto readOnly = [](const fs::path&) { return false; };
    const auto env = Environment({{"XDG_CACHE_HOME", cacheHome.string()}, {"HOME", "/home/someone"}});

    EXPECT_EQ(qx::FeatureCacheFile(library, {env, writable}), library / "photofeatures.cache");
    // A trailing separator on the library path yields the same cache file.
    EXPECT_EQ(qx::FeatureCacheFile(library.string() + "/", {env, writable}), library / "photofeatures.cache");

    // When the library folder is not writable, the cache moves to XDG_CACHE_HOME/quiltix, and its
    // name starts with the library's folder name.
    const std::optional<fs::path> moved = qx::FeatureCacheFile(library, {env, readOnly});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->parent_path(), cacheHome / "quiltix");
    EXPECT_TRUE(moved->filename().string().starts_with("photofeatures-Holiday-")) << *moved;
    // An installed copy's library never holds the cache, whoever may write it.
    const std::optional<fs::path> installed = qx::FeatureCacheFile(shipped, {env, writable});
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->parent_path(), cacheHome / "quiltix");
    // The two Holiday libraries get different files, so the part after the name depends on more
    // than the folder name.
    EXPECT_NE(*installed, *moved) << "two libraries of one name share a cache";

    // A relative XDG_CACHE_HOME is ignored, and HOME/.cache/quiltix is used instead.
    EXPECT_EQ(qx::FeatureCacheFile(library, {Environment({{"XDG_CACHE_HOME", "relative"}, {"HOME", "/home/someone"}}),
                                             readOnly})
                  ->parent_path(),
              fs::path("/home/someone/.cache/quiltix"));
    // With neither variable set there is no place for a moved cache, and the result is nullopt.
    EXPECT_EQ(qx::FeatureCacheFile(library, {Environment({}), readOnly}), std::nullopt);

    // FolderWritable is checked on real paths: an existing folder is writable, while a plain file
    // or a missing path is not.
    EXPECT_TRUE(qx::FolderWritable(library));
    qx::test::WriteTestFile(folder.Path() / "plain-file", "no folder");
    EXPECT_FALSE(qx::FolderWritable(folder.Path() / "plain-file"));
    EXPECT_FALSE(qx::FolderWritable(folder.Path() / "missing"));
}
