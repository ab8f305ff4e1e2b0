/*
 * Tests how mosaic cells become page pixels and difference figures. DrawCell crops, tones,
 * mirrors, turns, masks and blends one cell's photo into a page bitmap and records the cell's
 * figures. DrawLayers draws every overlapping cell of the layers in use, and must match
 * cell-by-cell DrawCell calls pixel for pixel. Lower helpers are checked on their own:
 * PhotoDecodeSize and LoadTilePhoto choose and decode the smallest photo that still covers a cell,
 * ShiftedPhotoFeature predicts a toned tile's feature, TilePhotoCache shares decoded photos, and
 * TurnOverGround must equal RotateBitmap.
 */
#include "render/TileDrawing.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "render/TilePhoto.h"
#include "render/TilePhotoCache.h"
#include "render/TilePreparation.h"
#include "imaging/ImageFunctions.h"
#include "matching/ChannelCorrection.h"
#include "RenderTestSupport.h"
#include "support/TestEncoders.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qx;

namespace {

// The colour every cell wants; corrections and figures in the draw cases are measured against it.
constexpr TRgb kCellColour{30, 150, 60};
// A main-image colour far from every photo colour, so any blend shows in the page pixels.
constexpr TRgb kMainColour{72, 20, 30};
// The page's starting colour; a pixel still of this colour was not drawn.
constexpr TRgb kGround{1, 2, 3};
constexpr TRgb kMagenta{255, 0, 255};

// The figures of a flat tile against a flat cell, from their definitions:
// the grid difference sums 64 equal blocks.
int FlatFigure(TRgb t, TRgb c)
{
    const int dR = static_cast<int>(t.R) - static_cast<int>(c.R);
    const int dG = static_cast<int>(t.G) - static_cast<int>(c.G);
    const int dB = static_cast<int>(t.B) - static_cast<int>(c.B);
    // 64·s/192 is s/3, so the figure is the square root of the mean squared channel difference.
    // For example, tile {200,100,50} against cell {30,150,60} gives s = 28900 + 2500 + 100 =
    // 31500, then 10500, then 102.
    return static_cast<int>(std::sqrt(static_cast<double>(64 * (dR * dR + dG * dG + dB * dB) / 192)));
}

int FlatColorDiffAvg(TRgb t, TRgb c)
{
    // Mean absolute channel difference, truncated: (170 + 50 + 10) / 3 = 76 for the same pair. The
    // draw cases also use this value as the alpha table index.
    return (std::abs(static_cast<int>(t.R) - static_cast<int>(c.R)) +
            std::abs(static_cast<int>(t.G) - static_cast<int>(c.G)) +
            std::abs(static_cast<int>(t.B) - static_cast<int>(c.B))) /
           3;
}

int FlatColorDiffSingle(TRgb t, TRgb c)
{
    // Largest single-channel difference: 170 for the same pair.
    return std::max({std::abs(static_cast<int>(t.R) - static_cast<int>(c.R)),
                     std::abs(static_cast<int>(t.G) - static_cast<int>(c.G)),
                     std::abs(static_cast<int>(t.B) - static_cast<int>(c.B))});
}

// Counts the pixels of the rectangle of `bitmap` that differ from `colour`.
int Mismatches(const TBitmap32& bitmap, const TRect& r, TRgb colour)
{
    int count = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            count += (bitmap.Pixel(x, y) & 0x00FFFFFF) != (colour.Pixel() & 0x00FFFFFF);
    return count;
}

struct TDrawCase {
    const char* Name;
    TRgb Photo;
    bool MissingPhoto;
    int CorrRed, CorrGreen, CorrBlue;
    bool Mono;
    int Alpha; // the alpha table's entry at the cell's ColorDiffAvg, all others 0
    // Copied into AlphaBlendPen. At 0 the page keeps its ground, while the Tile and Final figures
    // stay those of the drawn tile.
    int Pen;
    TRgb Tile;  // the corrected tile, before the main image is blended in
    TRgb Final; // the tile after the blend
    TRgb Pixel; // what the page shows in the cell
};

// The corrected tile is the photo minus the correction in each channel: red 200 − 170 = 30, so
// every figure of that case is 0. Half alpha gives red (200·127 + 72·128)/255 ≈ 136. In the mono
// case the channels end 50 above and 30 below green, the spread of the corrections, which a tile
// greyed after toning could not show.
const TDrawCase kDrawCases[] = {
    {"CroppedPhotoItself", {200, 100, 50}, false, 0, 0, 0, false, 0, 255, {200, 100, 50}, {200, 100, 50}, {200, 100, 50}},
    {"CorrectionsMoveTowardsCell", {200, 100, 50}, false, 170, -50, -10, false, 0, 255, kCellColour, kCellColour, kCellColour},
    {"FullAlphaShowsMainImage", {200, 100, 50}, false, 0, 0, 0, false, 255, 255, {200, 100, 50}, kMainColour, kMainColour},
    {"HalfAlphaMixes", {200, 100, 50}, false, 0, 0, 0, false, 128, 255, {200, 100, 50}, {136, 60, 40}, {136, 60, 40}},
    {"GreyPhotoStillTinted", {100, 100, 100}, false, -50, 0, 30, true, 0, 255, {148, 98, 68}, {148, 98, 68}, {148, 98, 68}},
    {"PenZeroLeavesGround", {200, 100, 50}, false, 0, 0, 0, false, 0, 0, {200, 100, 50}, {200, 100, 50}, kGround},
    // A photo gone since the cells were assigned leaves no hole: the cell
    // shows the main image under it.
    {"UnreadablePhotoShowsTheMainImage", {}, true, 0, 0, 0, false, 0, 255, {0, 0, 0}, kMainColour, kMainColour},
};

class DrawCellSteps : public ::testing::TestWithParam<TDrawCase> {};

// A 2:1 photo whose outer quarters are magenta, so a missing crop shows.
TBitmap32 BandedPhoto(TRgb middle)
{
    TBitmap32 photo = FlatBitmap(32, 16, kMagenta);
    // Only columns 8 to 24 hold the middle colour, exactly what a square crop of the 32 x 16 photo
    // keeps.
    photo.FillRect({8, 0, 24, 16}, middle.Pixel());
    return photo;
}

TEST_P(DrawCellSteps, TileFiguresAndPixels)
{
    const TDrawCase& c = GetParam();
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 32, 16, 16, 16);
    TqxProject07& p = session->CurrentProject;
    p.MonoCellImage = c.Mono;
    p.AlphaBlendPen = c.Pen;
    p.BorderColor = 0x00C0B0A0;
    // The alpha sits at the index the cell's ColorDiffAvg should take, so BlendAlpha reads back
    // c.Alpha only if the average is taken from the corrected tile.
    p.AlphaTable[static_cast<std::size_t>(FlatColorDiffAvg(c.Tile, kCellColour))] = c.Alpha;
    session->MainImageBitmap = FlatBitmap(32, 16, kMainColour);
    const int photo = c.MissingPhoto ? 0 : AddPhoto(*session, dir, BandedPhoto(c.Photo));
    // The missing-photo case adds a list entry naming a file that is never written; the cell
    // refers to photo 0.
    if (c.MissingPhoto)
        session->RenderCellImgList.push_back((dir / "absent.jpg").string());
    const int index = AddCell(*session, 1, {0, 0, 16, 16}, photo, kCellColour);
    TMosaicCell& cell = CellAt(*session, 1, index);
    cell.CorrRed = c.CorrRed;
    cell.CorrGreen = c.CorrGreen;
    cell.CorrBlue = c.CorrBlue;
    TBitmap32 target = FlatBitmap(32, 16, kGround);

