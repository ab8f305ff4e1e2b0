#include "project/TqxProject07.h"
#include "workspace/CellCursor.h"
#include "workspace/CellHitTest.h"
#include "workspace/TilePicker.h"
#include "workspace/ViewGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using qx::TCellRef;

qx::TMosaicCell Cell(qx::TRect rect, bool hasPhoto = true)
{
    qx::TMosaicCell cell;
    cell.CellRect = rect;
    cell.HasPhoto = hasPhoto;
    return cell;
}

// Layer 1 is a 3 x 3 grid of 24 x 18 cells, index = row * 3 + column, whose
// middle cell has no photo. Layer 2 holds one small cell over the bottom
// right corner of cell 0 (nearer to it than any grid cell), layer 3 a
// disabled cell between cells 1 and 2.
qx::TqxProject07 Project()
{
    qx::TqxProject07 p;
    p.Layers[0].Enabled = true;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.Layers[0].Cells.push_back(
                Cell({column * 24, row * 18, column * 24 + 24, row * 18 + 18}, !(row == 1 && column == 1)));
    p.Layers[1].Enabled = true;
    p.Layers[1].Cells = {Cell({16, 12, 24, 18})};
    p.Layers[2].Cells = {Cell({40, 0, 50, 10})};
    return p;
}

struct StepCase {
    const char* Name;
    std::optional<TCellRef> From;
    int Dx, Dy;
    std::optional<TCellRef> To;
};

const StepCase kStepCases[] = {
    {"NoCursorStartsAtTheFirstCell", std::nullopt, 0, 1, TCellRef{1, 0}},
    {"RightKeepsToTheRowPastANearerCellOutsideItsQuarter", TCellRef{1, 3}, 1, 0, TCellRef{1, 5}},
    {"OutsideTheQuarterWhenNothingIsInside", TCellRef{2, 0}, 0, -1, TCellRef{1, 0}},
    {"LeftKeepsToTheRow", TCellRef{1, 8}, -1, 0, TCellRef{1, 7}},
    {"DownKeepsToTheColumn", TCellRef{1, 2}, 0, 1, TCellRef{1, 5}},
    {"UpKeepsToTheColumn", TCellRef{1, 7}, 0, -1, TCellRef{1, 1}},
    {"CellWithoutPhotoIsSkipped", TCellRef{1, 1}, 0, 1, TCellRef{1, 7}},
    {"NothingBeyondTheEdge", TCellRef{1, 2}, 1, 0, std::nullopt},
    {"NothingAboveTheTopRow", TCellRef{1, 0}, 0, -1, std::nullopt},
    {"ANearerCellOfAnotherLayerIsReached", TCellRef{1, 0}, 1, 0, TCellRef{2, 0}},
    {"AndLeftAgain", TCellRef{2, 0}, -1, 0, TCellRef{1, 0}},
    {"DisabledLayerIsSkipped", TCellRef{1, 1}, 1, 0, TCellRef{1, 2}},
};

class CellCursorStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(CellCursorStepTest, ArrowGoesToTheNearestCellThatWay)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(qx::NextCellInDirection(Project(), c.From, c.Dx, c.Dy), c.To);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellCursorStepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(CellCursorTest, TheCursorIsTheSelectionAndEveryCellItReachesIsHitAtItsCentre)
{
    qx::TqxProject07 p = Project();
    EXPECT_EQ(qx::SelectedCell(p), std::nullopt);
    p.Layers[0].Cells[4].Selected = true; // a cell without photo is no cursor
    EXPECT_EQ(qx::SelectedCell(p), std::nullopt);
    // Walk round the grid by the arrows: each cell reached is the one a
    // click at its centre would hit.
    for (const auto& [dx, dy] : {std::pair{0, 1}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}}) {
        const auto next = qx::NextCellInDirection(p, qx::SelectedCell(p), dx, dy);
        ASSERT_TRUE(next.has_value());
        qx::MoveSelectionTo(p, *next);
        EXPECT_EQ(qx::SelectedCell(p), next);
        const qx::TRect& r = qx::CellAt(p, *next).CellRect;
        EXPECT_EQ(qx::HitTestCell(p, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}), next);
    }
    EXPECT_EQ(qx::SelectedCell(p), (TCellRef{1, 1}));
    EXPECT_TRUE(p.Layers[0].Cells[4].Selected) << "cells without photo are not touched";
}

TEST(CellCursorTest, NoCellsNoCursor)
{
    qx::TqxProject07 p;
    EXPECT_EQ(qx::NextCellInDirection(p, std::nullopt, 1, 0), std::nullopt);
}

struct ShowCase {
    const char* Name;
    qx::TRect Target;
    qx::TPoint Origin;
    qx::TPoint Shown;
};

// A 100 x 80 view over a 1000 x 800 mosaic.
const ShowCase kShowCases[] = {
    {"AlreadyShownStaysPut", {120, 90, 144, 108}, {100, 80}, {100, 80}},
    {"RightOfTheViewScrollsItsRightEdgeIn", {190, 90, 214, 108}, {100, 80}, {114, 80}},
    {"LeftOfTheViewScrollsItsLeftEdgeIn", {50, 90, 74, 108}, {100, 80}, {50, 80}},
    {"BelowTheViewScrollsItsBottomEdgeIn", {120, 170, 144, 188}, {100, 80}, {100, 108}},
    {"AboveTheViewScrollsItsTopEdgeIn", {120, 10, 144, 28}, {100, 80}, {100, 10}},
    {"LargerThanTheViewShowsItsTopLeft", {300, 300, 600, 600}, {0, 0}, {300, 300}},
    {"NearTheMosaicEndIsClamped", {980, 790, 1000, 800}, {0, 0}, {900, 720}},
};

class ShowTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowTest, ScrollsTheLeastThatShowsTheTarget)
{
    const ShowCase& c = GetParam();
    EXPECT_EQ(qx::OriginShowing(c.Target, c.Origin, 100, 80, 1000, 800), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowTest, ::testing::ValuesIn(kShowCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(PickerFocusTest, StepsStayInTheListAndScrollTheLeast)
{
    using F = qx::TPickerFocus;
    struct Row {
        F From;
        int Count, Step;
        F To;
    };
    const Row rows[] = {
        {{0, 0}, 10, -1, {0, 0}}, // at the start
        {{0, 0}, 10, 1, {1, 0}},  // within the four shown
        {{3, 0}, 10, 1, {4, 1}},  // past the fourth: scrolls one
        {{4, 4}, 10, -1, {3, 3}}, // before the first: scrolls back one
        {{9, 7}, 10, 1, {9, 7}},  // at the end
        {{0, 0}, 0, 1, {0, 0}},   // an empty list
    };
    for (const Row& r : rows)
        EXPECT_EQ(qx::StepPickerFocus(r.From, r.Count, r.Step), r.To) << r.From.Entry << " " << r.Step;
}

} // namespace
