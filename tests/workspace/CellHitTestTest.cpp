/*
 * Checks HitTestCell, HoverAt and ClearSelected against a small hand-built project whose cells
 * share an edge, overlap across layers, lack a photo or sit in a disabled layer. The cases show
 * that a cell's right and bottom edges count as inside, so a point on a shared edge goes to the
 * later cell. They also show that a higher layer beats a lower one.
 */
#include "project/TqxProject07.h"
#include "workspace/CellHitTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

qx::TMosaicCell Cell(qx::TRect rect, bool hasPhoto = true)
{
    qx::TMosaicCell cell;
    cell.CellRect = rect;
    cell.HasPhoto = hasPhoto;
    return cell;
}

// Layer 1: two cells sharing the edge x = 10 and one without a photo;
// layer 2 overlaps the first cell; layer 3 is disabled.
qx::TqxProject07 Project()
{
    qx::TqxProject07 p;
    p.Layers[0].Enabled = true;
    p.Layers[0].Cells = {Cell({0, 0, 10, 10}), Cell({10, 0, 20, 10}), Cell({20, 0, 30, 10}, false)};
    p.Layers[1].Enabled = true;
    p.Layers[1].Cells = {Cell({0, 5, 5, 10})};
    // Layer 3 covers every test point, so a hit inside it would show that disabled layers are
    // searched.
    p.Layers[2].Cells = {Cell({0, 0, 100, 100})};
    return p;
}

struct HitCase {
    const char* Name;
    qx::TPoint Point;
    std::optional<qx::TCellRef> Hit;
};

// Point {2, 7} lies in layer 1's cell 0 and in layer 2's cell 0; it answers {2, 0}, so a
// TCellRef's first number is the layer counted from 1.
const HitCase kHitCases[] = {
    {"Inside", {3, 2}, qx::TCellRef{1, 0}},
    {"SharedEdgeGoesToTheLaterCell", {10, 4}, qx::TCellRef{1, 1}},
    {"BottomRightEdgeIncluded", {20, 10}, qx::TCellRef{1, 1}},
    {"HigherLayerWins", {2, 7}, qx::TCellRef{2, 0}},
    {"CellWithoutPhotoIsNoHit", {25, 5}, std::nullopt},
    {"DisabledLayerIsNoHit", {50, 50}, std::nullopt},
};

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, LastHitInLayerAndIndexOrderWins)
{
    EXPECT_EQ(qx::HitTestCell(Project(), GetParam().Point), GetParam().Hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(HoverTest, HoverMovesWithTheMouseAndSkipsCellsWithoutPhoto)
{
    qx::TqxProject07 p = Project();
    qx::HoverAt(p, {3, 2});
    EXPECT_TRUE(p.Layers[0].Cells[0].Hovered);
    // Moving onto a cell without a photo clears the earlier hover and hovers nothing new.
    qx::HoverAt(p, {25, 5});
    EXPECT_FALSE(p.Layers[0].Cells[0].Hovered);
    EXPECT_FALSE(p.Layers[0].Cells[2].Hovered);
    // ClearSelected is checked on a cell that the hover calls never touched.
    p.Layers[0].Cells[1].Selected = true;
    qx::ClearSelected(p);
    EXPECT_FALSE(p.Layers[0].Cells[1].Selected);
}

} // namespace
