/*
 * Checks BuildLayers, which lays out the cells of each layer from the project's current pattern,
 * mosaic and cell size and measures each cell from the main image. Each test writes a mask library
 * into a LayoutTestFolder, opens a Session on it and chooses a pattern with UsePattern before
 * building. Together the tests cover cell positions and counts, the resetting of cells from an
 * earlier build, and agreement with CountPatternCells and with cell-by-cell measuring. They also
 * cover progress reporting, the loading of layer masks, and the refusal of layouts too large to
 * store or reach.
 */
#include "layout/LayerBuilder.h"
#include "common/QuiltixError.h"
#include "layout/CellFeature.h"
#include "layout/CountPatternCells.h"
#include "layout/LayoutTestFolder.h"
#include "project/ProjectLayout.h"
#include "support/RecordingReporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace qx {
namespace {

struct TLayerExpectation {
    // Columns and Rows count cells per axis, and StepX and StepY give the pixel distance between
    // neighbours, as the cases below bear out.
    int Cells, Columns, Rows, StepX, StepY;
    // Cell index and the rectangle it must have.
    std::vector<std::pair<int, TRect>> Probes;
};

// A one-pattern layout and what each of its layers must hold; layers after
// the listed ones must be disabled and empty.
struct TLayoutCase {
    const char* Name;
    std::vector<test::TTestLayer> Pattern;
    int MosaicWidth, MosaicHeight, CellWidth, CellHeight;
    std::vector<TLayerExpectation> Layers;
};

class LayerBuilderLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

// Marks a cell as a finished render leaves it, so a rebuild must be seen to
// start afresh.
void MarkUsed(TMosaicCell& cell)
{
    // Each value differs from what a fresh build gives: photo index -1, no photo, division level 9
    // and priority 1.
    cell.PhotoIndex = 3;
    cell.HasPhoto = true;
    cell.DivisionLevel = 0;
    cell.Priority = 0;
}

TEST_P(LayerBuilderLayoutTest, LaysOutEveryLayerAfresh)
{
    const TLayoutCase& c = GetParam();
    test::LayoutTestFolder folder;
    folder.WritePatterns({c.Pattern});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, c.MosaicWidth, c.MosaicHeight, c.CellWidth, c.CellHeight);
    session.MainImageBitmap = test::GradientPicture(64, 64);
    TqxProject07& project = session.CurrentProject;
    // A first build, then every layer dirtied, so the second build has something to undo.
    BuildLayers(session.CurrentProject, session.MainImageBitmap);
    for (TQXLayer& layer : project.Layers) {
        layer.Excluded = true;
        // Grows short layers, layer 7 and disabled ones included, to two cells so each has cells
        // to reset or keep.
        layer.Cells.resize(std::max<std::size_t>(layer.Cells.size(), 2));
        for (TMosaicCell& cell : layer.Cells)
            MarkUsed(cell);
    }

    BuildLayers(session.CurrentProject, session.MainImageBitmap);

    std::int64_t total = 0;
    // Only layers 1 to 6 are checked as built; those past the case's list must come out disabled
    // and empty.
    for (std::size_t k = 0; k < 6; ++k) {
        const TQXLayer& layer = project.Layers[k];
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        if (k >= c.Layers.size()) {
            EXPECT_FALSE(layer.Enabled);
            EXPECT_EQ(layer.CellCount(), 0);
            continue;
        }
        const TLayerExpectation& e = c.Layers[k];
        EXPECT_TRUE(layer.Enabled);
        EXPECT_FALSE(layer.Excluded);
        EXPECT_EQ(layer.CellCount(), e.Cells);
        EXPECT_EQ(layer.Columns, e.Columns);
        EXPECT_EQ(layer.Rows, e.Rows);
        EXPECT_EQ(layer.StepX, e.StepX);
        EXPECT_EQ(layer.StepY, e.StepY);
        for (const auto& [index, rect] : e.Probes)
            EXPECT_EQ(layer.Cells.at(static_cast<std::size_t>(index)).CellRect, rect) << "cell " << index;
        for (const TMosaicCell& cell : layer.Cells) {
            EXPECT_EQ(cell.PhotoIndex, -1);
            EXPECT_FALSE(cell.HasPhoto);
            EXPECT_EQ(cell.DivisionLevel, 9);
            EXPECT_EQ(cell.Priority, 1);
        }
        total += layer.CellCount();
    }
    // Layer 7 is never built: it keeps whatever it held.
    EXPECT_EQ(project.Layers[6].CellCount(), 2);
    EXPECT_EQ(project.Layers[6].Cells[0].PhotoIndex, 3);
    // The builder and the counter must agree on the total over all layers.
    EXPECT_EQ(total, CountPatternCells(project.CurrentPattern, c.MosaicWidth, c.MosaicHeight, c.CellWidth,
                                       c.CellHeight));
}

