/*
 * Tests the Deep Zoom geometry and export. TDeepZoomGeometry halves the picture, rounding up, from
 * its full size at the top level down to one pixel at level 0, and cuts each level into 254-pixel
 * tiles overlapping by one pixel. ExportDeepZoom reads the picture through TBitmapRows and writes
 * JPEG tiles per level, the mosaic.dzi descriptor, copies of the viewer files, index.html and a
 * marker file. It calls the progress callback and stops when the callback returns false. A stopped
 * or failed export leaves an earlier export as it was, and a folder holding anything not written
 * by an export is refused untouched.
 */
#include "render/DeepZoomExport.h"

#include "common/QuiltixError.h"
#include "imaging/DeepZoomGeometry.h"
#include "support/DiskFullAt.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/WrittenPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qx;

namespace {

// The expected size of one level and its tile grid.
struct TLevelCase {
    int Level;
    int Width;
    int Height;
    int Columns;
    int Rows;
};

// 600 x 300 halves, rounding up, down to one pixel in ten steps.
const std::vector<TLevelCase> kLevels = {
    {10, 600, 300, 3, 2}, {9, 300, 150, 2, 1}, {8, 150, 75, 1, 1}, {7, 75, 38, 1, 1}, {6, 38, 19, 1, 1},
    {5, 19, 10, 1, 1},    {4, 10, 5, 1, 1},    {3, 5, 3, 1, 1},    {2, 3, 2, 1, 1},   {1, 2, 1, 1, 1},
    {0, 1, 1, 1, 1},
};

TEST(DeepZoomGeometry, LevelsHalveDownToOnePixelAndTilesShareOneRowOfOverlap)
{
    const TDeepZoomGeometry geometry{600, 300};
    // 600 needs ten halvings to reach 1, so there are levels 0 to 10.
    ASSERT_EQ(geometry.LevelCount(), 11);
    for (const TLevelCase& row : kLevels) {
        SCOPED_TRACE(row.Level);
        EXPECT_EQ(geometry.LevelWidth(row.Level), row.Width);
        EXPECT_EQ(geometry.LevelHeight(row.Level), row.Height);
        EXPECT_EQ(geometry.TileColumns(row.Level), row.Columns);
        EXPECT_EQ(geometry.TileRows(row.Level), row.Rows);
    }
    // Rectangles run from left, top to right, bottom exclusive. The first tile is 254 + 1 wide and
    // high for its single overlap pixel; an inner tile starts at 254 - 1 = 253 and ends at 2 x 254
    // + 1 = 509. Tiles at the right or bottom stop at the level's edge, here 600 and 300.
    EXPECT_EQ(geometry.TileRect(10, 0, 0), (TRect{0, 0, 255, 255}));
    EXPECT_EQ(geometry.TileRect(10, 1, 0), (TRect{253, 0, 509, 255}));
    EXPECT_EQ(geometry.TileRect(10, 2, 1), (TRect{507, 253, 600, 300}));
    EXPECT_EQ(geometry.TileRect(9, 1, 0), (TRect{253, 0, 300, 150}));
    EXPECT_EQ((TDeepZoomGeometry{1, 1}).LevelCount(), 1);
    // 256 is 2 to the 8th, giving levels 0 to 8, while 257 needs one halving more.
    EXPECT_EQ((TDeepZoomGeometry{256, 3}).LevelCount(), 9);
    EXPECT_EQ((TDeepZoomGeometry{257, 3}).LevelCount(), 10);
}

// Smooth colours, so JPEG's losses stay small and a misplaced tile or a
// wrong halving shows as a large difference.
TBitmap32 SmoothPicture(int width, int height)
{
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, Color32(x * 255 / width, y * 255 / height, 255 - (x + y) * 255 / (width + height)));
    return picture;
}

