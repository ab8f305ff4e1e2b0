/*
 * Tests the resampling filters, reached in two ways: through a bitmap's Resampler field with
 * StretchDrawFrom, and through ResampleRegion, which hands each destination row of a region to a
 * callback. The tests check that a flat colour comes through exactly and that a step edge keeps
 * its two sides and its symmetry. They also check that reducing filters average every source pixel
 * they cover and that Nearest picks the pixel under each destination centre. A region's pixels
 * must not depend on earlier resamplings, and a filter value outside the seven must throw
 * QuiltixError.
 */
#include "common/QuiltixError.h"
#include "imaging/Resampler.h"
#include "imaging/TBitmap32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using qx::Color32;
using qx::TBitmap32;
using qx::TColor32;
using qx::TResampler;

// Holds every filter in the same order as FilterName's table; the parameterised suites below run
// over this list.
constexpr TResampler kAllFilters[] = {TResampler::Nearest, TResampler::Draft,   TResampler::Linear,
                                      TResampler::Cosine,  TResampler::Spline,  TResampler::Lanczos,
                                      TResampler::Mitchell};

std::string FilterName(TResampler filter)
{
    // The table is indexed by the filter's integer value, so its order must match the enumeration,
    // and it only serves the seven listed filters.
    static const char* const names[] = {"Nearest", "Draft", "Linear", "Cosine", "Spline", "Lanczos", "Mitchell"};
    return names[static_cast<int>(filter)];
}

struct TScaleCase {
    int SrcW, SrcH, DstW, DstH;
};

constexpr TScaleCase kScales[] = {
    {640, 480, 48, 48},  // a photo into a mosaic cell
    {7, 5, 23, 17},      // enlarging by odd factors
    {9, 9, 1, 1},        // everything into one pixel
    {1, 1, 6, 4},        // one pixel spread out
    {13, 6, 13, 20},     // one axis kept, the other enlarged
    {40, 30, 3, 29},     // strong and slight reduction
};

class ConstantPicture : public testing::TestWithParam<std::tuple<TResampler, TScaleCase>> {};