    // The page equals the whole 32 x 16 target, so page and mosaic coordinates coincide and the
    // cell fills the left half.
    DrawCell(*session, 1, index, target, {0, 0, 32, 16});

    EXPECT_EQ(Mismatches(target, {0, 0, 16, 16}, c.Pixel), 0);
    EXPECT_EQ(Mismatches(target, {16, 0, 32, 16}, kGround), 0);
    EXPECT_EQ(cell.ColorDiffAvg, FlatColorDiffAvg(c.Tile, kCellColour));
    EXPECT_EQ(cell.ColorDiffSingle, FlatColorDiffSingle(c.Tile, kCellColour));
    EXPECT_EQ(cell.BlendAlpha, c.Alpha);
    // RawDifference is measured on the corrected tile before the blend, FinalDifference after it.
    // For the unreadable photo the raw tile counts as black.
    EXPECT_EQ(cell.RawDifference, FlatFigure(c.Tile, kCellColour));
    EXPECT_EQ(cell.FinalDifference, FlatFigure(c.Final, kCellColour));
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCellSteps, ::testing::ValuesIn(kDrawCases),
                         [](const auto& row) { return std::string(row.param.Name); });

struct TTurnCase {
    const char* Name;
    bool FlipH;
    bool FlipV;
    int Angle;
    const char* Quadrants; // top-left, top-right, bottom-left, bottom-right as drawn
};

