/*
 * Tests the three workspace steps that draw cell frames. CollectCellOutlines lists the frames to
 * draw, shifted by the view origin. OutlinePenDotted chooses the blinking pen from a millisecond
 * clock. ChangedOutlineAreas compares the frames last drawn with the frames due now and gives the
 * rects to repaint. The fixture mixes hovered and selected cells, one enabled layer cell without a
 * photo, and a disabled layer whose cell is both hovered and selected. From these the expected
 * lists show which flags and layers give frames and in what order.
 */
#include "project/TqxProject07.h"
#include "workspace/CellOutlines.h"

#include <gtest/gtest.h>

namespace {

using qx::TCellOutline;
using qx::TOutlineKind;

qx::TMosaicCell Cell(qx::TRect rect, bool hasPhoto, bool hovered, bool selected)
{
    qx::TMosaicCell cell;
    cell.CellRect = rect;
    cell.HasPhoto = hasPhoto;
    cell.Hovered = hovered;
    cell.Selected = selected;
    return cell;
}

class CellOutlinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qx::TQXLayer& first = project_.Layers[0];
        first.Enabled = true;
        first.Cells = {Cell({0, 0, 10, 10}, true, true, true), Cell({10, 0, 20, 10}, false, true, true),
                       Cell({20, 0, 30, 10}, true, false, true)};
        qx::TQXLayer& second = project_.Layers[1];
        second.Enabled = true;
        second.Cells = {Cell({5, 5, 15, 15}, true, true, false)};
        qx::TQXLayer& off = project_.Layers[2];
        off.Cells = {Cell({0, 0, 99, 99}, true, true, true)};
    }

    qx::TqxProject07 project_;
};

TEST_F(CellOutlinesTest, ActiveWindowFramesHoverThenSelectionOfCellsWithPhotosInLayerOrder)
{
    // The origin {5, 0} is subtracted, so {0, 0, 10, 10} becomes {-5, 0, 5, 10}. Each cell gives
    // its hover frame before its selection frame, layer by layer. The photo-less cell 1 and the
    // disabled layer give none.
    const std::vector<TCellOutline> expected = {{{-5, 0, 5, 10}, TOutlineKind::Hovered},
                                                {{-5, 0, 5, 10}, TOutlineKind::Selected},
                                                {{15, 0, 25, 10}, TOutlineKind::Selected},
                                                {{0, 5, 10, 15}, TOutlineKind::Hovered}};
    EXPECT_EQ(qx::CollectCellOutlines(project_, {5, 0}, true), expected);
}

TEST_F(CellOutlinesTest, InactiveWindowDrawsSelectionOnly)
{
    const std::vector<TCellOutline> expected = {{{0, 0, 10, 10}, TOutlineKind::Selected},
                                                {{20, 0, 30, 10}, TOutlineKind::Selected}};
    // With the window inactive, hover frames are dropped, and origin {0, 0} leaves the rects as
    // stored.
    EXPECT_EQ(qx::CollectCellOutlines(project_, {0, 0}, false), expected);
}

TEST(OutlinePenTest, SolidInTheFirstHalfOfEverySecond)
{
    // Dotted when the milliseconds modulo 1000 are 500 or more: 123756 leaves 756 and is dotted,
    // 123456 leaves 456 and is solid.
    for (const auto& [ms, dotted] : {std::pair{0ull, false}, {499ull, false}, {500ull, true}, {999ull, true},
                                     {1000ull, false}, {123456ull, false}, {123756ull, true}})
        EXPECT_EQ(qx::OutlinePenDotted(ms), dotted) << ms;
}

TEST(ChangedOutlineAreasTest, RepaintsOnlyTheFramesThatChanged)
{
    const TCellOutline a{{0, 0, 10, 10}, TOutlineKind::Selected};
    const TCellOutline b{{20, 0, 30, 10}, TOutlineKind::Selected};
    const TCellOutline bHovered{{20, 0, 30, 10}, TOutlineKind::Hovered};
    const TCellOutline c{{40, 0, 50, 10}, TOutlineKind::Hovered};
    struct TRow {
        const char* Name;
        std::vector<TCellOutline> Drawn;
        bool DrawnDotted;
        std::vector<TCellOutline> Now;
        bool NowDotted;
        std::vector<qx::TRect> Expected;
    };
    // A frame is matched by rect and kind, and order is ignored. The result lists first the rects
    // of frames due now that were not drawn, then the rects of drawn frames now gone. A pen change
    // differs for every frame, so each rect appears twice.
    const TRow rows[] = {
        {"nothing moved", {a, b}, false, {a, b}, false, {}},
        {"the same frames in another order", {b, a}, true, {a, b}, true, {}},
        {"the hover moved on", {a, c}, false, {a, bHovered}, false, {bHovered.Rect, c.Rect}},
        {"a hover frame over a selected cell", {b}, false, {bHovered, b}, false, {bHovered.Rect}},
        {"the pen blinked", {a, b}, false, {a, b}, true, {a.Rect, b.Rect, a.Rect, b.Rect}},
        {"the frames went", {a}, false, {}, false, {a.Rect}},
        {"no frames", {}, false, {}, true, {}},
    };
    for (const TRow& row : rows)
        EXPECT_EQ(qx::ChangedOutlineAreas(row.Drawn, row.DrawnDotted, row.Now, row.NowDotted), row.Expected)
            << row.Name;
}

} // namespace
