/*
 * Tests TileIndex, which turns a list of photo files into one feature record per photo, keeps a
 * use count for each, and saves or loads "LibInfo.cls" and "LibInfo_R.cls" in a folder. The
 * fixture gives each test a fresh folder and writes into it either solid-colour 40x30 BMPs or a
 * file that is not an image. Checks cover the feature words of flat photos, how unreadable photos
 * are filled, the keeping of use counts, saved file sizes and byte offsets, the 200-photo limit on
 * turned features, capacity by memory, and the refusal of bad index files.
 */
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "library/TileIndex.h"
#include "support/RecordingReporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Four bytes, least significant first, matching the photo count at the start of LibInfo.cls. The
// value passes through uint32, so -1 becomes four 0xFF bytes.
std::vector<std::uint8_t> LittleEndian(int value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

class TileIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = qx::test::FreshTestFolder("qx_tileindex_");
    }

    // Every pixel has one colour, so every block of the photo yields the same feature word.
    std::string FlatPhoto(const std::string& name, qx::TColor32 colour)
    {
        qx::TBitmap32 b(40, 30);
        b.Clear(colour);
        const fs::path file = dir_ / name;
        qx::SaveBmp32(file, b);
        return file.string();
    }

    // The text "not a picture" cannot be decoded as an image, so the index treats this file as an
    // unreadable photo.
    std::string TextFile(const std::string& name)
    {
        const fs::path file = dir_ / name;
        qx::WriteFileAtomically(file, std::string_view("not a picture"));
        return file.string();
    }

    fs::path dir_;
    qx::SilentReporter quiet_;
};

using qx::test::RecordingReporter;

// Opaque photos do not depend on the ground.
constexpr std::uint32_t kGround = 0xFF000000;

// Packs four bytes into one word, with l lowest and b highest. For example, BlockWord(76, 255, 0,
// 0) is 76 + 255 * 256 = 0xFF4C.
std::uint32_t BlockWord(unsigned l, unsigned r, unsigned g, unsigned b)
{
    return l | (r << 8) | (g << 16) | (b << 24);
}

} // namespace

// Word 0 differs per colour, and words 1 to 85 must all equal that colour's block word. The three
// photos give labels counted from 0 and progress reports at 0, 50 and 100.
TEST_F(TileIndexTest, FlatPhotosGiveFlatFeaturesInListOrderAndReportProgress)
{
    const std::vector<std::string> photos = {FlatPhoto("r.bmp", qx::Color32(255, 0, 0)),
                                             FlatPhoto("g.bmp", qx::Color32(0, 255, 0)),
                                             FlatPhoto("b.bmp", qx::Color32(0, 0, 255))};
    qx::TileIndex index;
    RecordingReporter reporter;
    index.BuildTileIndex(photos, kGround, reporter);
    ASSERT_EQ(index.TileInfoCount(), 3);
    const std::uint32_t expected[] = {BlockWord(76, 255, 0, 0), BlockWord(149, 0, 255, 0), BlockWord(29, 0, 0, 255)};
    const std::uint32_t cubes[] = {5, 30, 180};
    for (int i = 0; i < 3; ++i) {
        const auto& words = index.TileInfo(i).Feature.Words;
        EXPECT_EQ(words[0], cubes[i]) << i;
        for (int w = 1; w < 86; ++w)
            ASSERT_EQ(words[static_cast<std::size_t>(w)], expected[i]) << i << " word " << w;
    }
    EXPECT_EQ(reporter.Labels, (std::vector<std::string>{" Done Images:0/3", " Done Images:1/3", " Done Images:2/3"}));
    EXPECT_EQ(reporter.Progress, (std::vector<int>{0, 50, 100}));
}

