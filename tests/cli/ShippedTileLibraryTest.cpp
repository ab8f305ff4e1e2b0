#include "CreateTestFixture.h"

#include "imaging/BmpCodec.h"

#include <filesystem>

namespace qx::test {

namespace {

namespace fs = std::filesystem;

class ShippedTiles : public CreateTestFixture {
protected:
    // The shipped tile library, copied so the feature cache a render writes
    // stays in the test's folder.
    void SetUp() override
    {
        CreateTestFixture::SetUp();
        const fs::path shipped = fs::path(QX_DATA_DIR) / PhotoLibsFolderName / "Glazed Tiles";
        fs::copy(shipped, AppFolder() / PhotoLibsFolderName / "Glazed Tiles", fs::copy_options::recursive);
    }
};

struct TMean {
    double Red = 0, Green = 0, Blue = 0;
};

TMean MeanOf(const TBitmap32& picture, int x0, int x1)
{
    TMean mean;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = x0; x < x1; ++x) {
            const TColor32 p = picture.Pixel(x, y);
            mean.Red += (p >> 16) & 0xFF;
            mean.Green += (p >> 8) & 0xFF;
            mean.Blue += p & 0xFF;
        }
    const double n = static_cast<double>(picture.Height()) * (x1 - x0);
    return {mean.Red / n, mean.Green / n, mean.Blue / n};
}

} // namespace

// With nothing set up, a tile project renders from the library that ships:
// a main image red on the left and blue on the right comes out in red tiles
// on the left and blue ones on the right.
TEST_F(ShippedTiles, ATileProjectRendersFromTheShippedLibrary)
{
    TBitmap32 main(400, 200);
    main.Clear(Color32(200, 30, 30));
    for (int y = 0; y < main.Height(); ++y)
        for (int x = main.Width() / 2; x < main.Width(); ++x)
            main.SetPixel(x, y, Color32(30, 60, 190));
    SaveBmp32(root_ / "halves.bmp", main);

    const CliRun run = Run("create --mode tile --main '{root}/halves.bmp' --library 'Glazed Tiles' --projects-dir "
                           "'{root}/projects' --seed 5 --wall 20x10 --tile 1x1 --fit stretch");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<fs::path> folders = ProjectFolders();
    ASSERT_EQ(folders.size(), 1u);
    const TBitmap32 mosaic = LoadBmpFile(folders[0] / "output.bmp");
    ASSERT_GT(mosaic.Width(), 0);
    // The middle column of tiles may lean either way; the outer halves may not.
    const TMean left = MeanOf(mosaic, 0, mosaic.Width() * 2 / 5);
    const TMean right = MeanOf(mosaic, mosaic.Width() * 3 / 5, mosaic.Width());
    EXPECT_GT(left.Red, left.Blue + 60);
    EXPECT_GT(right.Blue, right.Red + 60);
}

} // namespace qx::test
