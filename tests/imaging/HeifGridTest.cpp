/*
 * Tests HEIF grid loading on files encoded during the test into a temporary folder, and skips when
 * the libheif at hand cannot encode HEVC. A 2 by 2 grid of flat colours must load as one 128 x 128
 * picture with each tile in its place. Grids whose declared sizes pass the limits must be refused
 * with an exact message while an allocation probe shows little memory used. Concurrent loads under
 * a tiny decode budget must take turns.
 */
#include "AllocationProbe.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/DecodeBudget.h"
#include "imaging/ImageFunctions.h"
#include "support/TestFolder.h"
#include "support/TestHeifGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One colour per tile, in the order the grid places them: top left, top right, bottom left, bottom
// right.
const std::vector<qx::TColor32> kQuarters = {qx::Color32(220, 40, 40), qx::Color32(40, 200, 40),
                                            qx::Color32(40, 40, 220), qx::Color32(230, 230, 40)};

bool Near(qx::TColor32 a, qx::TColor32 b)
{
    // HEVC is lossy, so each colour channel may be off by 12. Alpha is not compared.
    const auto close = [](unsigned x, unsigned y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)) <= 12; };
    return close(qx::RedOf(a), qx::RedOf(b)) && close(qx::GreenOf(a), qx::GreenOf(b)) &&
           close(qx::BlueOf(a), qx::BlueOf(b));
}

fs::path WriteGrid(const fs::path& folder, const std::string& name, const qx::test::THeifGridOptions& options)
{
    // No bytes means there is no encoder, and the empty path tells the caller to skip.
    const std::optional<qx::test::TEncoded> bytes = qx::test::EncodeHeifGrid(kQuarters, 64, 64, options);
    if (!bytes)
        return {};
    const fs::path file = folder / name;
    qx::WriteFileAtomically(file, *bytes);
    return file;
}

} // namespace

// The grid's tiles are laid out where its descriptor says: the whole
// picture, each quarter in its tile's colour.
TEST(HeifGrid, AGridDecodesAsOnePicture)
{
    const qx::test::TestFolder folder("qx-heif-grid-");
    const fs::path file = WriteGrid(folder.Path(), "grid.heic", {});
    if (file.empty())
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    qx::TBitmap32 picture;
    qx::LoadImageFile(picture, file);
    ASSERT_EQ(picture.Width(), 128);
    ASSERT_EQ(picture.Height(), 128);
    // Sampling each tile's centre stays clear of the blending at tile edges.
    EXPECT_TRUE(Near(picture.Pixel(32, 32), kQuarters[0]));
    EXPECT_TRUE(Near(picture.Pixel(96, 32), kQuarters[1]));
    EXPECT_TRUE(Near(picture.Pixel(32, 96), kQuarters[2]));
    EXPECT_TRUE(Near(picture.Pixel(96, 96), kQuarters[3]));
}

struct THostileGrid {
    const char* Name;
    qx::test::THeifGridOptions Options;
    const char* Fault; // after "The HEIF file "<file>" "
};

void PrintTo(const THostileGrid& c, std::ostream* os)
{
    *os << c.Name;
}

class HostileGrid : public testing::TestWithParam<THostileGrid> {};

// A few kilobytes whose grid declares gigabytes are refused from the
// declarations, in the system's words, before the library allocates the
// grid: the peak stays far below the gigabytes the decoder would take.
TEST_P(HostileGrid, IsRefusedFromItsDeclarationsBeforeDecoding)
{
    const THostileGrid& c = GetParam();
    const qx::test::TestFolder folder("qx-heif-grid-");
    const fs::path file = WriteGrid(folder.Path(), std::string(c.Name) + ".heic", c.Options);
    if (file.empty())
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    const std::string sentence = "The HEIF file " + qx::QuotedPath(file) + " " + c.Fault;
    // Both the full and the scaled load must check the declarations, and a fresh probe for each
    // measures that load alone.
    for (const bool scaled : {false, true}) {
        qx::TBitmap32 bitmap;
        const qx::test::AllocationProbe probe;
        try {
            if (scaled)
                qx::LoadImageFileScaled(bitmap, file, 64, 64);
            else
                qx::LoadImageFile(bitmap, file);
            // Reached only if the load did not throw. Any other exception type escapes and fails
            // the test.
            ADD_FAILURE() << "decoded";
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), sentence);
        }
        // 16 MiB, far below the gigabyte and more that the declared sizes would need.
        EXPECT_LT(probe.PeakGrowth(), std::size_t{16} << 20);
    }
}

// The first case keeps each side below 32768 but reaches 400 megapixels. The second passes the
// side limit with only about 8.4 megapixels. The message must repeat the declared sizes unchanged,
// 100000 included.
INSTANTIATE_TEST_SUITE_P(
    Grids, HostileGrid,
    testing::Values(
        THostileGrid{"too_many_pixels", {.Width = 20000, .Height = 20000},
                     "declares a picture made of tiles of 20000 x 20000 pixels, more than the limit of 32768 pixels "
                     "a side and 200 megapixels."},
        THostileGrid{"too_wide", {.Width = 65535, .Height = 128},
                     "declares a picture made of tiles of 65535 x 128 pixels, more than the limit of 32768 pixels a "
                     "side and 200 megapixels."},
        THostileGrid{"beyond_32_bits_of_16", {.Width = 100000, .Height = 128},
                     "declares a picture made of tiles of 100000 x 128 pixels, more than the limit of 32768 pixels "
                     "a side and 200 megapixels."},
        THostileGrid{"huge_tile", {.TileWidth = 60000, .TileHeight = 64},
                     "declares a grid tile of 60000 x 64 pixels, more than the limit of 32768 pixels a side and "
                     "200 megapixels."}),
    [](const testing::TestParamInfo<THostileGrid>& row) { return std::string(row.param.Name); });

// Pictures that decode whole take turns when together they would pass the
// budget: with a budget smaller than one grid, threads decoding grids at
// once decode them one at a time, each claiming at least its decoded size.
TEST(HeifGrid, GridsBeyondTheBudgetAreDecodedOneAtATime)
{
    const qx::test::TestFolder folder("qx-heif-grid-");
    const fs::path file = WriteGrid(folder.Path(), "grid.heic", {});
    if (file.empty())
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    qx::TDecodeBudget& budget = qx::DecodeBudget();
    const std::uint64_t before = budget.Bytes();
    // The process-wide budget becomes one byte, smaller than any grid, so every claim exceeds it
    // and is served alone. The old size is restored before the checks, so a failed expectation
    // does not leave the budget at one byte.
    budget.SetBytes(1);
    std::vector<std::thread> threads;
    std::vector<int> widths(4, 0);
    for (std::size_t t = 0; t < widths.size(); ++t)
        threads.emplace_back([&, t] {
            qx::TBitmap32 picture;
            qx::LoadImageFileScaled(picture, file, 16, 16);
            // Each thread writes only its own element, and the values are read after every join.
            widths[t] = picture.Width();
        });
    for (std::thread& thread : threads)
        thread.join();
    const int most = budget.MostClaimsAtOnce();
    const std::uint64_t bytes = budget.MostBytesAtOnce();
    budget.SetBytes(before);
    EXPECT_EQ(most, 1);
    // 128 x 128 pixels at 4 bytes each is 65536. The claim covers the whole decoded grid even
    // though each load is scaled to 16 x 16.
    EXPECT_GE(bytes, std::uint64_t{128} * 128 * 4);
    for (const int width : widths)
        EXPECT_GE(width, 16);
}
