/*
 * Checks the export subcommand, which writes a rendered project's output.bmp to another picture
 * file or to a Deep Zoom folder. Each test first renders a small mosaic with create through the
 * fixture. It then runs export and compares the result with output.bmp: pixel for pixel for PNG
 * and TIFF, and within a JPEG tolerance for Deep Zoom tiles. Export must refuse a project that was
 * only created and never rendered, and it must refuse a quality outside 1 to 100, in both cases
 * without writing the file.
 */
#include "CreateTestFixture.h"

#include "imaging/BmpCodec.h"
#include "imaging/DeepZoomGeometry.h"
#include "support/TestPictures.h"
#include "support/WrittenPictures.h"

#include <png.h>

namespace qx::test {

namespace {

class ExportCommand : public CreateTestFixture {
protected:
    // Creates and renders a mosaic of 5 x 3 inches at 72 PPI: 360 x 216
    // pixels; returns its folder.
    std::filesystem::path RenderedProject()
    {
        const CliRun create = Run("create --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                                  "'{root}/projects' --seed 3 --paper custom --custom 5x3 --ppi 72 --cell 24x18");
        EXPECT_EQ(create.ExitCode, 0) << create.Err;
        EXPECT_EQ(ProjectFolders().size(), 1u);
        // Falls back to the test folder when no project was made, so callers fail on their own
        // checks instead of indexing an empty list.
        return ProjectFolders().empty() ? root_ : ProjectFolders()[0];
    }
};

TEST_F(ExportCommand, WritesTheRenderedMosaicInTheFormatOfTheExtension)
{
    const CliRun create = Run("create --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                              "'{root}/projects' --seed 3 --paper custom --custom 4x3 --ppi 72 --cell 24x18");
    ASSERT_EQ(create.ExitCode, 0) << create.Err;
    ASSERT_EQ(ProjectFolders().size(), 1u);
    const std::filesystem::path folder = ProjectFolders()[0];
    // The format follows the target's extension, so a .png name must give a PNG file with
    // output.bmp's size and colours.
    const CliRun run = Run("export '" + folder.string() + "' '{root}/poster.png'");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "Mosaic written to " + (root_ / "poster.png").string() + "\n");

    const TBitmap32 output = LoadBmpFile(folder / "output.bmp");
    // Reads the PNG through libpng's simplified API, asking for BGRA so that each pixel fills one
    // 32-bit word.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (root_ / "poster.png").c_str())) << image.message;
    image.format = PNG_FORMAT_BGRA;
    // PNG_IMAGE_SIZE counts bytes, so dividing by 4 gives one entry per BGRA pixel.
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(static_cast<int>(image.width), output.Width());
    ASSERT_EQ(static_cast<int>(image.height), output.Height());
    // Alpha is masked off on both sides, because only the colour has to survive the export.
    for (int y = 0; y < output.Height(); ++y)
        for (int x = 0; x < output.Width(); ++x)
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF,
                      output.Pixel(x, y) & 0xFFFFFF)
                << x << "," << y;
}

TEST_F(ExportCommand, TiffHoldsTheMosaicsPixelsAndPrintResolution)
{
    const std::filesystem::path folder = RenderedProject();
    // Both TIFF spellings of the extension must be accepted and give identical pixels.
    for (const char* name : {"poster.tif", "poster.tiff"}) {
        const CliRun run = Run("export '" + folder.string() + "' '{root}/" + name + "'");
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
    }
    const TBitmap32 output = LoadBmpFile(folder / "output.bmp");
    EXPECT_EQ(LargestChannelDifference(ReadTiffPicture(root_ / "poster.tif"), output), 0);
    EXPECT_EQ(LargestChannelDifference(ReadTiffPicture(root_ / "poster.tiff"), output), 0);
    // The TIFF carries the project's 72 PPI as its print resolution.
    EXPECT_EQ(StoredResolution(root_ / "poster.tif"), "72 per inch");
}

TEST_F(ExportCommand, DeepZoomTilesShowTheRenderedMosaic)
{
    const std::filesystem::path folder = RenderedProject();
    const CliRun run = Run("export '" + folder.string() + "' '{root}/zoom' --deep-zoom");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "Deep Zoom image written to " + (root_ / "zoom").string() +
                           " (open index.html in a browser)\n");
    const TBitmap32 output = LoadBmpFile(folder / "output.bmp");
    // Deep Zoom levels run from 1 pixel up to full size: ceil(log2 360) = 9, plus one, gives 10
    // levels, so level 9 is the full 360 x 216 picture.
    const TDeepZoomGeometry geometry{output.Width(), output.Height()};
    ASSERT_EQ(geometry.LevelCount(), 10);
    const std::filesystem::path tiles = root_ / "zoom" / "mosaic_files";
    // Only row 0 of the full level is checked; tiles are named column_row and each is compared
    // with the crop that TileRect gives for it.
    for (int c = 0; c < geometry.TileColumns(9); ++c) {
        const TBitmap32 tile = ReadJpegPicture(tiles / "9" / (std::to_string(c) + "_0.jpg"));
        // Quality 90 blurs the cells' sharp edges a little, not their colours.
        EXPECT_LE(MeanChannelDifference(tile, CropPicture(output, geometry.TileRect(9, c, 0))), 3.0) << c;
    }
    // Level 0 is a single pixel, so it should hold about the mean colour of the whole mosaic.
    const TColor32 whole = MeanColour(output, {0, 0, output.Width(), output.Height()});
    EXPECT_LE(LargestChannelDifference(ReadJpegPicture(tiles / "0" / "0_0.jpg"), PlainPicture(1, 1, whole)), 4);
    // Besides the tiles, the folder must hold the descriptor, a viewer page with its script, and
    // the viewer's images folder.
    for (const char* name : {"mosaic.dzi", "index.html", "openseadragon.min.js", "images"})
        EXPECT_TRUE(std::filesystem::exists(root_ / "zoom" / name)) << name;
}

TEST_F(ExportCommand, RefusesAProjectNotYetRenderedAndABadQuality)
{
    // This project is created but not rendered, so it has no finished mosaic for export to write.
    const Created created = LoadPrinted(CreateOnly(""));
    const CliRun notDrawn = Run("export '" + created.Folder.string() + "' '{root}/poster.jpg'");
    EXPECT_NE(notDrawn.ExitCode, 0);
    EXPECT_EQ(notDrawn.Err,
              "The project in \"" + created.Folder.string() + "\" has no finished mosaic yet: render it first.\n");
    // 101 is one past the top of the quality range; the final check confirms nothing was written
    // for either refusal.
    const CliRun quality = Run("export '" + created.Folder.string() + "' '{root}/poster.jpg' --quality 101");
    EXPECT_NE(quality.ExitCode, 0);
    EXPECT_EQ(quality.Err, "The picture \"" + (root_ / "poster.jpg").string() +
                               "\" cannot be written with the quality 101: it must lie between 1 and 100.\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / "poster.jpg"));
}

} // namespace

} // namespace qx::test