// PlainGrid's cell 22 is row 1, column 1 of 21 columns. ShiftedSecondLayer steps 1.5 x 64 = 96
// pixels across, and its layer 2 sits 0.75 x 64 = 48 right and 0.5 x 64 = 32 up, so cell 69 (row
// 6, column 9) starts at 48 + 9 x 96 = 912 and -32 + 6 x 64 = 352. OverlappingCells steps 10
// pixels with 20-pixel cells, so 10 columns fit and cell 1 starts at 10. StepBelowOnePixel
// truncates 0.48 to a zero step and gets no cells.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LayerBuilderLayoutTest,
    ::testing::Values(
        // The 16-pixel strips at the right and bottom get no cell.
        TLayoutCase{"PlainGrid",
                    {{1, 1, 0, 0}},
                    1024,
                    1024,
                    48,
                    48,
                    {{441,
                      21,
                      21,
                      48,
                      48,
                      {{0, {0, 0, 48, 48}}, {22, {48, 48, 96, 96}}, {440, {960, 960, 1008, 1008}}}}}},
        // Layer 2's first row sticks out above the mosaic, its last column
        // beyond the right edge.
        TLayoutCase{"ShiftedSecondLayer",
                    {{1.5, 1, 0, 0}, {1.5, 1, 0.75, -0.5}},
                    960,
                    480,
                    64,
                    64,
                    {{70, 10, 7, 96, 64, {{0, {0, 0, 64, 64}}, {10, {0, 64, 64, 128}}, {69, {864, 384, 928, 448}}}},
                     {70, 10, 7, 96, 64, {{0, {48, -32, 112, 32}}, {69, {912, 352, 976, 416}}}}}},
        TLayoutCase{
            "OverlappingCells", {{0.5, 0.5, 0, 0}}, 100, 100, 20, 20, {{100, 10, 10, 10, 10, {{1, {10, 0, 30, 20}}}}}},
        TLayoutCase{"StepBelowOnePixel", {{0.01, 1, 0, 0}}, 100, 100, 48, 48, {{0, 0, 2, 0, 48, {}}}},
        TLayoutCase{"NegativeSteps", {{-1, -1, 0, 0}}, 100, 100, 48, 48, {{0, 0, 0, -48, -48, {}}}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(LayerBuilderTest, PatternWithoutEnabledLayersEmptiesLayersOneToSix)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 480, 480, 48, 48);
    session.MainImageBitmap = test::GradientPicture(64, 64);
    BuildLayers(session.CurrentProject, session.MainImageBitmap);
    ASSERT_EQ(session.CurrentProject.Layers[0].CellCount(), 100);

    // The library holds only pattern 1, and the assertion shows that pattern 2 as read gives no
    // cells.
    test::UsePattern(session, 2, 480, 480, 48, 48);
    ASSERT_EQ(CountPatternCells(session.CurrentProject.CurrentPattern, 480, 480, 48, 48), 0);
    // The rebuild with that pattern must clear what the first build laid out in layers 1 to 6.
    BuildLayers(session.CurrentProject, session.MainImageBitmap);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_FALSE(session.CurrentProject.Layers[k].Enabled) << "layer " << k + 1;
        EXPECT_EQ(session.CurrentProject.Layers[k].CellCount(), 0) << "layer " << k + 1;
    }
}