// A quarter turn runs anticlockwise on the page: B, at top-right, moves to top-left. Mirroring
// first turns ABCD into BADC, and the turn then gives ACBD. Turning first would give BDAC and then
// DBCA, so the last row tells the two orders apart.
const TTurnCase kTurnCases[] = {
    {"Unchanged", false, false, 0, "ABCD"},     {"LeftRight", true, false, 0, "BADC"},
    {"TopBottom", false, true, 0, "CDAB"},      {"Both", true, true, 0, "DCBA"},
    {"QuarterTurn", false, false, 90, "BDAC"},  {"MirrorThenTurn", true, false, 90, "ACBD"},
};

class DrawCellTurns : public ::testing::TestWithParam<TTurnCase> {};

TRgb QuadrantColour(char q)
{
    switch (q) {
    case 'A': return {250, 0, 0};
    case 'B': return {0, 250, 0};
    case 'C': return {0, 0, 250};
    default: return {250, 250, 0};
    }
}

TEST_P(DrawCellTurns, MirrorsComeBeforeTheTurn)
{
    const TTurnCase& c = GetParam();
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 16, 16, 16, 16);
    TBitmap32 photo(16, 16);
    photo.FillRect({0, 0, 8, 8}, QuadrantColour('A').Pixel());
    photo.FillRect({8, 0, 16, 8}, QuadrantColour('B').Pixel());
    photo.FillRect({0, 8, 8, 16}, QuadrantColour('C').Pixel());
    photo.FillRect({8, 8, 16, 16}, QuadrantColour('D').Pixel());
    const int index = AddCell(*session, 1, {0, 0, 16, 16}, AddPhoto(*session, dir, photo), kCellColour);
    CellAt(*session, 1, index).FlipH = c.FlipH;
    CellAt(*session, 1, index).FlipV = c.FlipV;
    CellAt(*session, 1, index).RotationAngle = c.Angle;
    TBitmap32 target = FlatBitmap(16, 16, kGround);

    DrawCell(*session, 1, index, target, {0, 0, 16, 16});

    // Each probe stays one pixel inside its quadrant, so pixels on the boundary between two
    // colours are not judged.
    const TRect quadrants[] = {{1, 1, 7, 7}, {9, 1, 15, 7}, {1, 9, 7, 15}, {9, 9, 15, 15}};
    for (int q = 0; q < 4; ++q)
        EXPECT_EQ(Mismatches(target, quadrants[q], QuadrantColour(c.Quadrants[q])), 0) << "quadrant " << q;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawCellTurns, ::testing::ValuesIn(kTurnCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(DrawCell, MaskWithBorderLeavesTransparentBandAndOutsideShape)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 20, 20, 20, 20);
    session->CurrentProject.BorderSize = 5;
    TQXLayer& layer = session->CurrentProject.Layers[0];
    layer.LayerPattern.HasMaskImage = true;
    // 15 x 15 is the tile less the border, so the shape is not resampled:
    // its left 7 columns are inside.
    layer.MaskBitmap = FlatBitmap(15, 15, {0, 0, 0});
    layer.MaskBitmap.FillRect({0, 0, 7, 15}, Color32(255, 255, 255));
    const TRgb colour{200, 100, 50};
    const int index = AddCell(*session, 1, {0, 0, 20, 20}, AddPhoto(*session, dir, FlatBitmap(20, 20, colour)), kCellColour);
    TBitmap32 target = FlatBitmap(20, 20, kGround);

    DrawCell(*session, 1, index, target, {0, 0, 20, 20});

    // The border of 5 is split 2 before and 3 after on each axis. The photo shows in rows 2 to 17
    // and in columns 2 to 9, the shape's seven inside columns.
    EXPECT_EQ(Mismatches(target, {2, 2, 9, 17}, colour), 0);
    EXPECT_EQ(Mismatches(target, {0, 0, 20, 2}, kGround), 0);   // top band of 2
    EXPECT_EQ(Mismatches(target, {0, 17, 20, 20}, kGround), 0); // bottom band of 3
    EXPECT_EQ(Mismatches(target, {0, 0, 2, 20}, kGround), 0);   // left band of 2
    EXPECT_EQ(Mismatches(target, {9, 0, 20, 20}, kGround), 0);  // outside the shape and the right band
}

