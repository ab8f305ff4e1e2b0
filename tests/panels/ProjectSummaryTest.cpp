/*
 * Checks ProjectSummaryLines, which turns a TProjectSummary into the text lines of the project
 * summary panel. Sample fills every field with fixed values. Each test then changes the panel kind
 * or a few fields and compares either the whole list or lines at fixed indexes. The indexes show
 * the order of the lines: a header, a cell block, the library and photo counts, then a mode block
 * whose wording and length depend on the panel and on any changed options. A parameterised suite
 * checks the line that may follow Cell Count to describe the uncovered strip.
 */
#include "panels/ProjectSummary.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

// Fills two checked libraries and 5 own photos, so both the library list and the customized-images
// line appear. Callers change only the fields their test is about.
TProjectSummary Sample(TPanelKind panel)
{
    TProjectSummary s;
    s.Panel = panel;
    s.MainImageName = "beach.jpg";
    s.MosaicSize = "2112 x 1584 Pixels";
    s.CellWidth = "48";
    s.CellHeight = "36";
    s.MaskName = "Square";
    s.PatternName = "Grid";
    s.CellCount = 1936;
    s.SelectedPhotoCount = 205;
    s.CheckedLibraries = {"animals", "sky"};
    s.OwnPhotoCount = 5;
    return s;
}

TEST(ProjectSummaryTest, BeginnerLinesInOrder)
{
    // Two checked libraries give one indented line each, which makes 21 lines in all, with the
    // mode lines at indexes 17 and 18.
    const std::vector<std::string> expected = {
        " New Mosaic Project",
        "================================",
        "  Main Image Source File: beach.jpg",
        "  Mosaic Size: 2112 x 1584 Pixels",
        "================================",
        "  Cell Size: 48 x 36 pixels",
        "  Cell Pattern: Square Grid",
        "  Cell Count: 1936",
        "================================",
        "Total Selected Image Count 205",
        "  Selected Image Libs",
        "    animals",
        "    sky",
        "  User Customized Images 5",
        " ",
        " ",
        "================Render Mode================",
        " You are running Beginner Mode.",
        " All options using default value",
        "================================",
        " If all infomation is correct, you can click <create photo mosaic> button now",
    };
    EXPECT_EQ(ProjectSummaryLines(Sample(TPanelKind::Beginner)), expected);
}

TEST(ProjectSummaryTest, ModeLinesDifferByPanel)
{
    // The Advanced wording replaces the two Beginner mode lines at indexes 17 and 18 and leaves
    // the line count and the closing line unchanged.
    const auto advanced = ProjectSummaryLines(Sample(TPanelKind::Advanced));
    EXPECT_EQ(advanced[17], " You are running Advanced Mode.");
    EXPECT_EQ(advanced[18], " Using custom options to render your mosaic.");
    EXPECT_EQ(advanced.back(), " If all infomation is correct, you can click <create photo mosaic> button now");

    TProjectSummary tile = Sample(TPanelKind::Tile);
    // With no checked libraries the heading stays but both library names go, and the Tile mode
    // block has three lines instead of two. So 21 lines become 20, and the customized-images line
    // moves from index 13 to 11.
    tile.CheckedLibraries.clear();
    const auto lines = ProjectSummaryLines(tile);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[11], "  User Customized Images 5");
    EXPECT_EQ(lines[15], " You are running Tile Mosaic Mode.");
    EXPECT_EQ(lines[16], " This mode will generate a construction plan for your mosaic project");
    EXPECT_EQ(lines[17], " And a mosaic image of your project will be outputed too");
    EXPECT_EQ(lines[19], " If all infomation is correct, you can click <create mosaic> button now");
}

// The Beginner panel says which options differ from its start instead of
// that all keep their default; the Tile panel gives the cells in pixels, as
// its Tile Size page does, and the tile as typed.
TEST(ProjectSummaryTest, ChangedOptionsAndTheTileSizeAreNamed)
{
    TProjectSummary beginner = Sample(TPanelKind::Beginner);
    // Two changed options replace the single default-values line with a heading plus one indented
    // line each. So 21 lines grow to 23, and the separator lands at index 21.
    beginner.ChangedOptions = {"Keep repeated photos apart", "Cells at the Page Edges: Centre the cells on the page"};
    const auto lines = ProjectSummaryLines(beginner);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[17], " You are running Beginner Mode.");
    EXPECT_EQ(lines[18], " Options changed from their defaults:");
    EXPECT_EQ(lines[19], "   Keep repeated photos apart");
    EXPECT_EQ(lines[20], "   Cells at the Page Edges: Centre the cells on the page");
    EXPECT_EQ(lines[21], std::string(32, '='));

    TProjectSummary tile = Sample(TPanelKind::Tile);
    // Setting TileSize adds a Tile Size line right after Cell Size, which pushes Cell Pattern from
    // index 6 to 7.
    tile.CellWidth = tile.CellHeight = "96";
    tile.TileSize = "1 x 1 inch";
    const auto tileLines = ProjectSummaryLines(tile);
    EXPECT_EQ(tileLines[5], "  Cell Size: 96 x 96 pixels");
    EXPECT_EQ(tileLines[6], "  Tile Size: 1 x 1 inch");
    EXPECT_EQ(tileLines[7], "  Cell Pattern: Square Grid");
}

} // namespace
} // namespace qx

namespace qx {
namespace {

// One row holds the edge fitting and strip size fed to the summary, and the line expected right
// after Cell Count.
struct TStripCase {
    const char* Name;
    TEdgeFit Edges;
    int Width, Height;
    const char* Line; // nullptr: no line
};

class UncoveredStripTest : public ::testing::TestWithParam<TStripCase> {};

TEST_P(UncoveredStripTest, FollowsTheCellCount)
{
    TProjectSummary s = Sample(TPanelKind::Beginner);
    s.Edges = GetParam().Edges;
    s.UncoveredWidth = GetParam().Width;
    s.UncoveredHeight = GetParam().Height;
    const std::vector<std::string> lines = ProjectSummaryLines(s);
    ASSERT_EQ(lines[7], "  Cell Count: 1936");
    if (GetParam().Line == nullptr)
        EXPECT_EQ(lines[8], std::string(32, '='));
    else
        EXPECT_EQ(lines[8], GetParam().Line);
}

// Only the all-zero row gets no line; WidthOnly shows that a zero height alone does not suppress
// it. Keep names the right and bottom edges, while Centre says opposite edges share the strip. The
// lambda names each instance after its Name.
INSTANTIATE_TEST_SUITE_P(
    Strips, UncoveredStripTest,
    ::testing::Values(TStripCase{"None", TEdgeFit::Keep, 0, 0, nullptr},
                      TStripCase{"Kept", TEdgeFit::Keep, 36, 20, "  Uncovered Strip: 36 x 20 pixels, at the right and bottom"},
                      TStripCase{"WidthOnly", TEdgeFit::Keep, 36, 0, "  Uncovered Strip: 36 x 0 pixels, at the right and bottom"},
                      TStripCase{"Centred", TEdgeFit::Centre, 36, 20,
                                 "  Uncovered Strip: 36 x 20 pixels, shared by opposite edges"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace qx