// The cells are measured side by side; each must still get exactly the
// feature a measurement of its own rectangle gives.
TEST(LayerBuilderTest, ParallelMeasuringMatchesMeasuringCellByCell)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}, {1, 1, 0.5, -0.5}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 300, 200, 40, 30);
    session.MainImageBitmap = test::GradientPicture(150, 100);
    BuildLayers(session.CurrentProject, session.MainImageBitmap);

    // Every feature is collected so the test also sees that the gradient made them all distinct,
    // which rules out cells sharing one measurement.
    std::set<std::vector<std::uint32_t>> distinct;
    for (const TQXLayer& layer : session.CurrentProject.Layers) {
        // A copy whose cells are measured one at a time through SetCellRect, to compare with the
        // features the build produced.
        TQXLayer reference = layer;
        for (int i = 0; i < layer.CellCount(); ++i) {
            const TMosaicCell& cell = layer.Cells[static_cast<std::size_t>(i)];
            SetCellRect(reference, i, cell.CellRect, session.MainImageBitmap, session.CurrentProject.MosaicWidth,
                        session.CurrentProject.MosaicHeight);
            EXPECT_EQ(cell.Feature, reference.Cells[static_cast<std::size_t>(i)].Feature) << "cell " << i;
            distinct.insert({cell.Feature.Words.begin(), cell.Feature.Words.end()});
        }
    }
    // 7 x 6 cells in each of two layers, all at different places.
    EXPECT_EQ(distinct.size(), 84u);
}

TEST(LayerBuilderTest, ReportsWholePercentsOfEachLayerInOrder)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 1024, 1024, 48, 48);
    session.MainImageBitmap = test::GradientPicture(64, 64);
    test::RecordingReporter reporter;
    BuildLayers(session.CurrentProject, session.MainImageBitmap, &reporter);
    // One layer of 441 cells must report each whole percent from 0 to 99 exactly once, in rising
    // order, with no 100.
    std::vector<int> expected;
    for (int p = 0; p < 100; ++p)
        expected.push_back(p);
    EXPECT_EQ(reporter.Progress, expected);
}

TEST(LayerBuilderTest, EnlargesASmallMainImageBeforeMeasuring)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 480, 480, 48, 48);
    session.MainImageBitmap = test::GradientPicture(40, 40);
    BuildLayers(session.CurrentProject, session.MainImageBitmap);
    // The build replaces the session's 40 x 40 picture of 1,600 pixels; 480 / 48 gives 10 x 10 =
    // 100 cells, and the test expects at least 100 x 64 pixels afterwards.
    EXPECT_GE(session.MainImageBitmap.Width() * session.MainImageBitmap.Height(), 100 * 64);
}