// A leading junk file has no earlier feature to copy, so it gets the all-zero feature, while the
// trailing junk copies photo 2. A later rotated build replaces the unreadable list with its own,
// which here holds only index 1.
TEST_F(TileIndexTest, UnreadablePhotoRepeatsThePreviousFeatureAndAFirstOneIsBlack)
{
    const std::string red = FlatPhoto("r.bmp", qx::Color32(255, 0, 0));
    const std::string green = FlatPhoto("g.bmp", qx::Color32(0, 255, 0));
    const std::string junk = TextFile("junk.jpg");
    qx::TileIndex index;
    index.BuildTileIndex({junk, red, green, junk}, kGround, quiet_);
    EXPECT_EQ(index.TileInfo(0).Feature, qx::TTileFeature{});
    EXPECT_NE(index.TileInfo(1).Feature, qx::TTileFeature{});
    EXPECT_EQ(index.TileInfo(3).Feature, index.TileInfo(2).Feature);
    EXPECT_EQ(index.UnreadablePhotos(), (std::vector<int>{0, 3}));
    EXPECT_FALSE(index.Readable(0));
    EXPECT_TRUE(index.Readable(1));

    index.BuildRotatedTileIndex({red, junk}, 0, quiet_);
    EXPECT_EQ(index.UnreadablePhotos(), (std::vector<int>{1}));
}

// An empty list leaves the existing records alone. A rebuild keeps the UsedCount of 7 already at
// index 0, and ResetUsedCounts brings UsedPhotoCount back to 0.
TEST_F(TileIndexTest, EmptyListLeavesTheIndexAndBuildsKeepUseCounts)
{
    qx::TileIndex index;
    index.BuildTileIndex({FlatPhoto("r.bmp", qx::Color32(255, 0, 0))}, kGround, quiet_);
    index.TileInfo(0).UsedCount = 7;
    index.BuildTileIndex({}, kGround, quiet_);
    ASSERT_EQ(index.TileInfoCount(), 1);
    index.BuildTileIndex({FlatPhoto("g.bmp", qx::Color32(0, 255, 0))}, kGround, quiet_);
    EXPECT_EQ(index.TileInfo(0).UsedCount, 7);
    EXPECT_EQ(index.UsedPhotoCount(), 1);
    index.ResetUsedCounts();
    EXPECT_EQ(index.UsedPhotoCount(), 0);
}

// LibInfo.cls holds a 4-byte count and then 356 bytes per photo, so three photos give 1072 bytes.
// LibInfo_R.cls holds just its 4-byte count when there are no turned features. The third record's
// UsedCount sits at 4 + 712 + 8 = 724.
TEST_F(TileIndexTest, SavedIndexHasTheStatedSizesAndLoadsBackWithUseCounts)
{
    const std::string red = FlatPhoto("r.bmp", qx::Color32(255, 0, 0));
    qx::TileIndex index;
    index.BuildTileIndex({red, red, red}, kGround, quiet_);
    index.TileInfo(0).UsedCount = 4;
    index.TileInfo(2).UsedCount = 9;
    index.SaveTileIndex(dir_);
    EXPECT_EQ(fs::file_size(dir_ / "LibInfo.cls"), 4u + 3 * 356);
    EXPECT_EQ(fs::file_size(dir_ / "LibInfo_R.cls"), 4u);
    const auto bytes = qx::ReadWholeFile(dir_ / "LibInfo.cls");
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4 + 356 * 2 + 8], 9); // UsedCount of the third record

    qx::TileIndex loaded;
    loaded.LoadTileIndex(dir_);
    ASSERT_EQ(loaded.TileInfoCount(), 3);
    EXPECT_EQ(loaded.TileInfo(0).UsedCount, 4);
    EXPECT_EQ(loaded.TileInfo(2).UsedCount, 9);
    EXPECT_EQ(loaded.TileInfo(1).Feature, index.TileInfo(1).Feature);
}

// All 250 plain records are kept, but turned features are built for the first 200 only. A white
// ground makes the turned steps differ from step 0. The exact size of LibInfo_R.cls and record
// 199's step 5 must both survive a save and load.
TEST_F(TileIndexTest, RotatedBuildIndexesOnlyTheFirst200Photos)
{
    const std::string red = FlatPhoto("r.bmp", qx::Color32(255, 0, 0));
    const std::vector<std::string> photos(250, red);
    qx::TileIndex index;
    index.BuildRotatedTileIndex(photos, 0x00FFFFFF, quiet_);
    EXPECT_EQ(index.TileInfoCount(), 250);
    EXPECT_EQ(index.RotatedCount(), 200);
    // Step 0 is the photo itself; turned steps take the ground into the corners.
    EXPECT_EQ(index.TileInfoRotated(0).Rotated[0], index.TileInfo(0).Feature);
    EXPECT_NE(index.TileInfoRotated(0).Rotated[3], index.TileInfo(0).Feature);
    index.SaveTileIndex(dir_);
    EXPECT_EQ(fs::file_size(dir_ / "LibInfo_R.cls"), 1653604u);
    qx::TileIndex loaded;
    loaded.LoadTileIndex(dir_);
    EXPECT_EQ(loaded.RotatedCount(), 200);
    EXPECT_EQ(loaded.TileInfoRotated(199).Rotated[5], index.TileInfoRotated(199).Rotated[5]);
}

