/*
 * Checks how bitmaps are laid onto one another: the per-channel blend of one pixel over another,
 * stretched draws with every resampling filter, unscaled draws, and draws of a bitmap onto itself.
 * Clipped draws are judged against the same draw made whole, and pre-stretched copies against
 * stretched draws, so the behaviours are tied to each other rather than to fixed pixel tables.
 * Targets are cleared to one shared ground colour so that any pixel a draw should not have touched
 * shows up.
 */
#include "imaging/TBitmap32.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using qx::Color32;
using qx::TBitmap32;
using qx::TColor32;
using qx::TDrawMode;
using qx::TRect;
using qx::TResampler;
using qx::test::NoisePicture;
using qx::test::SamePixels;

constexpr TColor32 kGround = Color32(9, 8, 7, 6);

TEST(BitmapBlend, FollowsTheWeightRuleInEveryChannel)
{
    // Each channel, alpha included, moves from the ground toward the source by the source alpha
    // out of 255. For the half-weight row that is 100 + 100 × 128 / 255 ≈ 150.2, giving 150, and
    // for alpha 100 + 28 × 128 / 255 ≈ 114. The master-alpha rows scale that weight: 255 at master
    // 127 moves 200 over 0 only to 99, and master 1000 acts like 255.
    const struct {
        const char* Name;
        TColor32 F, B;
        unsigned Master;
        TColor32 Expected;
    } cases[] = {
        {"transparent source keeps the ground", Color32(200, 10, 10, 0), Color32(1, 2, 3, 4), 255, Color32(1, 2, 3, 4)},
        {"opaque source replaces", Color32(255, 0, 128, 255), Color32(0, 255, 7, 0), 255, Color32(255, 0, 128, 255)},
        {"half weight rounds the mean", Color32(200, 200, 200, 128), Color32(100, 100, 100, 100), 255,
         Color32(150, 150, 150, 114)},
        {"moving down rounds to nearest", Color32(0, 0, 0, 64), Color32(255, 255, 255, 255), 255,
         Color32(191, 191, 191, 207)},
        {"weight 1 still moves", Color32(255, 255, 255, 1), Color32(0, 0, 0, 0), 255, Color32(1, 1, 1, 0)},
        {"master alpha scales the weight", Color32(200, 200, 200, 255), Color32(0, 0, 0, 255), 127,
         Color32(99, 99, 99, 255)},
        {"master alpha 0 keeps the ground", Color32(200, 200, 200, 255), Color32(5, 6, 7, 8), 0, Color32(5, 6, 7, 8)},
        {"master alpha above 255 counts as 255", Color32(255, 0, 128, 255), Color32(0, 255, 7, 0), 1000,
         Color32(255, 0, 128, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::BlendPixel(c.F, c.B, c.Master), c.Expected) << c.Name;
}

TEST(BitmapStretchDraw, NearestEnlargesTwoByTwoIntoBlocks)
{
    TBitmap32 source(2, 2);
    const TColor32 colours[2][2] = {{Color32(255, 0, 0), Color32(0, 255, 0)}, {Color32(0, 0, 255), Color32(9, 9, 9)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            source.SetPixel(x, y, colours[y][x]);
    TBitmap32 target(4, 4);
    // With the default filter each source pixel becomes a 2x2 block, so target (x, y) takes
    // colours[y / 2][x / 2]; for example (3, 1) takes the top-right green.
    target.StretchDrawFrom(source, {0, 0, 4, 4});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.Pixel(x, y), colours[y / 2][x / 2]) << x << "," << y;
}

TEST(BitmapStretchDraw, ClipsTheDestinationToTheTarget)
{
    TBitmap32 source(2, 2);
    source.SetPixel(0, 0, Color32(255, 0, 0));
    source.SetPixel(1, 0, Color32(0, 255, 0));
    source.SetPixel(0, 1, Color32(0, 0, 255));
    source.SetPixel(1, 1, Color32(255, 255, 0));
    // Every destination is 8x8, so each source pixel fills a 4x4 block and only the blocks inside
    // the 10x10 target show. {-4, -4, 4, 4} shows just the bottom-right yellow block and {6, 6,
    // 14, 14} the top-left red one over 6..10. {-6, 7, 2, 15} shows two columns and three rows of
    // the top-right green one. {10, 0, 18, 8} starts at the right edge and covers nothing, so its
    // colour is never compared.
    const struct {
        TRect Dest;
        TRect Covered;
        TColor32 Colour;
    } cases[] = {
        {{-4, -4, 4, 4}, {0, 0, 4, 4}, Color32(255, 255, 0)},
        {{6, 6, 14, 14}, {6, 6, 10, 10}, Color32(255, 0, 0)},
        {{-6, 7, 2, 15}, {0, 7, 2, 10}, Color32(0, 255, 0)},
        {{10, 0, 18, 8}, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        TBitmap32 target(10, 10);
        // Clearing first lets the check see that every pixel outside the clipped destination keeps
        // the ground.
        target.Clear(kGround);
        target.StretchDrawFrom(source, c.Dest);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool covered = x >= c.Covered.Left && x < c.Covered.Right && y >= c.Covered.Top &&
                                     y < c.Covered.Bottom;
                EXPECT_EQ(target.Pixel(x, y), covered ? c.Colour : kGround)
                    << "dest left " << c.Dest.Left << " top " << c.Dest.Top << " at " << x << "," << y;
            }
    }
}

// Drawing onto a rectangle that reaches outside the target must give the
// same pixels as drawing it whole on a larger target and looking through a
// window.
class ClippedStretch : public testing::TestWithParam<TResampler> {};

TEST_P(ClippedStretch, MatchesTheSameDrawUnclipped)
{
    const struct {
        int SrcW, SrcH;
        TRect Dest;
    } cases[] = {{9, 7, {-5, -3, 16, 12}}, {31, 29, {-3, -4, 9, 8}}, {6, 40, {2, -30, 30, 5}}};
    for (const auto& c : cases) {
        TBitmap32 source = NoisePicture(c.SrcW, c.SrcH, 77);
        source.Resampler = GetParam();
        // The whole picture is the destination drawn unclipped at its own size. Window pixel (x,
        // y) matches whole pixel (x − Left, y − Top), so window (0, 0) of the first row maps to
        // whole (5, 3). Pixels that map outside the whole picture must stay ground, as with x < 2
        // in the third row.
        TBitmap32 whole(c.Dest.Width(), c.Dest.Height());
        whole.StretchDrawFrom(source, {0, 0, c.Dest.Width(), c.Dest.Height()});
        TBitmap32 window(10, 8);
        window.Clear(kGround);
        window.StretchDrawFrom(source, c.Dest);
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x) {
                const int wx = x - c.Dest.Left;
                const int wy = y - c.Dest.Top;
                const TColor32 expected = whole.Inside(wx, wy) ? whole.Pixel(wx, wy) : kGround;
                // ASSERT ends the test at the first wrong pixel instead of reporting every pixel
                // of a shifted draw.
                ASSERT_EQ(window.Pixel(x, y), expected) << c.SrcW << "x" << c.SrcH << " at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFilters, ClippedStretch,
                         testing::Values(TResampler::Nearest, TResampler::Draft, TResampler::Linear,
                                         TResampler::Cosine, TResampler::Spline, TResampler::Lanczos,
                                         TResampler::Mitchell));

// Stretching apart and laying the result unscaled gives what a stretched
// draw gives, with filtered and with point alpha, also where the
// destination reaches outside the target and at the source's own size.
class StretchedApart : public testing::TestWithParam<TResampler> {};

TEST_P(StretchedApart, LaidWithDrawFromEqualsTheStretchedDraw)
{
    const struct {
        int SrcW, SrcH;
        TRect Dest;
    } cases[] = {{9, 7, {-5, -3, 16, 12}}, {90, 45, {2, 1, 9, 8}}, {6, 40, {2, -30, 30, 5}}, {7, 5, {1, 2, 8, 7}}};
    for (bool pointAlpha : {false, true})
        for (const auto& c : cases) {
            TBitmap32 source = NoisePicture(c.SrcW, c.SrcH, 78);
            source.Resampler = GetParam();
            // Blend mode at master alpha 200 makes both routes blend onto a partly transparent
            // ground, so the comparison covers blending as well as resampling.
            source.DrawMode = TDrawMode::Blend;
            source.MasterAlpha = 200;
            TBitmap32 drawn(10, 8);
            drawn.Clear(kGround);
            // The laid copy starts from the same cleared target, so both routes draw onto
            // identical ground.
            TBitmap32 laid = drawn;
            if (pointAlpha)
                drawn.StretchDrawShapeFrom(source, c.Dest);
            else
                drawn.StretchDrawFrom(source, c.Dest);
            // StretchedTo resizes with the same point-alpha choice as the draw it is compared
            // with, and DrawFrom lays the result unscaled at the destination's top-left corner.
            laid.DrawFrom(source.StretchedTo(c.Dest.Width(), c.Dest.Height(), pointAlpha), c.Dest.Left, c.Dest.Top);
            EXPECT_TRUE(SamePixels(laid, drawn)) << c.SrcW << "x" << c.SrcH << (pointAlpha ? " point alpha" : "");
        }
}

INSTANTIATE_TEST_SUITE_P(AllFilters, StretchedApart,
                         testing::Values(TResampler::Nearest, TResampler::Draft, TResampler::Linear,
                                         TResampler::Cosine, TResampler::Spline, TResampler::Lanczos,
                                         TResampler::Mitchell));

TEST(BitmapStretchDraw, BlendModeLaysTheSourceOverWithItsMasterAlpha)
{
    TBitmap32 source(3, 3);
    source.Clear(Color32(200, 200, 200, 255));
    source.DrawMode = TDrawMode::Blend;
    source.MasterAlpha = 127;
    source.Resampler = TResampler::Lanczos;
    TBitmap32 target(6, 6);
    target.Clear(Color32(0, 0, 0, 255));
    // Uniform 200 at master alpha 127 over black gives 99 on every covered pixel, matching the
    // blend table. The check also needs Lanczos to keep a uniform source uniform right up to the
    // destination's edges and to spill nothing outside rows and columns 1..4.
    target.StretchDrawFrom(source, {1, 1, 5, 5});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool covered = x >= 1 && x < 5 && y >= 1 && y < 5;
            EXPECT_EQ(target.Pixel(x, y), covered ? Color32(99, 99, 99, 255) : Color32(0, 0, 0, 255)) << x << "," << y;
        }
}

// Two shapes that meet along a diagonal, each opaque on its own side, laid
// shrunk over a white ground: filtered alpha lets the ground through where
// they meet, alpha from the pixel under each centre leaves no gap.
TEST(BitmapStretchDraw, ShapeDrawLeavesNoGapWhereTwoShapesMeet)
{
    // Each tile carries its colour everywhere but is opaque only on its own side of the diagonal:
    // where y >= x when below is set, and where y < x otherwise. Together the two tiles cover each
    // pixel exactly once.
    const auto shape = [](bool below, TColor32 colour) {
        TBitmap32 tile(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                tile.SetPixel(x, y, (colour & 0x00FFFFFF) | ((y >= x) == below ? 0xFF000000 : 0));
        tile.DrawMode = TDrawMode::Blend;
        tile.Resampler = TResampler::Spline;
        return tile;
    };
    const TBitmap32 lower = shape(true, Color32(10, 10, 10));
    const TBitmap32 upper = shape(false, Color32(20, 20, 20));
    for (const bool shaped : {false, true}) {
        TBitmap32 target(13, 13);
        target.Clear(Color32(255, 255, 255));
        for (const TBitmap32* tile : {&lower, &upper}) {
            if (shaped)
                target.StretchDrawShapeFrom(*tile, {0, 0, 13, 13});
            else
                target.StretchDrawFrom(*tile, {0, 0, 13, 13});
        }
        // This is the red of the lightest target pixel. With point alpha only the tiles' reds 10
        // and 20 can appear, while white ground showing through the seam pushes it past 40 with
        // filtered alpha.
        unsigned lightest = 0;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                lightest = std::max(lightest, qx::RedOf(target.Pixel(x, y)));
        if (shaped)
            EXPECT_LE(lightest, 20u);
        else
            EXPECT_GT(lightest, 40u) << "the filtered draw shows the seam this guards against";
    }
}

TEST(BitmapStretchDraw, OwnSizeCopiesThePixelsUnfiltered)
{
    TBitmap32 source = NoisePicture(7, 5, 3);
    for (const TResampler filter : {TResampler::Spline, TResampler::Mitchell, TResampler::Draft}) {
        source.Resampler = filter;
        TBitmap32 target(7, 5);
        // A destination of the source's own size must copy the pixels exactly, whatever filter is
        // set, including the smoothing ones.
        target.StretchDrawFrom(source, {0, 0, 7, 5});
        EXPECT_TRUE(SamePixels(target, source)) << static_cast<int>(filter);
    }
}

TEST(BitmapDraw, PlacesTheSourceUnscaledAndClipped)
{
    const TBitmap32 source = NoisePicture(4, 3, 11);
    const struct {
        int X, Y;
    } offsets[] = {{-1, 8}, {7, -2}, {3, 3}, {20, 0}, {-4, 0}};
    for (const auto& o : offsets) {
        TBitmap32 target(10, 10);
        target.Clear(kGround);
        target.DrawFrom(source, o.X, o.Y);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Inside, applied to the shifted coordinates, tells which target pixels the source
                // covers, so the expected picture comes pixel by pixel without a second draw
                // routine.
                const bool inside = source.Inside(x - o.X, y - o.Y);
                ASSERT_EQ(target.Pixel(x, y), inside ? source.Pixel(x - o.X, y - o.Y) : kGround)
                    << "offset " << o.X << "," << o.Y << " at " << x << "," << y;
            }
    }
}

// Drawing a bitmap onto itself must read the source as it was before the
// first pixel is written.
TEST(BitmapDraw, OntoItselfReadsTheUnchangedSource)
{
    const TBitmap32 original = NoisePicture(6, 5, 5);
    const struct {
        const char* Name;
        void (*Draw)(TBitmap32& target, const TBitmap32& source);
    } draws[] = {
        {"shifted", [](TBitmap32& t, const TBitmap32& s) { t.DrawFrom(s, 1, 1); }},
        {"stretched", [](TBitmap32& t, const TBitmap32& s) { t.StretchDrawFrom(s, {0, 0, 12, 10}); }},
    };
    for (const auto& d : draws) {
        for (const TResampler filter : {TResampler::Nearest, TResampler::Linear}) {
            TBitmap32 aside = original;
            aside.Resampler = filter;
            TBitmap32 expected = aside;
            // The expected result is drawn from a separate copy, whose pixels cannot change while
            // the target is written, and drawing onto itself must give the same pixels.
            d.Draw(expected, aside);
            TBitmap32 self = aside;
            d.Draw(self, self);
            EXPECT_TRUE(SamePixels(self, expected)) << d.Name << " filter " << static_cast<int>(filter);
            // Both draws must change the picture, a one-pixel shift or a doubling of 6x5 to 12x10,
            // or matching the expected result would prove nothing.
            EXPECT_FALSE(SamePixels(self, original)) << d.Name;
        }
    }
}

} // namespace
