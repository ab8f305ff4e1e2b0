#include "render/DeepZoomExport.h"

#include "common/QuiltixError.h"
#include "imaging/DeepZoomGeometry.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/WrittenPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qx;

namespace {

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
    ASSERT_EQ(geometry.LevelCount(), 11);
    for (const TLevelCase& row : kLevels) {
        SCOPED_TRACE(row.Level);
        EXPECT_EQ(geometry.LevelWidth(row.Level), row.Width);
        EXPECT_EQ(geometry.LevelHeight(row.Level), row.Height);
        EXPECT_EQ(geometry.TileColumns(row.Level), row.Columns);
        EXPECT_EQ(geometry.TileRows(row.Level), row.Rows);
    }
    EXPECT_EQ(geometry.TileRect(10, 0, 0), (TRect{0, 0, 255, 255}));
    EXPECT_EQ(geometry.TileRect(10, 1, 0), (TRect{253, 0, 509, 255}));
    EXPECT_EQ(geometry.TileRect(10, 2, 1), (TRect{507, 253, 600, 300}));
    EXPECT_EQ(geometry.TileRect(9, 1, 0), (TRect{253, 0, 300, 150}));
    EXPECT_EQ((TDeepZoomGeometry{1, 1}).LevelCount(), 1);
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

TEST_F(DeepZoomExport, WritesEveryLevelsTilesThenTheDescriptor)
{
    const TBitmap32 picture = SmoothPicture(600, 300);
    TBitmapRows rows(picture);
    std::vector<double> progress;
    ASSERT_TRUE(ExportDeepZoom(rows, Out(), Viewer(), 95, [&](double done) {
        progress.push_back(done);
        return true;
    }));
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
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(full / "1_1.jpg"),
                                             test::CropPicture(picture, geometry.TileRect(10, 1, 1))),
              6);
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(full / "2_0.jpg"),
                                             test::CropPicture(picture, geometry.TileRect(10, 2, 0))),
              6);
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(Out() / "mosaic_files" / "9" / "1_0.jpg"),
                                             test::CropPicture(Halved(picture), geometry.TileRect(9, 1, 0))),
              6);
    TBitmap32 mean = picture;
    while (mean.Width() > 1 || mean.Height() > 1)
        mean = Halved(mean);
    EXPECT_LE(test::LargestChannelDifference(test::ReadJpegPicture(Out() / "mosaic_files" / "0" / "0_0.jpg"), mean),
              3);

    EXPECT_TRUE(fs::exists(Out() / "openseadragon.min.js"));
    EXPECT_TRUE(fs::exists(Out() / "images" / "home_rest.png"));
    const std::vector<std::uint8_t> page = test::FileBytes(Out() / "index.html");
    EXPECT_NE(std::string(page.begin(), page.end()).find("Size: { Width: \"600\", Height: \"300\" }"),
              std::string::npos);
}

TEST_F(DeepZoomExport, AStoppedExportLeavesNoDescriptorPageOrTiles)
{
    const TBitmap32 picture = SmoothPicture(300, 520);
    TBitmapRows rows(picture);
    ASSERT_TRUE(ExportDeepZoom(rows, Out(), Viewer(), 90, [](double) { return true; }));
    ASSERT_TRUE(fs::exists(Out() / "mosaic.dzi"));
    int calls = 0;
    EXPECT_FALSE(ExportDeepZoom(rows, Out(), Viewer(), 90, [&](double) { return ++calls < 400; }));
    EXPECT_EQ(calls, 400);
    for (const char* name : {"mosaic.dzi", "index.html", "mosaic_files"})
        EXPECT_FALSE(fs::exists(Out() / name)) << name;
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
        EXPECT_EQ(std::string(e.what()),
                  QX_DEEP_ZOOM_VIEWER ? "The web viewer \"" + (Viewer() / "openseadragon.min.js").string() +
                                            "\" is missing, so a Deep Zoom image cannot be shown: install the "
                                            "program again."
                                      : std::string("This copy of Quiltix was built without the Deep Zoom viewer "
                                                    "(QX_DEEP_ZOOM_VIEWER=OFF), so it cannot export Deep Zoom "
                                                    "images."));
    }
    EXPECT_FALSE(fs::exists(Out()));
}

} // namespace
