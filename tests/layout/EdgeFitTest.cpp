/*
 * Checks the edge-fit setting in two ways. Its names must parse back exactly. BuildLayers must
 * shift the whole cell layout to centre it in the strip that whole cells leave at the right and
 * bottom. Each case lays out a pattern in a fresh LayoutTestFolder session and compares the first
 * and last cell rectangles.
 */
#include "layout/EdgeFit.h"
#include "layout/LayerBuilder.h"
#include "layout/LayoutTestFolder.h"
#include "project/ProjectLayout.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(EdgeFitTest, NamesReadBackAndUnknownWordsAreNone)
{
    for (TEdgeFit fit : {TEdgeFit::Keep, TEdgeFit::Centre, TEdgeFit::Trim})
        EXPECT_EQ(ParseEdgeFit(EdgeFitName(fit)), fit);
    EXPECT_EQ(EdgeFitName(TEdgeFit::Centre), "centre");
    // Parsing is exact: another spelling, a capital letter or an empty word gives no value.
    EXPECT_EQ(ParseEdgeFit("center"), std::nullopt);
    EXPECT_EQ(ParseEdgeFit("Trim"), std::nullopt);
    EXPECT_EQ(ParseEdgeFit(""), std::nullopt);
}

struct TShiftCase {
    const char* Name;
    TEdgeFit Fit;
    int MosaicWidth, MosaicHeight, CellWidth, CellHeight;
    TRect FirstCell, LastCell;
};

class EdgeFitLayoutTest : public ::testing::TestWithParam<TShiftCase> {};

// A plain grid of 48 x 36 cells over 2244 x 1496 pixels leaves a strip of
// 36 x 20 pixels; centring moves every cell by half of it.
TEST_P(EdgeFitLayoutTest, MovesTheWholeGridAndKeepsItsCells)
{
    const TShiftCase& c = GetParam();
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, c.MosaicWidth, c.MosaicHeight, c.CellWidth, c.CellHeight);
    session.CurrentProject.EdgeFit = c.Fit;
    session.MainImageBitmap = test::GradientPicture(64, 64);

    BuildLayers(session.CurrentProject, session.MainImageBitmap);

    const TQXLayer& layer = session.CurrentProject.Layers[0];
    // The cell count is whole cells per side whatever the fit, e.g. 2244 / 48 = 46 by 1496 / 36 =
    // 41.
    EXPECT_EQ(layer.CellCount(), (c.MosaicWidth / c.CellWidth) * (c.MosaicHeight / c.CellHeight));
    EXPECT_EQ(layer.Cells.front().CellRect, c.FirstCell);
    EXPECT_EQ(layer.Cells.back().CellRect, c.LastCell);
}

// Centring 2244 x 1496 with 48 x 36 cells shifts by 18 and 10. In the odd case the strips are 105
// - 100 = 5 and 77 - 70 = 7, which shift by 2 and 3, so the last cell, at column 9 and row 6,
// starts at 92 and 63.
INSTANTIATE_TEST_SUITE_P(
    Choices, EdgeFitLayoutTest,
    ::testing::Values(TShiftCase{"Keep", TEdgeFit::Keep, 2244, 1496, 48, 36, {0, 0, 48, 36}, {2160, 1440, 2208, 1476}},
                      TShiftCase{"Centre", TEdgeFit::Centre, 2244, 1496, 48, 36, {18, 10, 66, 46},
                                 {2178, 1450, 2226, 1486}},
                      // An odd strip leaves its extra pixel at the right and bottom.
                      TShiftCase{"CentreOddStrip", TEdgeFit::Centre, 105, 77, 10, 10, {2, 3, 12, 13},
                                 {92, 63, 102, 73}},
                      TShiftCase{"CentreWithoutStrip", TEdgeFit::Centre, 480, 360, 48, 36, {0, 0, 48, 36},
                                 {432, 324, 480, 360}}),
    [](const auto& row) { return std::string(row.param.Name); });

// Every layer of a pattern moves by the same amount, so the pattern's own
// interleaving stays intact.
TEST(EdgeFitTest, CentringMovesEveryLayerOfAPatternAlike)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1.5, 1, 0, 0}, {1.5, 1, 0.75, -0.5}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 970, 490, 64, 64);
    session.MainImageBitmap = test::GradientPicture(64, 64);
    BuildLayers(session.CurrentProject, session.MainImageBitmap);
    // Recorded before centring is chosen, so the later check sees only the shift.
    const TRect keptSecond = session.CurrentProject.Layers[1].Cells[0].CellRect;

    session.CurrentProject.EdgeFit = TEdgeFit::Centre;
    // The layers are rebuilt so the new fit reaches their cells.
    BuildLayers(session.CurrentProject, session.MainImageBitmap);

    // 970 mod 64 = 10 and 490 mod 64 = 42.
    EXPECT_EQ(session.CurrentProject.Layers[0].Cells[0].CellRect, (TRect{5, 21, 69, 85}));
    // The shift comes from the cell size, not the pattern's 96-pixel step: 970 = 15 x 64 + 10 and
    // 490 = 7 x 64 + 42.
    EXPECT_EQ(session.CurrentProject.Layers[1].Cells[0].CellRect,
              (TRect{keptSecond.Left + 5, keptSecond.Top + 21, keptSecond.Right + 5, keptSecond.Bottom + 21}));
}

} // namespace
} // namespace qx
