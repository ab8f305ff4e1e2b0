#include "CreateTestFixture.h"

#include "support/TestPictures.h"
#include "support/WrittenPictures.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qx::test {

namespace {

// The browser the page is tried in, or nothing when none is installed.
std::string ChromiumPath()
{
    for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (std::filesystem::exists(path))
            return path;
    return {};
}

TBitmap32 ReadScreenshot(const std::filesystem::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_BGRA;
    TBitmap32 picture(static_cast<int>(image.width), static_cast<int>(image.height));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, picture.ScanLine(0), 0, nullptr)) << image.message;
    return picture;
}

bool Dark(TColor32 c)
{
    return RedOf(c) + GreenOf(c) + BlueOf(c) < 30;
}

// Where the page shows the mosaic: the span of lit pixels along the middle
// row and the middle column, away from the buttons in the top-left corner.
TRect ShownMosaic(const TBitmap32& screen)
{
    TRect shown{screen.Width(), screen.Height(), 0, 0};
    for (int x = 0; x < screen.Width(); ++x)
        if (!Dark(screen.Pixel(x, screen.Height() / 2)))
            shown.Left = std::min(shown.Left, x), shown.Right = x + 1;
    for (int y = 0; y < screen.Height(); ++y)
        if (!Dark(screen.Pixel(screen.Width() / 2, y)))
            shown.Top = std::min(shown.Top, y), shown.Bottom = y + 1;
    return shown;
}

// A main image of four coloured quarters and photos of those colours, so
// the mosaic's parts differ plainly and a tile shown in the wrong place or
// at the wrong level changes the colour of a region.
class DeepZoomBrowser : public CreateTestFixture {
protected:
    void SetUp() override
    {
        CreateTestFixture::SetUp();
        const TColor32 quarters[4] = {Color32(220, 30, 30), Color32(30, 40, 220), Color32(230, 220, 40),
                                      Color32(20, 20, 20)};
        TBitmap32 main(400, 300);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                main.SetPixel(x, y, quarters[(y < 150 ? 0 : 2) + (x < 200 ? 0 : 1)]);
        SaveBmp32(MainImage(), main);
        for (int i = 0; i < 4; ++i) {
            TBitmap32 photo(8, 6);
            photo.Clear(quarters[i]);
            SaveBmp32(PhotosDir() / ("q" + std::to_string(i) + ".bmp"), photo);
        }
    }
};

// The exported page opened from disk, as a user double-clicks it, without a
// network. Headless chromium lays the page out in a window shorter than the
// screenshot (by its missing title and tool bars) and stretches it, so the
// mosaic is found in the screenshot and each part of it compared with the
// same part of the mosaic.
TEST_F(DeepZoomBrowser, TheExportedPageShowsTheMosaic)
{
    const std::string chromium = ChromiumPath();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed (scripts/bootstrap installs it), so the page is not tried.";
    const CliRun create = Run("create --main '{root}/Lake.bmp' --photos '{root}/photos' --projects-dir "
                              "'{root}/projects' --seed 3 --paper custom --custom 5x3 --ppi 72 --cell 24x18");
    ASSERT_EQ(create.ExitCode, 0) << create.Err;
    const std::filesystem::path folder = ProjectFolders().at(0);
    const CliRun run = Run("export '" + folder.string() + "' '{root}/zoom' --deep-zoom");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    const TBitmap32 output = LoadBmpFile(folder / "output.bmp");
    const std::filesystem::path shot = root_ / "shot.png";
    const std::string command =
        ShellQuoted(chromium) + " --headless --no-sandbox --disable-gpu --allow-file-access-from-files "
        "--hide-scrollbars --no-first-run --user-data-dir=" + ShellQuoted((root_ / "browser").string()) +
        " --screenshot=" + ShellQuoted(shot.string()) + " --window-size=960,720 --virtual-time-budget=10000 " +
        ShellQuoted("file://" + (root_ / "zoom" / "index.html").string()) + " >" +
        ShellQuoted((root_ / "browser.txt").string()) + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << FileText(root_ / "browser.txt");
    const TBitmap32 screen = ReadScreenshot(shot);
    const TRect shown = ShownMosaic(screen);
    ASSERT_GE(shown.Width(), screen.Width() / 2) << "the mosaic is not shown";
    ASSERT_GE(shown.Height(), screen.Height() / 2) << "the mosaic is not shown";

    constexpr int kColumns = 6;
    constexpr int kRows = 4;
    const auto onScreen = [&](const TRect& r) {
        const auto sx = [&](int x) { return shown.Left + x * shown.Width() / output.Width(); };
        const auto sy = [&](int y) { return shown.Top + y * shown.Height() / output.Height(); };
        return TRect{sx(r.Left), sy(r.Top), sx(r.Right), sy(r.Bottom)};
    };
    const int w = output.Width() / kColumns;
    const int h = output.Height() / kRows;
    int compared = 0;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            // Inset, as scaling smears the borders between regions.
            const TRect region{i * w + 6, j * h + 6, (i + 1) * w - 6, (j + 1) * h - 6};
            const TRect seen = onScreen(region);
            if (seen.Left < 160 && seen.Top < 40)
                continue;
            ++compared;
            EXPECT_LE(LargestChannelDifference(PlainPicture(1, 1, MeanColour(screen, seen)),
                                               PlainPicture(1, 1, MeanColour(output, region))),
                      10)
                << "region " << i << "," << j;
        }
    EXPECT_GE(compared, 18);
}

} // namespace

} // namespace qx::test
