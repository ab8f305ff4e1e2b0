/*
 * Checks the TEdgeFit choice, which decides what happens to the strip a mosaic leaves beyond its
 * last whole cell, on the beginner, advanced and tile panels. A parameterised suite runs the same
 * 3:2 main image through each choice. The other tests cover advanced pages under trimming, the
 * tile wall and a cell wider than the mosaic.
 */
#include "panels/AdvancedSettings.h"
#include "panels/BeginnerSettings.h"
#include "panels/TileSettings.h"

#include "PanelTestFolder.h"
#include "project/TqxProject07.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

struct TEdgeCase {
    const char* Name;
    TEdgeFit Edges;
    int MosaicWidth, MosaicHeight;
    const char* SizeLabel;
};

class BeginnerEdgeTest : public ::testing::TestWithParam<TEdgeCase> {};

// A 3:2 main image on A2 at 96 PPI makes a mosaic of 2244 x 1496 pixels, on
// which cells of 48 x 36 leave a strip of 36 x 20 pixels.
TEST_P(BeginnerEdgeTest, TrimShrinksMosaicPageAndLabelToWholeCells)
{
    const TEdgeCase& c = GetParam();
    const test::PanelTestFolder folder;
    TBeginnerSettings settings;
    // The image is 1500 x 1000, which is 3:2. The 2244 width limits the size, so the height is
    // 2244 / 1.5 = 1496.
    settings.MainImage = {folder.MakeFile("Wide.jpg"), false, 1500, 1000};
    settings.Size.Edges = c.Edges;
    TqxProject07 project;
    const TMosaicSizeResult size = UpdateBeginnerProject(settings, project);

    EXPECT_EQ(project.EdgeFit, c.Edges);
    EXPECT_EQ(project.MosaicWidth, c.MosaicWidth);
    EXPECT_EQ(project.MosaicHeight, c.MosaicHeight);
    EXPECT_EQ(project.PageWidth, c.MosaicWidth);
    EXPECT_EQ(project.PageHeight, c.MosaicHeight);
    EXPECT_EQ(size.MosaicWidth, c.MosaicWidth);
    EXPECT_EQ(size.SizeLabel, c.SizeLabel);
}

// Keep and Centre leave the size alone. Trim drops the strip: 46 whole cells give 46 * 48 = 2208,
// and 41 give 41 * 36 = 1476.
INSTANTIATE_TEST_SUITE_P(Choices, BeginnerEdgeTest,
                         ::testing::Values(TEdgeCase{"Keep", TEdgeFit::Keep, 2244, 1496, "2244 x 1496 Pixels"},
                                           TEdgeCase{"Centre", TEdgeFit::Centre, 2244, 1496, "2244 x 1496 Pixels"},
                                           TEdgeCase{"Trim", TEdgeFit::Trim, 2208, 1476, "2208 x 1476 Pixels"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(EdgeChoiceTest, TrimKeepsTheAdvancedPagesInsideTheMosaicAndRecountsThem)
{
    const test::PanelTestFolder folder;
    TAdvancedSettings settings;
    settings.MainImage = {folder.MakeFile("Wide.jpg"), false, 1500, 1000};
    settings.Size.Edges = TEdgeFit::Trim;
    // A 2240-pixel page is wider than the trimmed 2208 mosaic, so it is cut to 2208, giving one
    // column. 1476 / 1024 rounds up to 2 rows. The label shows 2208 * 1476 * 4 bytes = 12.4 MB,
    // truncated to 12.
    settings.Pages = {false, 2240, 1024};
    TqxProject07 project;
    const TMosaicSizeResult size = UpdateAdvancedProject(settings, project);

    EXPECT_EQ(project.MosaicWidth, 2208);
    EXPECT_EQ(project.PageWidth, 2208);
    EXPECT_EQ(project.PageHeight, 1024);
    EXPECT_EQ(size.PageColumns, 1);
    EXPECT_EQ(size.PageRows, 2);
    EXPECT_EQ(size.SizeLabel, "2208 x 1476 Pixels   = 12MB");
}

TEST(EdgeChoiceTest, TheTileWallTrimsToWholeTiles)
{
    const test::PanelTestFolder folder;
    TTileSettings settings;
    settings.MainImage = {folder.MakeFile("Wall.jpg"), false, 1500, 1000};
    settings.Wall.Edges = TEdgeFit::Trim;
    TqxProject07 project;
    UpdateTileProject(settings, project);

    EXPECT_EQ(project.EdgeFit, TEdgeFit::Trim);
    // Only divisibility is asserted, so the test holds whatever cell size the tile panel uses.
    EXPECT_EQ(project.MosaicWidth % project.CellWidth, 0);
    EXPECT_EQ(project.MosaicHeight % project.CellHeight, 0);
    EXPECT_GT(project.MosaicWidth, 0);
}

// A mosaic narrower than one cell has no whole cell to shrink to.
TEST(EdgeChoiceTest, ASideNarrowerThanACellStays)
{
    TBeginnerSettings settings;
    settings.Size.Edges = TEdgeFit::Trim;
    settings.CellWidth = 2000;
    settings.CellHeight = 36;
    TqxProject07 project;
    UpdateBeginnerProject(settings, project);
    // With no main image the mosaic stays 1024 square. The width is below one 2000-pixel cell and
    // is kept, while the height trims to 28 * 36 = 1008.
    EXPECT_EQ(project.MosaicWidth, 1024);
    EXPECT_EQ(project.MosaicHeight, 1008);
}

} // namespace
} // namespace qx
