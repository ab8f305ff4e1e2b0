/*
 * Tests the 1:1 view arithmetic. Scroll origins are clamped between zero and the mosaic size less
 * the window, and at zero when the mosaic is narrower than the window. The visible rectangle ends
 * at the mosaic edge. A right-drag moves the origin against the mouse and is clamped the same way.
 * The overview fits the mosaic into a small picture by one scale and shrinks the view indicator by
 * it.
 */
#include "workspace/ViewGeometry.h"

#include <gtest/gtest.h>

namespace {

using qx::TPoint;
using qx::TRect;

struct ScrollCase {
    const char* Name;
    TPoint Origin;
    int Cw, Ch, W, H;
    TPoint Clamped;
    TRect Visible;
};

// Visible rectangles are taken at the clamped origin, as a redraw does.
const ScrollCase kScrollCases[] = {
    {"InsideStaysPut", {100, 50}, 800, 600, 4000, 3000, {100, 50}, {100, 50, 900, 650}},
    {"NarrowMosaicSitsAtZero", {0, 0}, 800, 600, 300, 3000, {0, 0}, {0, 0, 300, 600}},
    {"NarrowMosaicScrolledStillZero", {250, 0}, 800, 600, 300, 3000, {0, 0}, {0, 0, 300, 600}},
    {"BarAtMaximumShowsLastColumns", {4000, 0}, 800, 600, 4000, 3000, {3200, 0}, {3200, 0, 4000, 600}},
    {"BarAtMaximumShowsLastRows", {0, 3000}, 800, 600, 4000, 3000, {0, 2400}, {0, 2400, 800, 3000}},
    {"NegativeComesBackToZero", {-5, -9}, 800, 600, 4000, 3000, {0, 0}, {0, 0, 800, 600}},
    {"ExactFit", {1, 1}, 800, 600, 800, 600, {0, 0}, {0, 0, 800, 600}},
};

class ScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTest, OriginIsClampedAndTheVisibleRectEndsAtTheMosaic)
{
    const ScrollCase& c = GetParam();
    const TPoint clamped = qx::ClampScrollOrigin(c.Origin, c.Cw, c.Ch, c.W, c.H);
    EXPECT_EQ(clamped, c.Clamped);
    EXPECT_EQ(qx::VisibleMosaicRect(clamped, c.Cw, c.Ch, c.W, c.H), c.Visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& param) { return std::string(param.param.Name); });

struct PanCase {
    const char* Name;
    TPoint OriginAtDown, Down, Up;
    TPoint Expected;
};

// A 4000 x 1000 mosaic in an 800 x 600 view.
const PanCase kPanCases[] = {
    {"DragLeftMovesOriginRight", {0, 0}, {500, 300}, {300, 300}, {200, 0}},
    {"DragRightFromOriginStopsAtZero", {0, 0}, {100, 100}, {400, 100}, {0, 0}},
    {"DragBeyondTheEdgeStopsAtTheEdge", {3000, 0}, {700, 10}, {10, 10}, {3200, 0}},
    {"DragUpMovesDownUntilTheBottom", {0, 0}, {10, 500}, {10, 0}, {0, 400}},
    {"NoTravelNoMove", {1234, 100}, {50, 50}, {50, 50}, {1234, 100}},
};

class PanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanTest, RightDragMovesTheOriginAgainstTheMouseAndClamps)
{
    const PanCase& c = GetParam();
    // The origin moves by Down minus Up. In the edge case 3000 + (700 - 10) = 3690 is clamped to
    // 4000 - 800 = 3200. Dragging up 500 is clamped to 1000 - 600 = 400.
    EXPECT_EQ(qx::PannedOrigin(c.OriginAtDown, c.Down, c.Up, 800, 600, 4000, 1000), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanTest, ::testing::ValuesIn(kPanCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(OverviewTest, FitsTheMosaicAndScalesTheIndicatorExactly)
{
    // The scale is the smaller of 307 / 4000 and 248 / 1000, here 0.07675. Height is 1000 *
    // 0.07675 = 76.75, cut to 76.
    const qx::TOverviewFit fit = qx::FitOverview(307, 248, 4000, 1000);
    EXPECT_EQ(fit.Width, 307);
    EXPECT_EQ(fit.Height, 76);
    EXPECT_DOUBLE_EQ(fit.Scale(), 0.07675);
    // Each side is scaled and cut: 1842 * 0.07675 = 141.4 gives 141, and 474 gives 36.4, so 36.
    EXPECT_EQ(qx::OverviewIndicator({1000, 0, 1842, 474}, fit), (TRect{76, 0, 141, 36}));

    // A tall mosaic is bound by the height.
    const qx::TOverviewFit tall = qx::FitOverview(307, 248, 1000, 4000);
    // Scale 248 / 4000 = 0.062, so the width is 62.
    EXPECT_EQ(tall.Width, 62);
    EXPECT_EQ(tall.Height, 248);
}

TEST(OverviewTest, EmptyMosaicOrPictureGivesNoFit)
{
    // A zero side of either the mosaic or the overview picture gives a 0 x 0 fit.
    for (const auto& [w, h, W, H] : {std::tuple{307, 248, 0, 1000}, {307, 248, 4000, 0}, {0, 248, 4000, 1000}}) {
        const qx::TOverviewFit fit = qx::FitOverview(w, h, W, H);
        EXPECT_EQ(fit.Width, 0);
        EXPECT_EQ(fit.Height, 0);
    }
}

} // namespace