TEST_P(ConstantPicture, StaysExactlyConstantInEveryChannel)
{
    const auto [filter, scale] = GetParam();
    // Full white and fully transparent black sit at the ends of the byte range, where an overshoot
    // or undershoot would show. A colour with partial alpha checks alpha alongside the colour
    // channels.
    for (const TColor32 colour : {Color32(13, 200, 77, 129), Color32(255, 255, 255, 255), Color32(0, 0, 0, 0)}) {
        TBitmap32 source(scale.SrcW, scale.SrcH);
        source.Clear(colour);
        source.Resampler = filter;
        TBitmap32 target(scale.DstW, scale.DstH);
        // The target is pre-filled with a colour that is not among the test colours, so any pixel
        // the draw leaves untouched counts as wrong.
        target.Clear(Color32(1, 2, 3, 4));
        target.StretchDrawFrom(source, {0, 0, scale.DstW, scale.DstH});
        int wrong = 0;
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                wrong += target.Pixel(x, y) != colour;
        EXPECT_EQ(wrong, 0) << std::hex << "colour " << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(AllFiltersAndScales, ConstantPicture,
                         testing::Combine(testing::ValuesIn(kAllFilters), testing::ValuesIn(kScales)),
                         [](const auto& test) {
                             const TScaleCase& s = std::get<1>(test.param);
                             return FilterName(std::get<0>(test.param)) + "_" + std::to_string(s.SrcW) + "x" +
                                    std::to_string(s.SrcH) + "to" + std::to_string(s.DstW) + "x" +
                                    std::to_string(s.DstH);
                         });

// A step from transparent black to opaque white, every channel at once.
// Ringing filters overshoot both levels; the clamp must keep every value on
// its own side of the step instead of wrapping round.
class StepEdge : public testing::TestWithParam<TResampler> {};

TEST_P(StepEdge, KeepsBothSidesAndItsSymmetryWhenEnlargedAndReduced)
{
    const struct {
        int SrcW, DstW;
    } cases[] = {{8, 32}, {64, 8}, {10, 10 * 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.SrcW) + " to " + std::to_string(c.DstW));
        TBitmap32 source(c.SrcW, 3);
        source.FillRect({c.SrcW / 2, 0, c.SrcW, 3}, Color32(255, 255, 255, 255));
        source.Resampler = GetParam();
        TBitmap32 target(c.DstW, 3);
        target.StretchDrawFrom(source, {0, 0, c.DstW, 3});
        // The far ends must reach exactly the levels of the two sides.
        EXPECT_EQ(target.Pixel(0, 1), 0u);
        EXPECT_EQ(target.Pixel(c.DstW - 1, 1), 0xFFFFFFFFu);
        for (int x = 0; x < c.DstW; ++x) {
            const TColor32 p = target.Pixel(x, 1);
            // Every channel steps together, so red stands for all four, and the next check
            // requires the other channels to equal it.
            const unsigned level = qx::RedOf(p);
            EXPECT_EQ(p, Color32(level, level, level, level)) << "x " << x;
            // Pixels left of DstW/2 must stay below 128 and the rest must be at or above it. For 8
            // to 32, columns 0 to 15 are dark and 16 to 31 are light.
            EXPECT_EQ(level >= 128, x >= c.DstW / 2) << "x " << x << " level " << level;
            // Mirror-image pixels must add up to 255 within one step of rounding, so a level of 40
            // at x needs 214 to 216 at DstW-1-x.
            EXPECT_NEAR(static_cast<int>(level) + static_cast<int>(qx::RedOf(target.Pixel(c.DstW - 1 - x, 1))), 255, 1)
                << "x " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFilters, StepEdge, testing::ValuesIn(kAllFilters),
                         [](const auto& test) { return FilterName(test.param); });

// Lines one pixel wide every fourth column and row cover 7/16 of the
// picture. Reduced by four, every smoothing filter must take in all the
// source pixels under a destination pixel, not just the ones at its centre.
// Only pixels whose kernel stays off the border are checked (the widest,
// Lanczos, reaches three destination pixels).
class ReducingFilter : public testing::TestWithParam<TResampler> {};

TEST_P(ReducingFilter, AveragesEverySourcePixelItCovers)
{
    TBitmap32 source(64, 48);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            source.SetPixel(x, y, x % 4 == 0 || y % 4 == 0 ? Color32(255, 255, 255) : Color32(0, 0, 0));
    source.Resampler = GetParam();
    TBitmap32 target(16, 12);
    target.StretchDrawFrom(source, {0, 0, 16, 12});
    constexpr int kMargin = 3;
    for (int y = kMargin; y < target.Height() - kMargin; ++y)
        for (int x = kMargin; x < target.Width() - kMargin; ++x)
            EXPECT_NEAR(qx::GreenOf(target.Pixel(x, y)), 255.0 * 7 / 16, 3) << x << "," << y;
}

// Nearest is left out because it takes one source pixel per destination pixel, so it cannot
// average the lines.
INSTANTIATE_TEST_SUITE_P(SmoothingFilters, ReducingFilter,
                         testing::Values(TResampler::Draft, TResampler::Linear, TResampler::Cosine,
                                         TResampler::Spline, TResampler::Lanczos, TResampler::Mitchell),
                         [](const auto& test) { return FilterName(test.param); });

TEST(NearestResampling, PicksTheSourcePixelUnderEachDestinationCentre)
{
    const struct {
        int SrcW, SrcH, DstW, DstH;
    } cases[] = {{5, 3, 2, 7}, {10, 7, 4, 3}, {3, 11, 7, 4}};
    for (const auto& c : cases) {
        TBitmap32 source(c.SrcW, c.SrcH);
        for (int y = 0; y < c.SrcH; ++y)
            for (int x = 0; x < c.SrcW; ++x)
                source.SetPixel(x, y, Color32(x, y, 0));
        std::vector<TColor32> seen(static_cast<std::size_t>(c.DstW) * c.DstH);
        qx::ResampleRegion(source, TResampler::Nearest, c.DstW, c.DstH, {0, 0, c.DstW, c.DstH},
                           [&](int row, const TColor32* pixels) {
                               std::copy(pixels, pixels + c.DstW, seen.begin() + row * c.DstW);
                           });
        for (int y = 0; y < c.DstH; ++y)
            for (int x = 0; x < c.DstW; ++x) {
                // The expected source column is the floor of the destination centre mapped into
                // the source. For 5 to 2 columns, x=0 gives 1.25, so column 1, and x=1 gives 3.75,
                // so column 3.
                const auto sx = static_cast<unsigned>(std::floor((x + 0.5) * c.SrcW / c.DstW));
                const auto sy = static_cast<unsigned>(std::floor((y + 0.5) * c.SrcH / c.DstH));
                EXPECT_EQ(seen[static_cast<std::size_t>(y) * c.DstW + x], Color32(sx, sy, 0))
                    << c.SrcW << "x" << c.SrcH << " to " << c.DstW << "x" << c.DstH << " at " << x << "," << y;
            }
    }
}

// Appends rows in the order the callback delivers them and ignores the row index, each row being
// region.Width() pixels. Comparing results therefore also checks that rows arrive top to bottom.
std::vector<TColor32> Resampled(const TBitmap32& source, TResampler filter, int dstW, int dstH, const qx::TRect& region)
{
    std::vector<TColor32> pixels;
    qx::ResampleRegion(source, filter, dstW, dstH, region,
                       [&](int, const TColor32* row) { pixels.insert(pixels.end(), row, row + region.Width()); });
    return pixels;
}

// Resamplings of other sizes and regions in between, as when tiles of many
// photos are drawn, must not change what a region gets.
TEST(ResampleRegion, GivesARegionTheWholePicturesPixelsWhateverWasResampledBefore)
{
    TBitmap32 source(37, 23);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            source.SetPixel(x, y, Color32(x * 7 % 256, y * 11 % 256, (x * y) % 256));
    const qx::TRect whole{0, 0, 20, 31};
    const qx::TRect part{3, 5, 17, 26};
    for (TResampler filter : kAllFilters) {
        const std::vector<TColor32> first = Resampled(source, filter, 20, 31, whole);
        std::vector<TColor32> expected;
        // Cuts the region part out of the whole result: rows Top to Bottom and columns Left to
        // Right, with 20 pixels per row.
        for (int y = part.Top; y < part.Bottom; ++y)
            expected.insert(expected.end(), first.begin() + y * 20 + part.Left, first.begin() + y * 20 + part.Right);
        // Thirty-nine resamplings to other widths run in between, so any state kept across calls
        // is exercised before the region and the whole picture are resampled again.
        for (int other = 1; other < 40; ++other)
            Resampled(source, filter, other, 31, {0, 0, other, 31});
        EXPECT_EQ(Resampled(source, filter, 20, 31, part), expected) << FilterName(filter);
        EXPECT_EQ(Resampled(source, filter, 20, 31, whole), first) << FilterName(filter);
    }
}

TEST(ResampleRegion, RefusesAFilterOutsideTheSeven)
{
    TBitmap32 source(2, 2);
    // The value 7 is one past the last of the seven filters, which run 0 to 6 as FilterName's
    // table assumes.
    EXPECT_THROW(qx::ResampleRegion(source, static_cast<TResampler>(7), 4, 4, {0, 0, 4, 4},
                                    [](int, const TColor32*) {}),
                 qx::QuiltixError);
}

} // namespace