TEST(DrawCell, CellHalfOutsideMosaicBlendsOnlyItsInsideHalf)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 32, 16, 32, 16);
    // Every alpha entry is 255, so wherever the blend applies the page shows the main image alone.
    session->CurrentProject.AlphaTable.fill(255);
    session->MainImageBitmap = FlatBitmap(32, 16, {10, 10, 10});
    // Only the right half of the main image lies under the cell, so a blend read from the wrong
    // place would show {10,10,10}.
    session->MainImageBitmap.FillRect({16, 0, 32, 16}, kMainColour.Pixel());
    const TRgb colour{200, 100, 50};
    const int index = AddCell(*session, 1, {16, 0, 48, 16}, AddPhoto(*session, dir, FlatBitmap(32, 16, colour)), kCellColour);
    // A page bitmap reaching past the mosaic's right edge, as the last page
    // column has.
    TBitmap32 target = FlatBitmap(32, 16, kGround);

    // Target x 0..16 is mosaic x 16..32, inside the mosaic. Target x 16..32 lies past the mosaic's
    // edge, where the photo is drawn unblended.
    DrawCell(*session, 1, index, target, {16, 0, 48, 16});

    EXPECT_EQ(Mismatches(target, {0, 0, 16, 16}, kMainColour), 0);
    EXPECT_EQ(Mismatches(target, {16, 0, 32, 16}, colour), 0);
}

TEST(DrawCell, RefusesCellsThatDoNotExistAndSizesOfZero)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 16, 16, 16, 16);
    const int index = AddCell(*session, 1, {0, 0, 16, 16}, AddPhoto(*session, dir, FlatBitmap(16, 16, {1, 1, 1})), kCellColour);
    TBitmap32 target(16, 16);
    // Layer 8 does not exist, and layer 1 has only cell 0.
    EXPECT_THROW(DrawCell(*session, 8, 0, target, {0, 0, 16, 16}), QuiltixError);
    EXPECT_THROW(DrawCell(*session, 1, 1, target, {0, 0, 16, 16}), QuiltixError);
    // A zero cell height is refused even for a cell that exists.
    session->CurrentProject.CellHeight = 0;
    EXPECT_THROW(DrawCell(*session, 1, index, target, {0, 0, 16, 16}), QuiltixError);
}

struct TOverlapCase {
    const char* Name;
    TRect Cell;
    bool Drawn;
};

// The page is (8, 8)-(24, 24).
const TOverlapCase kOverlapCases[] = {
    {"EqualsPage", {8, 8, 24, 24}, true},
    {"SpansFullWidth", {0, 12, 32, 20}, true},
    {"SameColumnsAbove", {8, 0, 24, 12}, true},
    {"CornerInside", {20, 20, 36, 36}, true},
    {"SharesEdge", {24, 8, 40, 24}, false},
    {"SharesCorner", {24, 24, 40, 40}, false},
    {"Apart", {40, 40, 50, 50}, false},
};

class PageOverlap : public ::testing::TestWithParam<TOverlapCase> {};

TEST_P(PageOverlap, CellIsDrawnWhenItSharesPixelsWithPage)
{
    const TOverlapCase& c = GetParam();
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 32, 32, 16, 16);
    const TRgb colour{200, 100, 50};
    const int index = AddCell(*session, 1, c.Cell, AddPhoto(*session, dir, FlatBitmap(16, 16, colour)), kCellColour);
    // A sentinel: a drawn cell gets its FinalDifference set, so -1 left behind means DrawLayers
    // skipped the cell.
    CellAt(*session, 1, index).FinalDifference = -1;
    // The mosaic bitmap is page sized, 16 x 16 for the page (8, 8)-(24, 24).
    session->MosaicBitmap = FlatBitmap(16, 16, kGround);
    RecordingReporter reporter;

    DrawLayers(*session, {8, 8, 24, 24}, reporter);

    EXPECT_EQ(CellAt(*session, 1, index).FinalDifference != -1, c.Drawn);
    if (c.Drawn) {
        // The first shared pixel, in page coordinates: CornerInside starts at mosaic (20, 20),
        // which is page pixel (12, 12).
        EXPECT_EQ(session->MosaicBitmap.Pixel(std::max(c.Cell.Left, 8) - 8, std::max(c.Cell.Top, 8) - 8) & 0xFFFFFF,
                  colour.Pixel() & 0xFFFFFF);
    }
    // Progress ends at 100 whether or not the cell was drawn.
    EXPECT_EQ(reporter.Progress.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageOverlap, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(DrawLayers, OneCellMosaicIsDrawn)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 24, 16, 24, 16);
    const TRgb colour{40, 180, 220};
    // The photo is twice the cell's size each way; being flat, it must still give every page pixel
    // its colour.
    AddCell(*session, 1, {0, 0, 24, 16}, AddPhoto(*session, dir, FlatBitmap(48, 32, colour)), kCellColour);
    session->MosaicBitmap = FlatBitmap(24, 16, kGround);
    RecordingReporter reporter;

    DrawLayers(*session, {0, 0, 24, 16}, reporter);

    EXPECT_EQ(Mismatches(session->MosaicBitmap, {0, 0, 24, 16}, colour), 0);
}