TEST(LayerBuilderTest, LoadsTheLayerMaskWhenItsFileExists)
{
    struct TRow {
        const char* Name;
        bool RemoveMaskAfterReading;
        int ExpectedWidth, ExpectedHeight;
    };
    const TRow rows[] = {{"mask present", false, 5, 7}, {"mask gone since the pattern was read", true, 3, 3}};
    for (const TRow& row : rows) {
        test::LayoutTestFolder folder;
        const auto mask = folder.WriteBmp("masks/cellmask.bmp", test::PlainPicture(5, 7, Color32(255, 255, 255)));
        folder.WritePatterns({{{1, 1, 0, 0, "cellmask.bmp"}}});
        Session session(folder.Path(), 1);
        test::UsePattern(session, 1, 96, 96, 48, 48);
        // With the file removed after the pattern was read, the build finds no file and must leave
        // the 3 x 3 bitmap set below in place.
        if (row.RemoveMaskAfterReading)
            std::filesystem::remove(mask);
        // A marker bitmap: its size shows whether the build loaded the mask over it.
        session.CurrentProject.Layers[0].MaskBitmap = test::PlainPicture(3, 3, 0);
        BuildLayers(session.CurrentProject, session.MainImageBitmap);
        const TQXLayer& layer = session.CurrentProject.Layers[0];
        // Either way the layer takes a copy of the pattern's layer record, which still names its
        // mask image.
        EXPECT_EQ(layer.LayerPattern, session.CurrentProject.CurrentPattern.Layer(1)) << row.Name;
        EXPECT_TRUE(layer.LayerPattern.HasMaskImage) << row.Name;
        EXPECT_EQ(layer.MaskBitmap.Width(), row.ExpectedWidth) << row.Name;
        EXPECT_EQ(layer.MaskBitmap.Height(), row.ExpectedHeight) << row.Name;
    }
}

// The layer file stores each block size as a 32-bit number; a layout beyond
// it is refused before any cell is made.
TEST(LayerBuilderTest, RefusesALayerTooLargeForTheLayerFile)
{
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    // One-pixel cells on 4000 x 4000 make 16,000,000 cells in one layer.
    test::UsePattern(session, 1, 4000, 4000, 1, 1);
    EXPECT_THROW(BuildLayers(session.CurrentProject, session.MainImageBitmap), QuiltixError);
    EXPECT_EQ(session.CurrentProject.Layers[0].CellCount(), 0);
}

// Products of cell sides and pattern values beyond 2^30 pixels would make
// cell rectangles whose sums and differences overflow where cells are drawn.
TEST(LayerBuilderTest, RefusesPatternValuesBeyondTheLayoutsReach)
{
    const struct {
        test::TTestLayer Layer;
        std::string Fault;
    } rows[] = {
        {{1, 1, -100000000000.0, 0}, "HorzOffset -1e+11, which with cells of 48 x 36 pixels"},
        {{1, 1, 0, 29826162}, "VertOffset 29826162, which with cells of 48 x 36 pixels"},
        {{22369622, 1, 0, 0}, "HorzFactor 22369622, which with cells of 48 x 36 pixels"},
    };
    // Each value lies just past the reach: 29826162 x 36 = 1,073,741,832 and 22369622 x 48 =
    // 1,073,741,856, both above 2^30 = 1,073,741,824, while the offset is far beyond it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Fault);
        test::LayoutTestFolder folder;
        folder.WritePatterns({{{1, 1, 0, 0}, row.Layer}});
        Session session(folder.Path(), 1);
        test::UsePattern(session, 1, 480, 360, 48, 36);
        // Cells left over from before, which a refused build must not touch.
        session.CurrentProject.Layers[0].Cells.resize(3);
        try {
            BuildLayers(session.CurrentProject, session.MainImageBitmap);
            ADD_FAILURE() << "accepted";
        } catch (const QuiltixError& e) {
            // The message names the pattern, its mask, the layer, and the value and cell size at
            // fault.
            EXPECT_EQ(std::string(e.what()), "The pattern \"pattern 1\" of the mask \"test\" gives layer 2 the " +
                                                 row.Fault + " lies beyond the 1073741824 pixels a layout can reach.");
        }
        EXPECT_EQ(session.CurrentProject.Layers[0].CellCount(), 3);
    }
    test::LayoutTestFolder folder;
    // One step back, 29826161 x 36 = 1,073,741,796 is just within 2^30 and must build.
    folder.WritePatterns({{{1, 1, 0, 0}, {1, 1, 0, 29826161}}});
    Session session(folder.Path(), 1);
    test::UsePattern(session, 1, 480, 360, 48, 36);
    EXPECT_NO_THROW(BuildLayers(session.CurrentProject, session.MainImageBitmap))
        << "2^30 pixels and less are within reach";
}

} // namespace
} // namespace qx
