#include "CreateTestFixture.h"

#include "imaging/BmpCodec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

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

// The first plan a new user makes over a plain dark area is calm: at the
// default repeat radius every tile is one of the black shades, none beside
// itself, where too few black tiles once made a checkerboard of navy, green
// and red.
TEST_F(ShippedTiles, AUniformDarkAreaTakesOneColourFamily)
{
    TBitmap32 main(400, 300);
    main.Clear(Color32(12, 12, 14));
    SaveBmp32(root_ / "dark.bmp", main);
    const CliRun run = Run("create --mode tile --main '{root}/dark.bmp' --library 'Glazed Tiles' --projects-dir "
                           "'{root}/projects' --seed 9 --wall 20x15 --tile 1x1 --fit stretch");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<fs::path> folders = ProjectFolders();
    ASSERT_EQ(folders.size(), 1u);
    std::ifstream plan(folders[0] / "TilePlan.txt");
    std::map<int, std::string> tiles; // plan ID -> file name
    std::vector<std::vector<int>> rows;
    for (std::string line; std::getline(plan, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "ID") {
            int id = 0;
            words >> id;
            tiles[id] = fs::path(line.substr(line.find("filename: ") + 10)).filename().string();
        } else if (first.starts_with("Line")) {
            rows.emplace_back(std::istream_iterator<int>(words), std::istream_iterator<int>());
        }
    }
    ASSERT_EQ(rows.size(), 15u);
    for (const auto& [id, name] : tiles)
        EXPECT_NE(name.find("-black-"), std::string::npos) << name;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            for (std::size_t ny = y; ny < std::min(rows.size(), y + 2); ++ny)
                for (std::size_t nx = x > 0 ? x - 1 : 0; nx < std::min(rows[ny].size(), x + 2); ++nx)
                    if (ny > y || nx > x)
                        EXPECT_NE(rows[y][x], rows[ny][nx]) << "cells " << x << "," << y << " and " << nx << "," << ny;
}

} // namespace qx::test
