#include "CreateTestFixture.h"

#include "imaging/BmpCodec.h"

#include <png.h>

namespace qx::test {

namespace {

class ExportCommand : public CreateTestFixture {};

TEST_F(ExportCommand, WritesTheRenderedMosaicInTheFormatOfTheExtension)
{
    const CliRun create = Run("create --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                              "'{root}/projects' --seed 3 --paper custom --custom 4x3 --ppi 72 --cell 24x18");
    ASSERT_EQ(create.ExitCode, 0) << create.Err;
    ASSERT_EQ(ProjectFolders().size(), 1u);
    const std::filesystem::path folder = ProjectFolders()[0];
    const CliRun run = Run("export '" + folder.string() + "' '{root}/poster.png'");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "Mosaic written to " + (root_ / "poster.png").string() + "\n");

    const TBitmap32 output = LoadBmpFile(folder / "output.bmp");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (root_ / "poster.png").c_str())) << image.message;
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    ASSERT_EQ(static_cast<int>(image.width), output.Width());
    ASSERT_EQ(static_cast<int>(image.height), output.Height());
    for (int y = 0; y < output.Height(); ++y)
        for (int x = 0; x < output.Width(); ++x)
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * image.width + x] & 0xFFFFFF,
                      output.Pixel(x, y) & 0xFFFFFF)
                << x << "," << y;
}

TEST_F(ExportCommand, RefusesAProjectNotYetRenderedAndABadQuality)
{
    const Created created = LoadPrinted(CreateOnly(""));
    const CliRun notDrawn = Run("export '" + created.Folder.string() + "' '{root}/poster.jpg'");
    EXPECT_NE(notDrawn.ExitCode, 0);
    EXPECT_EQ(notDrawn.Err,
              "The project in \"" + created.Folder.string() + "\" has no finished mosaic yet: render it first.\n");
    const CliRun quality = Run("export '" + created.Folder.string() + "' '{root}/poster.jpg' --quality 101");
    EXPECT_NE(quality.ExitCode, 0);
    EXPECT_EQ(quality.Err, "The picture \"" + (root_ / "poster.jpg").string() +
                               "\" cannot be written with the quality 101: it must lie between 1 and 100.\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / "poster.jpg"));
}

} // namespace

} // namespace qx::test
