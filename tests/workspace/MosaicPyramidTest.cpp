/*
 * Tests a pyramid of ever-halved copies of a mosaic: Build makes levels 1 to Levels() from a whole
 * bitmap or from a paged pixel source, and HalveRect gives each level pixel the rounded mean of
 * its 2 x 2 block. Update, given the rectangle of an edit to the source, brings the levels up to
 * date. The tests check it by comparing with a pyramid built fresh from the edited mosaic. A paged
 * source must only ever be read in bands and never wider than about one page block.
 */
#include "workspace/MosaicPyramid.h"

#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qx::TBitmap32;
using qx::TRect;
using qx::test::SamePixels;

// Gives each pixel a colour from its coordinates, so a pixel averaged from the wrong block or left
// stale after an edit shows up when levels are compared.
TBitmap32 Pattern(int w, int h)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, qx::Color32((x * 7 + y) & 255, (x ^ (y * 3)) & 255, (x * y) & 255));
    return b;
}

TEST(MosaicPyramidTest, LevelsHalveRoundingUpUntilBothSidesAreSmall)
{
    TBitmap32 mosaic(1001, 300);
    mosaic.Clear(qx::Color32(10, 200, 77));
    qx::MosaicPyramid pyramid;
    pyramid.Build(mosaic);
    // 1001 halves to 501 and 300 to 150, each odd side rounding up (1001 / 2 = 500.5 gives 501).
    // The 126 x 38 level is halved again, but 63 x 19 is the last.
    const int widths[] = {501, 251, 126, 63};
    const int heights[] = {150, 75, 38, 19};
    ASSERT_EQ(pyramid.Levels(), 4);
    for (int k = 1; k <= pyramid.Levels(); ++k) {
        const TBitmap32& level = pyramid.Level(k);
        EXPECT_EQ(level.Width(), widths[k - 1]);
        EXPECT_EQ(level.Height(), heights[k - 1]);
        // A constant picture stays constant, odd edges included.
        for (int y = 0; y < level.Height(); ++y)
            for (int x = 0; x < level.Width(); ++x)
                ASSERT_EQ(level.Pixel(x, y), mosaic.Pixel(0, 0)) << k << " " << x << "," << y;
    }
    // A 64 x 64 mosaic already counts as small, so it gets no levels at all.
    TBitmap32 small(64, 64);
    // Building again replaces the earlier levels rather than adding to them.
    pyramid.Build(small);
    EXPECT_EQ(pyramid.Levels(), 0);
}

TEST(MosaicPyramidTest, EachPixelIsTheRoundedMeanOfItsBlockAndOddEdgesAverageWhatIsThere)
{
    TBitmap32 source(3, 3);
    // Red takes these values, green their complement and blue half, so all three channels vary.
    const std::uint32_t values[3][3] = {{0, 4, 9}, {1, 255, 10}, {100, 201, 50}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, qx::Color32(values[y][x], 255 - values[y][x], values[y][x] / 2));
    TBitmap32 half(2, 2);
    // The expected values below use all nine source pixels, so this one call fills all four pixels
    // of half.
    qx::HalveRect(source, half, {0, 0, 2, 2});
    // Top left is (0 + 4 + 1 + 255 + 2) / 4 = 65, with 2 added for rounding. The odd right column
    // averages only two pixels, (9 + 10 + 1) / 2 = 10, and likewise the bottom row gives 151. The
    // corner keeps its single pixel, 50.
    const std::uint32_t expected[2][2] = {{(0 + 4 + 1 + 255 + 2) / 4, (9 + 10 + 1) / 2}, {(100 + 201 + 1) / 2, 50}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(qx::RedOf(half.Pixel(x, y)), expected[y][x]) << x << "," << y;
    // Alpha is averaged as well: an opaque picture stays opaque.
    EXPECT_EQ(half.Pixel(1, 1) >> 24, source.Pixel(2, 2) >> 24);
}

TEST(MosaicPyramidTest, UpdatedAfterEditsEqualsOneMadeFresh)
{
    TBitmap32 mosaic = Pattern(777, 530);
    qx::MosaicPyramid updated;
    updated.Build(mosaic);
    // Cells at odd and even positions, one over the right edge, one at the
    // bottom-right corner.
    const TRect edits[] = {
        {33, 47, 66, 80}, {100, 100, 164, 164}, {750, 3, 800, 40}, {700, 500, 777, 530}, {0, 0, 1, 1}};
    // Alpha is FF, so every fill is opaque.
    std::uint32_t colour = 0xFF102030u;
    for (const TRect& edit : edits) {
        mosaic.FillRect(edit, colour);
        // Each edit gets a different colour, so overlapping or neighbouring edits cannot hide a
        // missed update.
        colour += 0x00131713u;
        // Update runs after every single fill, so each partial refresh must leave the levels right
        // for the next one.
        updated.Update(mosaic, edit);
    }
    qx::MosaicPyramid fresh;
    fresh.Build(mosaic);
    ASSERT_EQ(updated.Levels(), fresh.Levels());
    for (int k = 1; k <= fresh.Levels(); ++k)
        EXPECT_TRUE(SamePixels(updated.Level(k), fresh.Level(k))) << "level " << k;
}

// Pixels as page files of 101 x 77 give them: never whole, read a
// rectangle at a time; notes the most rows one read asked for and whether
// a read reached over more than one block's width.
class PagedSource final : public qx::TPixelSource {
public:
    // Holds a reference only, so the test's later FillRect calls on the mosaic are what this
    // source serves.
    explicit PagedSource(TBitmap32& mosaic) : mosaic_(mosaic) {}
    int Width() const override { return mosaic_.Width(); }
    int Height() const override { return mosaic_.Height(); }
    qx::TImageSize Block() const override { return {101, 77}; }
    void CopyRect(const TRect& rect, TBitmap32& out) override
    {
        MostRows = std::max(MostRows, rect.Height());
        // Records whether any read asked for more columns than one block of 101 plus one.
        WiderThanABlock = WiderThanABlock || rect.Width() > 102;
        out = qx::CopiedRect(mosaic_, rect);
    }
    int MostRows = 0;
    bool WiderThanABlock = false;

private:
    TBitmap32& mosaic_;
};

TEST(MosaicPyramidTest, ASourceNotInMemoryIsHalvedABandAtATimeToTheSameLevels)
{
    // An odd height of 531, where the other test uses 530, exercises a last band with an odd row
    // count.
    TBitmap32 mosaic = Pattern(777, 531);
    PagedSource paged(mosaic);
    qx::MosaicPyramid streamed;
    streamed.Build(paged);
    // The band size is the pyramid's own kBandRows constant, so at most two bands are read at a
    // time.
    EXPECT_LE(paged.MostRows, 2 * qx::MosaicPyramid::kBandRows);
    EXPECT_FALSE(paged.WiderThanABlock);

    // The second edit reaches past the bottom and right edges. The third spans every column of a
    // few rows.
    const TRect edits[] = {{33, 47, 66, 80}, {750, 500, 800, 540}, {0, 127, 777, 130}};
    for (const TRect& edit : edits) {
        mosaic.FillRect(edit, 0xFF405060u);
        streamed.Update(paged, edit);
    }
    qx::MosaicPyramid fresh;
    fresh.Build(mosaic);
    ASSERT_EQ(streamed.Levels(), fresh.Levels());
    for (int k = 1; k <= fresh.Levels(); ++k)
        EXPECT_TRUE(SamePixels(streamed.Level(k), fresh.Level(k))) << "level " << k;
}

} // namespace