// The means of 2 x 2 blocks, rounded, a lone last row or column on its own.
TBitmap32 Halved(const TBitmap32& picture)
{
    // Adding one before halving rounds odd sides up, as the geometry does, so 75 becomes 38.
    TBitmap32 half((picture.Width() + 1) / 2, (picture.Height() + 1) / 2);
    for (int y = 0; y < half.Height(); ++y)
        for (int x = 0; x < half.Width(); ++x) {
            unsigned sum[3] = {0, 0, 0};
            unsigned count = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (picture.Inside(2 * x + dx, 2 * y + dy)) {
                        const TColor32 c = picture.Pixel(2 * x + dx, 2 * y + dy);
                        sum[0] += RedOf(c);
                        sum[1] += GreenOf(c);
                        sum[2] += BlueOf(c);
                        ++count;
                    }
            // This mean rounds halves up; a total of 5 over 2 pixels gives 3.
            const auto mean = [&](unsigned total) { return (total + count / 2) / count; };
            half.SetPixel(x, y, Color32(mean(sum[0]), mean(sum[1]), mean(sum[2])));
        }
    return half;
}

class DeepZoomExport : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(Viewer() / "images");
        test::WriteTestFile(Viewer() / "openseadragon.min.js", "// viewer\n");
        test::WriteTestFile(Viewer() / "images" / "home_rest.png", "png");
    }

    fs::path Viewer() const { return folder_.Path() / "viewer"; }
    fs::path Out() const { return folder_.Path() / "out"; }

    test::TestFolder folder_{"qx-deepzoom-"};
};

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The names are sorted so comparisons do not depend on the order of directory iteration.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DeepZoomExport, WritesEveryLevelsTilesThenTheDescriptor)
{
    const TBitmap32 picture = SmoothPicture(600, 300);
    TBitmapRows rows(picture);
    std::vector<double> progress;
    ASSERT_TRUE(ExportDeepZoom(rows, Out(), Viewer(), 95, [&](double done) {
        progress.push_back(done);
        return true;
    }));
    // The callback is called 300 times here, as many as the picture has rows, and reaches exactly
    // 1.0.
    ASSERT_EQ(progress.size(), 300u);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);

    const std::vector<std::uint8_t> descriptor = test::FileBytes(Out() / "mosaic.dzi");
    EXPECT_EQ(std::string(descriptor.begin(), descriptor.end()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Image xmlns=\"http://schemas.microsoft.com/deepzoom/2008\" TileSize=\"254\" Overlap=\"1\" "
              "Format=\"jpg\">\n"
              "  <Size Width=\"600\" Height=\"300\"/>\n"
              "</Image>\n");
    const TDeepZoomGeometry geometry{600, 300};
    for (const TLevelCase& row : kLevels) {
        const fs::path level = Out() / "mosaic_files" / std::to_string(row.Level);
        // Each level's folder holds exactly its columns x rows tiles, named column_row.jpg, and
        // each tile is the size of its rectangle.
        EXPECT_EQ(std::distance(fs::directory_iterator(level), fs::directory_iterator()), row.Columns * row.Rows)
            << row.Level;
        for (int c = 0; c < row.Columns; ++c)
            for (int r = 0; r < row.Rows; ++r) {
                const TRect rect = geometry.TileRect(row.Level, c, r);
                const TBitmap32 tile =
                    test::ReadJpegPicture(level / (std::to_string(c) + "_" + std::to_string(r) + ".jpg"));
                EXPECT_EQ(tile.Width(), rect.Width()) << row.Level << ": " << c << "_" << r;
                EXPECT_EQ(tile.Height(), rect.Height()) << row.Level << ": " << c << "_" << r;
            }
    }
    EXPECT_FALSE(fs::exists(Out() / "mosaic_files" / "11"));

    const fs::path full = Out() / "mosaic_files" / "10";
    // JPEG at quality 95 loses little, so a tile taken from the wrong place would differ far more
    // than 6.
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(full / "1_1.jpg"),
                                             test::CropPicture(picture, geometry.TileRect(10, 1, 1))),
              6);
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(full / "2_0.jpg"),
                                             test::CropPicture(picture, geometry.TileRect(10, 2, 0))),
              6);
    // The level below the top must match this file's own 2 x 2 mean halving.
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(Out() / "mosaic_files" / "9" / "1_0.jpg"),
                                             test::CropPicture(Halved(picture), geometry.TileRect(9, 1, 0))),
              6);
    TBitmap32 mean = picture;
    while (mean.Width() > 1 || mean.Height() > 1)
        mean = Halved(mean);
    // Level 0 is the single mean colour left after halving all the way down.
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(Out() / "mosaic_files" / "0" / "0_0.jpg"), mean),
              3);

    EXPECT_TRUE(fs::exists(Out() / "openseadragon.min.js"));
    EXPECT_TRUE(fs::exists(Out() / "images" / "home_rest.png"));
    const std::vector<std::uint8_t> page = test::FileBytes(Out() / "index.html");
    // The page carries the picture size for the viewer.
    EXPECT_NE(std::string(page.begin(), page.end()).find("Size: { Width: \"600\", Height: \"300\" }"),
              std::string::npos);
}