// The argument is memory in bytes. The capacity is capped at MaxPhotos, which 24 GiB reaches; 1
// GiB gives 65536 and 0 gives 0. CheckPhotoCount accepts exactly the capacity and throws, naming
// both counts, at one more.
TEST(TileIndexCapacity, GrowsWithMemoryUpToTheMostAnyComputerTakes)
{
    constexpr std::uint64_t gib = 1ull << 30;
    EXPECT_EQ(qx::TileIndex::PhotoCapacity(24 * gib), qx::TileIndex::MaxPhotos);
    EXPECT_EQ(qx::TileIndex::PhotoCapacity(1 * gib), 65536);
    EXPECT_EQ(qx::TileIndex::PhotoCapacity(0), 0);
    // The usual family collection fits a modest laptop.
    EXPECT_GE(qx::TileIndex::PhotoCapacity(4 * gib), 200000);

    EXPECT_NO_THROW(qx::TileIndex::CheckPhotoCount(65536, gib));
    try {
        qx::TileIndex::CheckPhotoCount(65537, gib);
        FAIL();
    } catch (const qx::QuiltixError& e) {
        EXPECT_STREQ(e.what(), "The photo list holds 65537 photos, but a project can use at most 65536.");
    }
}

// Uses the default PhotoCapacity(). The list one over capacity must throw before any record is
// added. The bad LibInfo.cls cases are: too few bytes for the count, a count above capacity, a
// negative count, and a count whose records overrun the file (2 photos need 4 + 2 * 356 = 716
// bytes). A valid LibInfo_R.cls is written first so that only the main file is at fault, and
// removing it afterwards must also make the load throw.
TEST_F(TileIndexTest, TooManyPhotosAndBadIndexFilesAreRefused)
{
    qx::TileIndex index;
    const int capacity = qx::TileIndex::PhotoCapacity();
    const std::vector<std::string> tooMany(static_cast<std::size_t>(capacity) + 1, TextFile("x.txt"));
    try {
        index.BuildTileIndex(tooMany, kGround, quiet_);
        FAIL();
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(e.what(), "The photo list holds " + std::to_string(capacity + 1) +
                                " photos, but a project can use at most " + std::to_string(capacity) + ".");
    }
    EXPECT_EQ(index.TileInfoCount(), 0);

    struct Case {
        std::vector<std::uint8_t> plain;
        std::string sentence;
    };
    const std::string name = "The photo index file \"" + (dir_ / "LibInfo.cls").string() + "\" ";
    const Case cases[] = {
        {{1, 0}, name + "is too short to hold its photo count."},
        {LittleEndian(capacity + 1),
         name + "claims " + std::to_string(capacity + 1) + " photos; it can hold 0 to " + std::to_string(capacity) + "."},
        {{0xFF, 0xFF, 0xFF, 0xFF}, name + "claims -1 photos; it can hold 0 to " + std::to_string(capacity) + "."},
        {{2, 0, 0, 0, 1, 2, 3}, name + "is truncated: 2 photos need 716 bytes but the file has 7."},
    };
    qx::WriteFileAtomically(dir_ / "LibInfo_R.cls", std::vector<std::uint8_t>{0, 0, 0, 0});
    for (const Case& c : cases) {
        qx::WriteFileAtomically(dir_ / "LibInfo.cls", c.plain);
        try {
            index.LoadTileIndex(dir_);
            ADD_FAILURE() << c.sentence;
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(e.what(), c.sentence);
        }
    }
    fs::remove(dir_ / "LibInfo_R.cls");
    EXPECT_THROW(index.LoadTileIndex(dir_), qx::QuiltixError);
}