TEST(DrawLayers, SkipsLayersNotInUse)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 16, 16, 16, 16);
    const int photo = AddPhoto(*session, dir, FlatBitmap(16, 16, {200, 100, 50}));
    AddCell(*session, 2, {0, 0, 16, 16}, photo, kCellColour);
    AddCell(*session, 3, {0, 0, 16, 16}, photo, kCellColour);
    // Layers[1] is layer 2, which is excluded, and Layers[2] is layer 3, which is disabled; either
    // state keeps a layer off the page.
    session->CurrentProject.Layers[1].Excluded = true;
    session->CurrentProject.Layers[2].Enabled = false;
    session->MosaicBitmap = FlatBitmap(16, 16, kGround);
    RecordingReporter reporter;

    DrawLayers(*session, {0, 0, 16, 16}, reporter);

    EXPECT_EQ(Mismatches(session->MosaicBitmap, {0, 0, 16, 16}, kGround), 0);
}

TEST(DrawLayers, DecoderErrorStopsAfterTheCellsBeforeIt)
{
    const fs::path dir = RenderScratchFolder();
    auto session = DrawingSession(dir, 32, 16, 16, 16);
    const TRgb colour{200, 100, 50};
    AddCell(*session, 1, {0, 0, 16, 16}, AddPhoto(*session, dir, FlatBitmap(16, 16, colour)), kCellColour);
    const fs::path bad = dir / "bad.bmp";
    // The file begins like a bitmap but holds no image, so the failure comes from decoding rather
    // than from a missing file.
    WriteFileAtomically(bad, std::string("BM this is no bitmap"));
    session->RenderCellImgList.push_back(bad.string());
    // Photo 1 is the bad file, and its cell comes second in drawing order.
    AddCell(*session, 1, {16, 0, 32, 16}, 1, kCellColour);
    session->MosaicBitmap = FlatBitmap(32, 16, kGround);
    RecordingReporter reporter;

    EXPECT_THROW(DrawLayers(*session, {0, 0, 32, 16}, reporter), QuiltixError);
    // The first cell is already drawn when the error ends the page; the second cell's area stays
    // ground.
    EXPECT_EQ(Mismatches(session->MosaicBitmap, {0, 0, 16, 16}, colour), 0);
    EXPECT_EQ(Mismatches(session->MosaicBitmap, {16, 0, 32, 16}, kGround), 0);
}

// A picture with detail in every block, so filters, turns and blends show.
TBitmap32 PatternedPhoto(int width, int height, int seed)
{
    TBitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y,
                       Color32(static_cast<unsigned>((x * 7 + seed * 40) % 256), static_cast<unsigned>((y * 5 + seed * 90) % 256),
                               static_cast<unsigned>(((x + y) * 3 + seed * 20) % 256)));
    return b;
}

