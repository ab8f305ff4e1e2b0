/*
 * Tests the zoomed view: the zoom steps offered, the fitting zoom, and how surface points map to
 * mosaic points. It also checks the cell frames drawn, zooming about the pointer, the visible
 * rectangle, the overview and the zoom text. A zoom is a fraction Numerator / Denominator. The
 * view origin is held in zoomed view pixels, so a surface point maps to mosaic pixel (origin +
 * point) * Denominator / Numerator, cut down. Each zoom step is taken against the fit, which
 * always joins the ladder between rungs. The most it allows is 4:1.
 */
#include "project/TqxProject07.h"
#include "workspace/CellHitTest.h"
#include "workspace/ViewGeometry.h"
#include "workspace/ZoomText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using qx::TPoint;
using qx::TRect;
using qx::TViewZoom;

struct LadderCase {
    const char* Name;
    int Cw, Ch, W, H;
    TViewZoom Start;
    std::vector<TViewZoom> In;  // the steps Zoom In walks through from Start, the last repeated
    std::vector<TViewZoom> Out; // the same for Zoom Out
};

// An A1 mosaic at 150 PPI fits an 800 x 600 view at 800 / 4950 = 16 / 99,
// below which nothing is offered; a mosaic smaller than the view fits above
// 1:1, and 1:1 stays the smallest step; a huge mosaic fits below 1:64.
const LadderCase kLadderCases[] = {
    {"A1FromActualSize", 800, 600, 4950, 3506, {1, 1}, {{2, 1}, {4, 1}, {4, 1}}, {{1, 2}, {1, 4}, {16, 99}, {16, 99}}},
    {"A1FromFit", 800, 600, 4950, 3506, {16, 99}, {{1, 4}, {1, 2}, {1, 1}}, {{16, 99}}},
    {"SmallMosaicFitsAboveActualSize", 400, 300, 240, 180, {1, 1}, {{5, 3}, {2, 1}, {4, 1}, {4, 1}}, {{1, 1}}},
    {"SmallMosaicBackFromFourToOne", 400, 300, 240, 180, {4, 1}, {{4, 1}}, {{2, 1}, {5, 3}, {1, 1}, {1, 1}}},
    {"TinyMosaicFitStopsAtFour", 800, 600, 10, 10, {1, 1}, {{2, 1}, {4, 1}, {4, 1}}, {{1, 1}}},
    {"HugeMosaicFitsBelowTheLadder", 800, 600, 100000, 1000, {1, 32}, {{1, 16}}, {{1, 64}, {1, 125}, {1, 125}}},
};

class ZoomLadderTest : public ::testing::TestWithParam<LadderCase> {};