// A stopped export leaves the earlier one as it was and nothing of its own.
TEST_F(DeepZoomExport, AStoppedExportKeepsTheEarlierExport)
{
    const TBitmap32 picture = SmoothPicture(300, 520);
    TBitmapRows rows(picture);
    ASSERT_TRUE(ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; }));
    const std::vector<std::uint8_t> descriptor = test::FileBytes(Out() / "mosaic.dzi");
    const std::vector<std::string> before = Entries(Out());
    int calls = 0;
    // The callback returns false on its 400th call, and the count shows that the export stopped
    // there without calling it again.
    EXPECT_FALSE(ExportDeepZoom(rows, Out(), Viewer(), 90, [&](double) { return ++calls < 400; }));
    EXPECT_EQ(calls, 400);
    // Nothing the stopped export had written is left behind.
    EXPECT_EQ(Entries(Out()), before);
    EXPECT_EQ(test::FileBytes(Out() / "mosaic.dzi"), descriptor);
}

// A disk that fills while the new export is written leaves the earlier
// export whole, and the error says the disk is full.
TEST_F(DeepZoomExport, AFullDiskKeepsTheEarlierExport)
{
    const TBitmap32 small = SmoothPicture(40, 30);
    TBitmapRows smallRows(small);
    ASSERT_TRUE(ExportDeepZoom(smallRows, Out(), Viewer(), 90, [](double) { return true; }));
    const std::vector<std::uint8_t> descriptor = test::FileBytes(Out() / "mosaic.dzi");
    const std::vector<std::string> before = Entries(Out());
    const TBitmap32 large = SmoothPicture(600, 300);
    // Each pass sets DiskFullAt on a different file name, a tile, the page or the descriptor, so
    // the failure happens at different stages of the export.
    for (const char* file : {"1_1.jpg", "index.html", "mosaic.dzi"}) {
        TBitmapRows rows(large);
        const test::DiskFullAt full(file, 1);
        try {
            ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; });
            ADD_FAILURE() << file << ": no error";
        } catch (const QuiltixError& e) {
            EXPECT_NE(std::string(e.what()).find(" is full; free some space on it and try again."), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Entries(Out()), before) << file;
        EXPECT_EQ(test::FileBytes(Out() / "mosaic.dzi"), descriptor) << file;
    }
}

struct TForeignCase {
    const char* Name;
    // Whether the user's entry is a folder holding a file or a single file.
    bool Folder;
};

class DeepZoomForeignFolder : public DeepZoomExport, public testing::WithParamInterface<TForeignCase> {};

// A folder holding anything the export did not write is the user's: the
// export refuses it in a sentence and touches nothing.
TEST_P(DeepZoomForeignFolder, IsRefusedAndLeftAlone)
{
    const TForeignCase c = GetParam();
    const fs::path own = Out() / c.Name;
    if (c.Folder)
        test::WriteTestFile(own / "holiday.jpg", "the user's");
    else
        test::WriteTestFile(own, "the user's");
    const TBitmap32 picture = SmoothPicture(20, 10);
    TBitmapRows rows(picture);
    try {
        ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; });
        ADD_FAILURE() << "no error";
    } catch (const QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The folder \"" + Out().string() + "\" holds \"" + c.Name +
                                             "\" and other files that no Deep Zoom export wrote; choose an empty or "
                                             "new folder, or the folder of an earlier export.");
    }
    // The user's entry is the only thing in the folder afterwards, and its bytes are unchanged.
    EXPECT_EQ(Entries(Out()), std::vector<std::string>{c.Name});
    EXPECT_EQ(test::FileBytes(c.Folder ? own / "holiday.jpg" : own),
              (std::vector<std::uint8_t>{'t', 'h', 'e', ' ', 'u', 's', 'e', 'r', '\'', 's'}));
}