// Two layers, the second offset and cut to a shape; JPEG photos decoded
// at reduced scale, each shared by several cells; varied corrections,
// mirrors, turns and blend strengths; a cell without photo, one whose photo
// number lies beyond the list and one whose file is missing.
std::unique_ptr<Session> BusySession(const fs::path& dir)
{
    auto session = DrawingSession(dir, 96, 64, 12, 12);
    TqxProject07& p = session->CurrentProject;
    p.StretchFilter = static_cast<std::uint8_t>(TResampler::Spline);
    p.AlphaBlendPen = 230;
    p.BorderSize = 2;
    p.BorderColor = 0x00336699;
    // With this identity table, each cell's BlendAlpha equals its ColorDiffAvg.
    for (int i = 0; i < 256; ++i)
        p.AlphaTable[static_cast<std::size_t>(i)] = i;
    session->MainImageBitmap = PatternedPhoto(48, 32, 9);
    for (int k = 0; k < 4; ++k)
        AddJpegPhoto(*session, dir, PatternedPhoto(240 + 16 * k, 180, k));
    session->RenderCellImgList.push_back((dir / "absent.jpg").string());
    for (int i = 0; i < 8 * 5; ++i) {
        const int x = (i % 8) * 12;
        const int y = (i / 8) * 12;
        // Cell 7 has no photo and cell 11 names photo 99, beyond the list. The other cells take
        // photo numbers 0 to 4 in turn.
        const int photo = i == 7 ? -1 : (i == 11 ? 99 : i % 5);
        const int index = AddCell(*session, 1, {x, y, x + 12, y + 12}, photo,
                                  {static_cast<unsigned>(i * 6), static_cast<unsigned>(255 - i * 5), 90});
        TMosaicCell& cell = CellAt(*session, 1, index);
        cell.HasPhoto = i != 7;
        // Red corrections run from −27 to 27 in steps of 9. Blue takes 20, 5 or −10, and the
        // angles are 0, 15, 30 or 45 degrees. Mirrors follow i mod 2 and i mod 3, so the
        // combinations vary from cell to cell.
        cell.CorrRed = (i % 7) * 9 - 27;
        cell.CorrBlue = 20 - (i % 3) * 15;
        cell.FlipH = i % 2 == 1;
        cell.FlipV = i % 3 == 1;
        cell.RotationAngle = (i % 4) * 15;
    }
    TQXLayer& second = p.Layers[1];
    second.LayerPattern.HasMaskImage = true;
    // 10 x 10 is the 12-pixel tile less the border of 2, and the inner 6 x 6 square is the shape.
    second.MaskBitmap = FlatBitmap(10, 10, {0, 0, 0});
    second.MaskBitmap.FillRect({2, 2, 8, 8}, Color32(255, 255, 255));
    for (int i = 0; i < 12; ++i) {
        // Second-layer cells sit at x 6, 30, 54, 78 and y −6, 18, 42, so the top row starts above
        // the mosaic and every cell overlaps first-layer cells.
        const int x = (i % 4) * 24 + 6;
        const int y = (i / 4) * 24 - 6;
        AddCell(*session, 2, {x, y, x + 12, y + 12}, (i * 3) % 4, {200, 40, static_cast<unsigned>(i * 20)});
    }
    return session;
}

TEST(DrawLayers, ParallelPageEqualsCellByCellDrawing)
{
    const fs::path dir = RenderScratchFolder();
    // The page starts at (10, 4), so cells are cut at its left and top edges and page coordinates
    // differ from mosaic coordinates.
    const TRect page{10, 4, 96, 64};
    auto parallel = BusySession(dir);
    parallel->MosaicBitmap = FlatBitmap(page.Width(), page.Height(), kGround);
    RecordingReporter reporter;
    DrawLayers(*parallel, page, reporter);

    // A second session built the same way starts from identical cells, so the two drawings can be
    // compared.
    auto sequential = BusySession(dir);
    TBitmap32 target = FlatBitmap(page.Width(), page.Height(), kGround);
    for (int layer = 1; layer <= 2; ++layer)
        for (int i = 0; i < static_cast<int>(sequential->CurrentProject.Layers[layer - 1].Cells.size()); ++i) {
            const TRect& r = CellAt(*sequential, layer, i).CellRect;
            // The same strict overlap rule that PageOverlap checks, applied with layer 1 before
            // layer 2, so the same cells are drawn as DrawLayers draws.
            if (std::max(r.Left, page.Left) < std::min(r.Right, page.Right) &&
                std::max(r.Top, page.Top) < std::min(r.Bottom, page.Bottom))
                DrawCell(*sequential, layer, i, target, page);
        }

    int differing = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            differing += target.Pixel(x, y) != parallel->MosaicBitmap.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    // More than half the page must differ from the ground, so two blank pages cannot pass the
    // comparison.
    EXPECT_GT(Mismatches(target, {0, 0, page.Width(), page.Height()}, kGround), page.Width() * page.Height() / 2);
    for (int layer = 1; layer <= 2; ++layer)
        for (int i = 0; i < static_cast<int>(sequential->CurrentProject.Layers[layer - 1].Cells.size()); ++i) {
            const TMosaicCell& a = CellAt(*parallel, layer, i);
            const TMosaicCell& b = CellAt(*sequential, layer, i);
            EXPECT_EQ(a.RawDifference, b.RawDifference) << layer << "/" << i;
            EXPECT_EQ(a.ColorDiffAvg, b.ColorDiffAvg) << layer << "/" << i;
            EXPECT_EQ(a.ColorDiffSingle, b.ColorDiffSingle) << layer << "/" << i;
            EXPECT_EQ(a.BlendAlpha, b.BlendAlpha) << layer << "/" << i;
            EXPECT_EQ(a.FinalDifference, b.FinalDifference) << layer << "/" << i;
        }
}

struct TDecodeCase {
    const char* Name;
    bool Crop;
    int CellWidth, CellHeight;
    TRect Cell;
    TPixelSize Expected;
};

