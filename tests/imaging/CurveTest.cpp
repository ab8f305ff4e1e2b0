/*
 * Checks the lookup table built from five curve points, the clamping of points, the forty-byte
 * curve file, and the store that loads default curves from the shipped and user folders. The table
 * rows trace straight lines between points sorted by x. Entries are flat before the first point
 * and after the last, and fractions are rounded down.
 */
#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/CurveFile.h"
#include "imaging/CurveStore.h"
#include "imaging/CurveTable.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using qx::TCurvePoint;
using qx::TCurvePoints;

namespace {

// These are the curves the shipped default files must hold, as the last test checks.
const TCurvePoints kDefaultEnhance{{{10, 255}, {50, 190}, {100, 150}, {150, 120}, {200, 100}}};
const TCurvePoints kDefaultAlpha{{{10, 0}, {15, 20}, {35, 40}, {50, 50}, {120, 75}}};

fs::path FreshFolder()
{
    return qx::test::FreshTestFolder("qx_curve_");
}

// Writes the values as 32-bit integers followed by extraBytes zero bytes, so tests can build
// short, long or ragged files.
void WriteInts(const fs::path& file, const std::vector<std::int32_t>& values, std::size_t extraBytes = 0)
{
    qx::ByteWriter w;
    for (std::int32_t v : values)
        w.I32(v);
    w.Zeros(extraBytes);
    qx::WriteFileAtomically(file, w.Data());
}

// Table entries [from..to] must all equal value.
struct Span {
    int from, to;
    std::int32_t value;
};

struct TableCase {
    const char* name;
    TCurvePoints points;
    std::vector<Span> expected;
};

// Entry 30 of DefaultEnhance lies between (10, 255) and (50, 190): 255 − 65 × 20 / 40 = 222.5,
// kept as 222. Entry 85 of DefaultAlphaTruncates is 50 + 25 × 35 / 70 = 62.5, kept as 62. In
// OutOfRangeClamped, (−20, 300) and (100, −5) become (0, 255) and (100, 0), so entry 50 is 127.5,
// kept as 127. An empty set of points means five points at the origin.
const TableCase kTableCases[] = {
    {"DefaultEnhance", kDefaultEnhance,
     {{0, 10, 255}, {30, 30, 222}, {50, 50, 190}, {100, 100, 150}, {200, 255, 100}}},
    {"DefaultAlphaTruncates", kDefaultAlpha,
     {{0, 10, 0}, {12, 12, 8}, {25, 25, 30}, {85, 85, 62}, {120, 255, 75}}},
    {"HillAndValley", {{{0, 30}, {64, 30}, {128, 60}, {192, 30}, {255, 30}}},
     {{0, 64, 30}, {96, 96, 45}, {128, 128, 60}, {160, 160, 45}, {192, 255, 30}}},
    {"EqualXPairAddsNothing", {{{20, 40}, {100, 120}, {100, 200}, {180, 40}, {230, 0}}},
     {{0, 20, 40}, {60, 60, 80}, {99, 99, 119}, {100, 100, 200}, {140, 140, 120},
      {180, 180, 40}, {205, 205, 20}, {230, 255, 0}}},
    {"AllAtOriginGiveZero", {}, {{0, 255, 0}}},
    {"AllAtZeroFiveGiveFive", {{{0, 5}, {0, 5}, {0, 5}, {0, 5}, {0, 5}}}, {{0, 255, 5}}},
    {"AllAtTopEndFillFromBelow", {{{255, 7}, {255, 7}, {255, 7}, {255, 7}, {255, 7}}}, {{0, 255, 7}}},
    {"UnsortedEqualXKeepInputOrder", {{{128, 100}, {255, 0}, {0, 0}, {128, 200}, {255, 0}}},
     {{64, 64, 50}, {128, 128, 200}, {191, 191, 100}, {255, 255, 0}}},
    {"SeveralAtTopKeepSegmentEnd", {{{0, 0}, {255, 100}, {255, 200}, {255, 200}, {255, 200}}},
     {{128, 128, 50}, {255, 255, 100}}},
    {"OutOfRangeClamped", {{{-20, 300}, {100, -5}, {300, 128}, {400, 128}, {500, 128}}},
     {{0, 0, 255}, {50, 50, 127}, {100, 100, 0}, {178, 178, 64}, {255, 255, 128}}},
    {"ClampedAfterSorting", {{{0, 0}, {300, 20}, {256, 10}, {0, 0}, {0, 0}}},
     {{128, 128, 5}, {255, 255, 10}}},
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CurveTableTest, EntriesMatch)
{
    const TableCase& c = GetParam();
    // In EqualXPair, entry 99 ends the segment to (100, 120) at 40 + 80 × 79 / 80 = 119, entry 100
    // takes the later 200, and entry 140 continues from there, so a zero-width pair adds no
    // segment. SeveralAtTop ends at 100, from its last segment of positive width.
    // ClampedAfterSorting sorts (256, 10) before (300, 20) on the raw x, so after both clamp to
    // 255 that entry is 10. UnsortedEqualX keeps (128, 100) before (128, 200).
    const qx::TCurveTable table = qx::BuildCurveTable(c.points);
    // Each span checks only its own entries; entries outside every span are not compared.
    for (const Span& s : c.expected) {
        for (int i = s.from; i <= s.to; ++i)
            EXPECT_EQ(table[i], s.value) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveTableTest, ::testing::ValuesIn(kTableCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace

TEST(CurveTable, EveryOrderOfDistinctPointsGivesTheSortedTable)
{
    TCurvePoints p = kDefaultEnhance;
    const qx::TCurveTable sorted = qx::BuildCurveTable(p);
    auto byX = [](const TCurvePoint& a, const TCurvePoint& b) { return a.x < b.x; };
    int orders = 0;
    do {
        EXPECT_EQ(qx::BuildCurveTable(p), sorted);
        ++orders;
    } while (std::next_permutation(p.begin(), p.end(), byX));
    EXPECT_EQ(orders, 120);
}

TEST(CurveTable, AnyPointsGiveEntriesInByteRange)
{
    // The fixed seed keeps the 2000 random point sets the same on every run. Coordinates from −100
    // to 400 reach past both ends of the byte range.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-100, 400);
    for (int trial = 0; trial < 2000; ++trial) {
        TCurvePoints p;
        for (TCurvePoint& q : p)
            q = {coord(rng), coord(rng)};
        for (std::int32_t v : qx::BuildCurveTable(p))
            ASSERT_TRUE(v >= 0 && v <= 255) << "trial " << trial;
    }
}

TEST(CurveTable, ClampBoundsEveryCoordinate)
{
    // The extreme int values must clamp like any other value out of range.
    TCurvePoints p{{{-1, 256}, {INT_MIN, INT_MAX}, {0, 255}, {300, -300}, {128, 7}}};
    qx::ClampCurvePoints(p);
    const TCurvePoints expected{{{0, 255}, {0, 255}, {0, 255}, {255, 0}, {128, 7}}};
    EXPECT_EQ(p, expected);
}

TEST(CurveFile, RoundTripIsFortyLittleEndianBytes)
{
    const fs::path file = FreshFolder() / "round.ehc";
    qx::WriteCurveFile(file, kDefaultAlpha);
    const auto bytes = qx::ReadWholeFile(file);
    ASSERT_EQ(bytes.size(), qx::kCurveFileSize);
    // Values are little-endian 32-bit integers, so byte 8 is the low byte of the second point's x
    // and byte 12 that of its y: 15 and 20 for kDefaultAlpha.
    EXPECT_EQ(bytes[8], 15);
    EXPECT_EQ(bytes[12], 20);
    TCurvePoints back{};
    EXPECT_TRUE(qx::ReadCurveFile(file, back));
    EXPECT_EQ(back, kDefaultAlpha);
}

TEST(CurveFile, ShortFileFillsOnlyWholeValuesItHolds)
{
    const fs::path file = FreshFolder() / "short.amc";
    // Three values plus two stray bytes make 14 bytes. They fill the first point and the second
    // point's x, the two leftover bytes are ignored, and everything else keeps what p held.
    WriteInts(file, {3, 4, 5}, 2);
    TCurvePoints p = kDefaultEnhance;
    ASSERT_TRUE(qx::ReadCurveFile(file, p));
    TCurvePoints expected = kDefaultEnhance;
    expected[0] = {3, 4};
    expected[1].x = 5;
    EXPECT_EQ(p, expected);
}

TEST(CurveFile, LongerFileUsesFirstFortyBytesAndClamps)
{
    const fs::path file = FreshFolder() / "long.ehc";
    // Of the twelve values only the first ten are read, and −7, 300, 256 and −1 clamp to 0, 255,
    // 255 and 0.
    WriteInts(file, {-7, 300, 1, 2, 3, 4, 5, 6, 256, -1, 99, 99});
    TCurvePoints p{};
    ASSERT_TRUE(qx::ReadCurveFile(file, p));
    const TCurvePoints expected{{{0, 255}, {1, 2}, {3, 4}, {5, 6}, {255, 0}}};
    EXPECT_EQ(p, expected);
}

TEST(CurveFile, MissingFileLeavesPointsAndFolderIsRefused)
{
    const fs::path dir = FreshFolder();
    TCurvePoints p = kDefaultAlpha;
    // A missing file returns false without touching p. A folder under a curve file's name throws
    // an error naming its path, and p still stays unchanged.
    EXPECT_FALSE(qx::ReadCurveFile(dir / "none.amc", p));
    EXPECT_EQ(p, kDefaultAlpha);

    fs::create_directory(dir / "folder.amc");
    try {
        qx::ReadCurveFile(dir / "folder.amc", p);
        FAIL() << "a folder was read as a curve file";
    } catch (const qx::QuiltixError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "folder.amc").string()), std::string::npos);
    }
    EXPECT_EQ(p, kDefaultAlpha);
}

TEST(CurveStore, MissingDefaultLeavesItsStoreAndCopyFillsProject)
{
    const fs::path app = FreshFolder();
    fs::create_directories(qx::CurveFolder(app));
    qx::WriteCurveFile(qx::DefaultEnhanceCurveFile(app), kDefaultEnhance);

    qx::CurveStore store;
    // Only the enhance default exists, so the alpha slot keeps its empty value. CopyInto then
    // overwrites both outputs, which makes alpha empty as well.
    store.LoadDefaultCurves(app);
    EXPECT_EQ(store.EnhancePoints, kDefaultEnhance);
    EXPECT_EQ(store.AlphaPoints, TCurvePoints{});

    TCurvePoints enhance = kDefaultAlpha;
    TCurvePoints alpha = kDefaultAlpha;
    store.CopyInto(enhance, alpha);
    EXPECT_EQ(enhance, kDefaultEnhance);
    EXPECT_EQ(alpha, TCurvePoints{});
}

// An installed copy reads its shipped defaults, then the defaults the user
// saved in the user data folder, which win.
TEST(CurveStore, UsersSavedDefaultWinsOverTheShippedOne)
{
    const fs::path root = FreshFolder();
    const fs::path app = root / "share" / "quiltix";
    fs::create_directories(qx::CurveFolder(app));
    qx::WriteCurveFile(qx::DefaultEnhanceCurveFile(app), kDefaultAlpha);
    qx::WriteCurveFile(qx::DefaultAlphaCurveFile(app), kDefaultAlpha);
    const fs::path user = root / "data" / "quiltix";
    fs::create_directories(qx::CurveFolder(user));
    qx::WriteCurveFile(qx::DefaultEnhanceCurveFile(user), kDefaultEnhance);

    qx::CurveStore store;
    // The lookup answers only XDG_DATA_HOME, pointing user data at root/data. That folder holds
    // only an enhance default, so enhance comes from the user and alpha from the shipped folder.
    store.LoadDefaultCurves(app, [&](std::string_view name) -> std::optional<std::string> {
        return name == "XDG_DATA_HOME" ? std::optional((root / "data").string()) : std::nullopt;
    });
    EXPECT_EQ(store.EnhancePoints, kDefaultEnhance);
    EXPECT_EQ(store.AlphaPoints, kDefaultAlpha);
}

TEST(CurveStore, ShippedDefaultFilesHoldTheDefaultCurves)
{
    // QX_DATA_DIR is the shipped data folder, given to the test at build time. Both of its default
    // files must be full size and hold the curves above.
    const fs::path app = QX_DATA_DIR;
    EXPECT_EQ(fs::file_size(qx::DefaultEnhanceCurveFile(app)), qx::kCurveFileSize);
    EXPECT_EQ(fs::file_size(qx::DefaultAlphaCurveFile(app)), qx::kCurveFileSize);
    qx::CurveStore store;
    store.LoadDefaultCurves(app);
    EXPECT_EQ(store.EnhancePoints, kDefaultEnhance);
    EXPECT_EQ(store.AlphaPoints, kDefaultAlpha);
}