TEST_P(ZoomLadderTest, StepsRunFromTheFittedMosaicUpToFourToOne)
{
    const LadderCase& c = GetParam();
    // The fit is worked out once and passed to every step, which is how it can join the ladder.
    const TViewZoom fit = qx::FitZoom(c.Cw, c.Ch, c.W, c.H);
    TViewZoom zoom = c.Start;
    for (const TViewZoom& expected : c.In) {
        zoom = qx::ZoomedIn(zoom, fit);
        EXPECT_EQ(zoom, expected) << zoom.Numerator << "/" << zoom.Denominator;
    }
    zoom = c.Start;
    for (const TViewZoom& expected : c.Out) {
        zoom = qx::ZoomedOut(zoom, fit);
        EXPECT_EQ(zoom, expected) << zoom.Numerator << "/" << zoom.Denominator;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomLadderTest, ::testing::ValuesIn(kLadderCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(ZoomTest, FitShowsTheWholeMosaicAndTouchesTheWindow)
{
    const TViewZoom fit = qx::FitZoom(800, 600, 4950, 3506);
    // 4950 * 16 / 99 is exactly 800, while 3506 * 16 / 99 = 566.6 stays inside 600.
    EXPECT_EQ(fit.ViewSize(4950), 800);
    EXPECT_LE(fit.ViewSize(3506), 600);
    // A mosaic with a zero side gives 1:1, not a zero zoom.
    EXPECT_EQ(qx::FitZoom(800, 600, 0, 3506), qx::kActualSize);
    // Zooms are kept reduced: 6 / 4 becomes 3 / 2.
    EXPECT_EQ(qx::MakeZoom(6, 4), (TViewZoom{3, 2}));
}

struct MappingCase {
    const char* Name;
    TPoint Origin;
    TViewZoom Zoom;
    TPoint Surface;
    TPoint Mosaic;
};

// At 1:4 with origin {200, 100}: (200 + 10) * 4 = 840 and (100 + 3) * 4 = 412. At 4:1 with origin
// {1000, 10}: (1000 + 3) / 4 = 250.75 gives 250.
const MappingCase kMappingCases[] = {
    {"ActualSizeAddsTheOrigin", {100, 50}, {1, 1}, {7, 9}, {107, 59}},
    {"FitOfA1", {0, 0}, {16, 99}, {400, 300}, {2475, 1856}},
    {"FitLastColumnShowsTheMosaicsLastColumns", {0, 0}, {16, 99}, {799, 566}, {4943, 3502}},
    {"QuarterWithOrigin", {200, 100}, {1, 4}, {10, 3}, {840, 412}},
    {"FourToOneBlocks", {0, 0}, {4, 1}, {7, 8}, {1, 2}},
    {"FourToOneWithOrigin", {1000, 10}, {4, 1}, {3, 1}, {250, 2}},
};

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingTest, SurfacePointMapsThroughOriginAndZoom)
{
    const MappingCase& c = GetParam();
    EXPECT_EQ((qx::TViewMapping{c.Origin, c.Zoom}.MosaicPointAt(c.Surface)), c.Mosaic);
}

INSTANTIATE_TEST_SUITE_P(Cases, MappingTest, ::testing::ValuesIn(kMappingCases),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(MappingTest, ACellsFrameHoldsExactlyTheViewPixelsThatHitTheCell)
{
    // The frame drawn round a cell and the pixels a click selects it from
    // agree at every zoom, so a click just inside the frame hits that cell.
    const TRect cell{330, 198, 363, 231};
    // Takes zooms above and below 1:1, including the uneven 5 / 3 and 16 / 99.
    for (const TViewZoom zoom : {TViewZoom{1, 1}, TViewZoom{2, 1}, TViewZoom{4, 1}, TViewZoom{5, 3}, TViewZoom{1, 2},
                                 TViewZoom{16, 99}, TViewZoom{1, 8}}) {
        const qx::TViewMapping mapping{{37, 11}, zoom};
        const TRect r = mapping.ViewRectOf(cell);
        // Runs two pixels outside the frame on each side, so the border pixels are checked both
        // ways.
        for (int x = r.Left - 2; x < r.Right + 2; ++x) {
            const TPoint m = mapping.MosaicPointAt({x, r.Top});
            EXPECT_EQ(x >= r.Left && x < r.Right, m.X >= cell.Left && m.X < cell.Right)
                << zoom.Numerator << "/" << zoom.Denominator << " at " << x;
        }
        for (int y = r.Top - 2; y < r.Bottom + 2; ++y) {
            const TPoint m = mapping.MosaicPointAt({r.Left, y});
            EXPECT_EQ(y >= r.Top && y < r.Bottom, m.Y >= cell.Top && m.Y < cell.Bottom)
                << zoom.Numerator << "/" << zoom.Denominator << " at " << y;
        }
    }
}

// A grid of 99 x 66 cells of 50 x 53 over the A1 mosaic.
qx::TqxProject07 GridProject()
{
    qx::TqxProject07 p;
    p.Layers[0].Enabled = true;
    for (int row = 0; row * 53 < 3506; ++row)
        for (int column = 0; column * 50 < 4950; ++column) {
            qx::TMosaicCell cell;
            cell.CellRect = {column * 50, row * 53, column * 50 + 50, row * 53 + 53};
            cell.HasPhoto = true;
            p.Layers[0].Cells.push_back(cell);
        }
    return p;
}

TEST(MappingTest, AtFitThePointerHitsTheCellTheActualSizeMouseWould)
{
    const qx::TqxProject07 project = GridProject();
    // 16 / 99 reduces from 800 / 4950, so at this fit the mosaic X below the pointer is exactly
    // pointer.X * 4950 / 800.
    const qx::TViewMapping fitted{{0, 0}, qx::FitZoom(800, 600, 4950, 3506)};
    for (const TPoint pointer : {TPoint{0, 0}, TPoint{400, 300}, TPoint{123, 456}, TPoint{799, 566}}) {
        const TPoint m = fitted.MosaicPointAt(pointer);
        // At 1:1 scrolled so that the mosaic point lies under the mouse.
        const TPoint origin = qx::ClampScrollOrigin({m.X - 400, m.Y - 300}, 800, 600, 4950, 3506);
        const qx::TViewMapping actual{origin, qx::kActualSize};
        const TPoint mouse{m.X - origin.X, m.Y - origin.Y};
        EXPECT_EQ(qx::HitTestCell(project, fitted.MosaicPointAt(pointer)),
                  qx::HitTestCell(project, actual.MosaicPointAt(mouse)));
        // The pointer's mosaic point is the pointer scaled by 4950 / 800.
        EXPECT_EQ(m.X, pointer.X * 4950 / 800);
    }
}

TEST(ZoomTest, ZoomingKeepsTheAnchoredMosaicPointUnderThePointer)
{
    const qx::TViewMapping from{{300, 200}, {1, 1}};
    const TPoint anchor{250, 120};
    const TPoint before = from.MosaicPointAt(anchor);
    for (const TViewZoom to : {TViewZoom{2, 1}, TViewZoom{4, 1}, TViewZoom{1, 2}, TViewZoom{1, 8}}) {
        const qx::TViewMapping zoomed{qx::ZoomedOrigin(from, to, anchor), to};
        const TPoint after = zoomed.MosaicPointAt(anchor);
        // Reduced, one view pixel covers several mosaic pixels.
        const int slack = static_cast<int>(to.Denominator / to.Numerator);
        EXPECT_LE(std::abs(after.X - before.X), slack);
        EXPECT_LE(std::abs(after.Y - before.Y), slack);
    }
}

TEST(ZoomTest, VisibleRectangleCountsPartlyShownPixelsAndEndsAtTheMosaic)
{
    // At the fit, (0 + 800) * 99 / 16 = 4950 and (0 + 600) * 99 / 16 = 3712. The bottom is held at
    // the mosaic's 3506.
    EXPECT_EQ(qx::VisibleMosaicRect({{0, 0}, {16, 99}}, 800, 600, 4950, 3506), (TRect{0, 0, 4950, 3506}));
    // At 4:1 view pixels 6 to 16 cover mosaic columns 1 to 4. Column 1 is only partly shown (view
    // 4 to 7) but is counted.
    EXPECT_EQ(qx::VisibleMosaicRect({{6, 2}, {4, 1}}, 10, 10, 4950, 3506), (TRect{1, 0, 4, 3}));
    // At 1:2 the origin 100 is mosaic 200. The window's 800 and 600 pixels reach mosaic 1800 and
    // 1400.
    EXPECT_EQ(qx::VisibleMosaicRect({{100, 100}, {1, 2}}, 800, 600, 4950, 3506), (TRect{200, 200, 1800, 1400}));
    // Mosaic 1000 at 1:2 is view 500, less half the 800 wide window, giving 100. The Y gives 250 -
    // 300 = -50, which is not clamped here.
    EXPECT_EQ(qx::CentredOrigin({1000, 500}, {1, 2}, 800, 600), (TPoint{100, -50}));
}

TEST(OverviewTest, APixelOfTheOverviewPointsAtTheMosaicUnderIt)
{
    const qx::TOverviewFit fit = qx::FitOverview(307, 248, 4000, 1000);
    EXPECT_EQ(qx::OverviewToMosaic({0, 0}, fit), (TPoint{0, 0}));
    // Dividing by the scale 0.07675 and cutting: 76 / 0.07675 = 990.2 gives 990, and 36 / 0.07675
    // = 469.1 gives 469.
    EXPECT_EQ(qx::OverviewToMosaic({307, 76}, fit), (TPoint{4000, 990}));
    EXPECT_EQ(qx::OverviewToMosaic({76, 36}, fit), (TPoint{990, 469}));
    // An empty fit, with no scale, maps every point to the origin.
    EXPECT_EQ(qx::OverviewToMosaic({5, 5}, qx::TOverviewFit{}), (TPoint{0, 0}));
}

} // namespace

namespace {

struct ZoomTextCase {
    TViewZoom Zoom;
    bool Fitted;
    const char* Text;
};

TEST(ZoomTextTest, ThePercentIsRoundedAndAFitIsNamed)
{
    // 5 / 12 = 41.7% rounds to 42. Below 10% one decimal is kept (0.8, 9.9), while 1 / 10 prints
    // as a whole 10. A fitted zoom adds "(fit to window)".
    const ZoomTextCase cases[] = {
        {{1, 1}, false, "Zoom: 100%"},   {{4, 1}, false, "Zoom: 400%"},
        {{5, 12}, true, "Zoom: 42% (fit to window)"}, {{16, 99}, true, "Zoom: 16% (fit to window)"},
        {{1, 125}, false, "Zoom: 0.8%"}, {{1, 10}, false, "Zoom: 10%"},
        {{99, 1000}, false, "Zoom: 9.9%"},
    };
    for (const ZoomTextCase& c : cases)
        EXPECT_EQ(qx::ZoomText(c.Zoom, c.Fitted), c.Text) << c.Zoom.Numerator << "/" << c.Zoom.Denominator;
}

} // namespace