// With cropping, the size keeps the project cell's aspect and covers the cell: an 80 x 40 cell at
// 1:1 needs 80 x 80, and a 4 x 4 cell at 3:2 must be 4 high and so 6 wide. Without cropping the
// cell's own size is used, and an empty cell still asks for 1 x 1.
const TDecodeCase kDecodeCases[] = {
    {"CellOfProjectSize", true, 46, 44, {0, 0, 46, 44}, {46, 44}},
    {"WideCellSquareAspect", true, 40, 40, {0, 0, 80, 40}, {80, 80}},
    {"TallCellSquareAspect", true, 40, 40, {0, 0, 30, 60}, {60, 60}},
    {"RoundsUp", true, 3, 2, {0, 0, 4, 4}, {6, 4}},
    {"NoCropTakesCell", false, 40, 40, {0, 0, 80, 40}, {80, 40}},
    {"EmptyCellNeedsOnePixel", false, 40, 40, {5, 5, 5, 5}, {1, 1}},
};

class PhotoDecodeSizes : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(PhotoDecodeSizes, CroppedPhotoStillCoversCell)
{
    const TDecodeCase& c = GetParam();
    TqxProject07 project;
    project.CropCellImage = c.Crop;
    project.CellWidth = c.CellWidth;
    project.CellHeight = c.CellHeight;
    EXPECT_EQ(PhotoDecodeSize(project, c.Cell), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhotoDecodeSizes, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(LoadTilePhoto, JpegDecodedJustLargeEnoughThenCropped)
{
    const fs::path dir = RenderScratchFolder();
    const fs::path file = dir / "photo.jpg";
    const std::vector<std::uint8_t> bytes = EncodeJpeg(FlatBitmap(800, 400, {90, 90, 90}));
    WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
    TqxProject07 project;
    project.CropCellImage = true;
    project.CellWidth = 40;
    project.CellHeight = 40;
    // A 40 x 40 cell needs the photo at least 40 high: one eighth of it is
    // 100 x 50, cropped to 50 x 50.
    const TBitmap32 photo = LoadTilePhoto(project, file, PhotoDecodeSize(project, {0, 0, 40, 40}));
    EXPECT_EQ(photo.Width(), 50);
    EXPECT_EQ(photo.Height(), 50);
}

// The border colour is a colour value (red in the low byte); the photo's
// transparent half shows it as a pixel, the opaque half its own colour.
TEST(LoadTilePhoto, TransparentPartsShowTheBorderColour)
{
    const fs::path dir = RenderScratchFolder();
    TBitmap32 picture(20, 10);
    picture.Clear(Color32(90, 90, 90));
    picture.FillRect({0, 0, 10, 10}, Color32(90, 90, 90, 0));
    const std::vector<std::uint8_t> bytes = test::EncodePng(picture, {1, true});
    WriteFileAtomically(dir / "photo.png", std::span<const std::uint8_t>(bytes));
    TqxProject07 project;
    project.BorderColor = 0x00C08020;
    project.CropCellImage = false;
    const TBitmap32 photo = LoadTilePhoto(project, dir / "photo.png", {20, 10});
    ASSERT_EQ(photo.Width(), 20);
    EXPECT_EQ(photo.Pixel(2, 5), Color32(0x20, 0x80, 0xC0));
    EXPECT_EQ(photo.Pixel(15, 5), Color32(90, 90, 90));
}

// A tile's feature told from its photo's equals the feature measured on the
// toned and mirrored tile, and is not told where a value would clip.
TEST(TilePhoto, ShiftedFeatureEqualsTheMeasuredOneWhereNothingClips)
{
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> shift(-60, 60);
    int told = 0;
    // Four sizes with 40 rounds each. The flips run through all four combinations as round mod 4
    // goes from 0 to 3.
    for (const auto& size : {std::pair{90, 45}, {13, 7}, {64, 64}, {3, 100}}) {
        // Values within 60..195, so that most shifts clip nothing.
        TBitmap32 picture = qx::test::NoisePicture(size.first, size.second, 4);
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const TColor32 p = picture.Pixel(x, y);
                picture.SetPixel(x, y, Color32(60 + RedOf(p) % 136, 60 + GreenOf(p) % 136, 60 + BlueOf(p) % 136));
            }
        // Every other value lies in 60..195, and a shift of at most 60 keeps it within 0..255.
        // Only this pixel, with red 255 and green 0, decides which shifts clip.
        picture.SetPixel(0, 0, Color32(255, 0, 128));
        const TTilePhoto photo = MeasuredTilePhoto(picture);
        for (int round = 0; round < 40; ++round) {
            TChannelCorrection c;
            c.CorrRed = shift(rng);
            c.CorrGreen = shift(rng);
            c.CorrBlue = shift(rng);
            const bool flipH = round % 2 == 1;
            const bool flipV = round % 4 >= 2;
            TBitmap32 tile;
            tile.Assign(picture);
            ToneForCell(tile, c, flipH, flipV);
            // The tone shifts by minus the correction; red starts at 255 and
            // green at 0, so only a raised red or a lowered green clips.
            const bool clips = c.CorrRed < 0 || c.CorrGreen > 0;
            // The feature takes the tone as shifts, the negated corrections that ToneForCell
            // applied.
            const auto feature = ShiftedPhotoFeature(photo, -c.CorrRed, -c.CorrGreen, -c.CorrBlue, flipH, flipV);
            ASSERT_EQ(feature.has_value(), !clips) << size.first << "x" << size.second << ", round " << round;
            if (feature) {
                ASSERT_EQ(feature->Words, ComputeTileFeature(tile).Words) << size.first << "x" << size.second << ", round " << round;
                ++told;
            }
        }
    }
    // At least ten rounds must yield a feature, so the comparison is not skipped in every round.
    EXPECT_GT(told, 10);
    // An empty picture gives no feature at all.
    EXPECT_FALSE(ShiftedPhotoFeature(MeasuredTilePhoto(TBitmap32()), 0, 0, 0, false, false));
}

TEST(TilePhotoCache, DecodesSharedPhotoOnceAndFreesItAfterLastUse)
{
    const TTilePhotoKey key{3, {10, 10}};
    // With 1 MiB the photo is kept between its two uses; with a budget of 0 nothing is kept, so it
    // is decoded again.
    for (const std::size_t budget : {std::size_t{1} << 20, std::size_t{0}}) {
        TilePhotoCache cache(budget);
        // Two uses of one key are announced before any Acquire.
        cache.Expect(key);
        cache.Expect(key);
        int loads = 0;
        const auto load = [&] {
            ++loads;
            return MeasuredTilePhoto(FlatBitmap(10, 10, {1, 2, 3}));
        };
        for (int use = 0; use < 2; ++use) {
            const auto photo = cache.Acquire(key, load);
            EXPECT_EQ(photo->Picture.Width(), 10);
            cache.Release(key);
        }
        EXPECT_EQ(loads, budget == 0 ? 2 : 1) << "budget " << budget;
        // Once the last announced use is released, nothing stays held under either budget.
        EXPECT_EQ(cache.HeldBytes(), 0u);
    }
}

// Alphas varied, all opaque, or opaque but for one pixel, under a master
// alpha below and at full weight.
TEST(TurnOverGround, EqualsRotateBitmapForEveryAngleAndMode)
{
    enum class Alphas { Varied, Opaque, OneSeeThrough };
    // Besides 15 and 90, the angles include 0 and the whole turns 360 and −720.
    for (const TDrawMode mode : {TDrawMode::Blend, TDrawMode::Opaque})
        for (const int angle : {0, 360, -720, 15, 90})
            for (const Alphas alphas : {Alphas::Varied, Alphas::Opaque, Alphas::OneSeeThrough})
                for (const unsigned master : {200u, 255u}) {
                    TBitmap32 tile = PatternedPhoto(13, 9, 2);
                    for (int y = 0; y < tile.Height(); ++y)
                        for (int x = 0; x < tile.Width(); ++x) {
                            // A ramp of alphas, 255 everywhere, or 255 except for pixel (6, 4) at
                            // 254, one step short of opaque.
                            const TColor32 a = alphas == Alphas::Varied ? (x * 20 + y * 7) % 256
                                               : alphas == Alphas::OneSeeThrough && x == 6 && y == 4 ? 254
                                                                                                     : 255;
                            tile.SetPixel(x, y, (tile.Pixel(x, y) & 0xFFFFFF) | a << 24);
                        }
                    tile.DrawMode = mode;
                    tile.Resampler = TResampler::Spline;
                    tile.MasterAlpha = master;
                    TBitmap32 expected;
                    // RotateBitmap into a separate bitmap is the reference; TurnOverGround then
                    // turns the tile in place with the same ground colour.
                    RotateBitmap(tile, expected, angle, 0x00336699);

                    TurnOverGround(tile, angle, 0x00336699);

                    EXPECT_TRUE(std::equal(tile.Bits(), tile.Bits() + 13 * 9, expected.Bits()))
                        << angle << " degrees, alphas " << static_cast<int>(alphas) << ", master " << master;
                }
}

} // namespace