// index.html and mosaic_files are names the export writes itself, yet a lone entry with such a
// name and no other export files is still refused.
INSTANTIATE_TEST_SUITE_P(UsersFiles, DeepZoomForeignFolder,
                         testing::Values(TForeignCase{"index.html", false}, TForeignCase{"mosaic_files", true},
                                         TForeignCase{"notes.txt", false}, TForeignCase{"holiday", true}));

// An empty folder, an earlier export and one written before exports were
// marked are all the export's to replace.
TEST_F(DeepZoomExport, ReplacesItsOwnExportsOnly)
{
    const TBitmap32 picture = SmoothPicture(40, 30);
    TBitmapRows rows(picture);
    fs::create_directories(Out());
    ASSERT_TRUE(ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; }));
    const std::vector<std::string> exported = Entries(Out());
    // The marker file is what identifies the folder as an earlier export.
    EXPECT_EQ(exported, (std::vector<std::string>{".quiltix-deep-zoom", "images", "index.html", "mosaic.dzi",
                                                  "mosaic_files", "openseadragon.min.js"}));
    TBitmapRows again(picture);
    ASSERT_TRUE(ExportDeepZoom(again, Out(), Viewer(), 90, [](double) { return true; }));
    EXPECT_EQ(Entries(Out()), exported);
    // With the marker removed, the folder still holds only the export's own names, so it is
    // treated as an older unmarked export and replaced.
    fs::remove(Out() / ".quiltix-deep-zoom");
    TBitmapRows unmarked(picture);
    ASSERT_TRUE(ExportDeepZoom(unmarked, Out(), Viewer(), 90, [](double) { return true; }));
    EXPECT_EQ(Entries(Out()), exported);
}

// A target that cannot be a folder is named in a sentence, not reported as
// a raw file system error.
TEST_F(DeepZoomExport, AFolderThatCannotBeMadeIsNamed)
{
    test::WriteTestFile(folder_.Path() / "a-file", "x");
    const TBitmap32 picture = SmoothPicture(20, 10);
    TBitmapRows rows(picture);
    try {
        // The target lies below a regular file, so the folder cannot be created.
        ExportDeepZoom(rows, folder_.Path() / "a-file" / "out", Viewer(), 90, [](double) { return true; });
        ADD_FAILURE() << "no error";
    } catch (const QuiltixError& e) {
        // rfind from position 0 returning 0 means the message starts with this sentence; the file
        // system's own reason follows it.
        EXPECT_EQ(std::string(e.what()).rfind("The folder \"" + (folder_.Path() / "a-file" / "out").string() +
                                                  "\" cannot be made for the Deep Zoom image: ",
                                              0),
                  0u)
            << e.what();
    }
}

TEST_F(DeepZoomExport, AMissingViewerIsNamedBeforeAnythingIsWritten)
{
    fs::remove(Viewer() / "openseadragon.min.js");
    const TBitmap32 picture = SmoothPicture(20, 10);
    TBitmapRows rows(picture);
    try {
        ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; });
        ADD_FAILURE() << "no error";
    } catch (const QuiltixError& e) {
        // The expected message depends on whether the build includes the viewer.
        EXPECT_EQ(std::string(e.what()),
                  QX_DEEP_ZOOM_VIEWER ? "The web viewer \"" + (Viewer() / "openseadragon.min.js").string() +
                                            "\" is missing, so a Deep Zoom image cannot be shown: install the "
                                            "program again."
                                      : std::string("This copy of Quiltix was built without the Deep Zoom viewer "
                                                    "(QX_DEEP_ZOOM_VIEWER=OFF), so it cannot export Deep Zoom "
                                                    "images."));
    }
    // The viewer is checked before the target folder is created.
    EXPECT_FALSE(fs::exists(Out()));
}

} // namespace
