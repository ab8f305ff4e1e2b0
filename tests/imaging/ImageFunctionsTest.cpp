/*
 * Table-driven tests of the per-pixel helpers: byte clamping, rectangle crossing, the 6 x 6 x 6
 * colour-cube index, luminance and packed block colours, grey conversion with numbered weight
 * sets, channel shifting and block averaging. The conversion tests call each function both into a
 * new bitmap and in place and require the same pixels from both.
 */
#include "imaging/ImageFunctions.h"

#include "common/QuiltixError.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qx;

TEST(ImageFunctions, ClampByte)
{
    const struct {
        int In;
        int Out;
    } cases[] = {{-5, 0}, {0, 0}, {1, 1}, {254, 254}, {255, 255}, {256, 255}, {1000, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampByte(c.In), c.Out) << c.In;
}

// Crossing needs an edge of one rectangle to end inside the other: a plus sign's edges cross
// without ending inside, so it is false, while a contained rectangle is true. Each case is checked
// both ways round.
TEST(ImageFunctions, RectsCrossIsTrueOnlyForEdgeEndsInside)
{
    const struct {
        TRect A;
        TRect B;
        bool Crosses;
        const char* What;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, false, "identical"},
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, "corner overlap"},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, "shared edge"},
        {{4, 0, 6, 10}, {0, 4, 10, 6}, false, "plus sign"},
        {{0, 0, 10, 10}, {2, 2, 8, 8}, true, "contained"},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, "apart"},
        {{0, 0, 10, 10}, {-5, 5, 15, 15}, true, "wider band over the bottom"},
        {{0, 0, 10, 10}, {3, 5, 7, 20}, true, "narrow tongue from below"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectsCross(c.A, c.B), c.Crosses) << c.What;
        EXPECT_EQ(RectsCross(c.B, c.A), c.Crosses) << c.What << " (swapped)";
    }
}

TEST(ImageFunctions, ColorToCubeIndex)
{
    const struct {
        unsigned R, G, B;
        int Index;
    } cases[] = {{255, 0, 0, 5},   {0, 0, 255, 180},  {255, 255, 255, 215}, {50, 0, 0, 0},
                 {51, 0, 0, 1},    {0, 102, 0, 12},   {254, 254, 254, 172}, {0, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ColorToCubeIndex(MakeBlockColor(0, c.R, c.G, c.B)), c.Index) << c.R << "," << c.G << "," << c.B;
}

TEST(ImageFunctions, LuminanceLosesOneAtWholeDecimalSumsOfSomeGreys)
{
    const struct {
        unsigned R, G, B;
        unsigned L;
    } cases[] = {{63, 63, 63, 62},    {126, 126, 126, 125}, {215, 215, 215, 214}, {229, 229, 229, 228},
                 {252, 252, 252, 251}, {64, 64, 64, 64},     {255, 255, 255, 255}, {0, 0, 0, 0},
                 {255, 0, 0, 76},      {0, 255, 0, 149},     {0, 0, 255, 29},      {100, 100, 100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(Luminance(c.R, c.G, c.B), c.L) << c.R << "," << c.G << "," << c.B;
        // BlockColorOf must pack the same luminance with the three channels as MakeBlockColor
        // does.
        EXPECT_EQ(BlockColorOf(c.R, c.G, c.B), MakeBlockColor(c.L, c.R, c.G, c.B));
    }
}

TEST(ImageFunctions, LuminanceOfEveryOtherGreyIsTheGreyItself)
{
    // Must stay the same list as the one-lower greys above, so together the two tests cover all
    // 256 greys.
    const unsigned lossy[] = {63, 126, 215, 229, 252};
    for (unsigned v = 0; v < 256; ++v) {
        if (std::find(std::begin(lossy), std::end(lossy), v) == std::end(lossy)) {
            EXPECT_EQ(Luminance(v, v, v), v);
        }
    }
}

TEST(ImageFunctions, ConvertToGrayFloorsEveryChannelAndMakesOpaque)
{
    const struct {
        int Set;
        unsigned White;
        unsigned Red;
    } cases[] = {{1, 254, 76}, {2, 254, 114}, {3, 253, 91}, {4, 253, 84}};
    for (const auto& c : cases) {
        TBitmap32 picture(3, 1);
        picture.SetPixel(0, 0, Color32(255, 255, 255, 0));
        picture.SetPixel(1, 0, Color32(255, 0, 0, 10));
        picture.SetPixel(2, 0, Color32(0, 0, 0, 0));
        TBitmap32 copy;
        ConvertToGray(picture, copy, c.Set);
        ConvertToGray(picture, picture, c.Set);
        EXPECT_EQ(picture.Pixel(0, 0), Color32(c.White, c.White, c.White)) << "set " << c.Set;
        EXPECT_EQ(picture.Pixel(1, 0), Color32(c.Red, c.Red, c.Red)) << "set " << c.Set;
        EXPECT_EQ(picture.Pixel(2, 0), Color32(0, 0, 0)) << "set " << c.Set;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(copy.Pixel(x, 0), picture.Pixel(x, 0));
    }
}

TEST(ImageFunctions, ConvertToGrayRefusesUnknownWeightSets)
{
    TBitmap32 picture(2, 2);
    picture.Clear(Color32(1, 2, 3, 4));
    // Sets 0, 5 and -1 throw before any pixel is written, even in place, so the picture keeps its
    // values.
    for (const int set : {0, 5, -1}) {
        EXPECT_THROW(ConvertToGray(picture, picture, set), QuiltixError) << set;
        EXPECT_EQ(picture.Pixel(1, 1), Color32(1, 2, 3, 4));
    }
}

TEST(ImageFunctions, ShiftChannelsClampsEachChannelAndMakesOpaque)
{
    TBitmap32 picture(2, 1);
    picture.SetPixel(0, 0, Color32(10, 200, 128, 7));
    picture.SetPixel(1, 0, Color32(30, 100, 250, 0));
    TBitmap32 unshifted;
    // A zero shift still makes the pixels opaque, dropping the stored alpha 7 and 0.
    ShiftChannels(picture, unshifted, 0, 0, 0);
    EXPECT_EQ(unshifted.Pixel(0, 0), Color32(10, 200, 128));
    EXPECT_EQ(unshifted.Pixel(1, 0), Color32(30, 100, 250));
    // Red 10 - 20 clamps to 0, green 200 + 100 clamps to 255, blue 128 + 5 gives 133.
    ShiftChannels(picture, picture, -20, 100, 5);
    EXPECT_EQ(picture.Pixel(0, 0), Color32(0, 255, 133));
    EXPECT_EQ(picture.Pixel(1, 0), Color32(10, 200, 255));
}

// Every byte value in every channel, under shifts up to and past the ends
// of the range, including ones whose sums would overflow an int.
TEST(ImageFunctions, ShiftChannelsClampsEveryValueForEveryShift)
{
    TBitmap32 picture(256, 1);
    for (unsigned v = 0; v < 256; ++v)
        picture.SetPixel(static_cast<int>(v), 0, Color32(v, 255 - v, v / 2, v % 3));
    // The reference sums in long long, so it cannot overflow itself for the extreme shifts.
    auto clamped = [](unsigned v, long long shift) {
        return static_cast<unsigned>(std::clamp<long long>(static_cast<long long>(v) + shift, 0, 255));
    };
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int; green gets the
    // opposite half shift, which is defined even for INT_MIN.
    for (const int shift : {-2147483647 - 1, -300, -255, -254, -1, 0, 1, 128, 255, 256, 2147483647}) {
        TBitmap32 shifted;
        ShiftChannels(picture, shifted, shift, -(shift / 2), 7);
        for (unsigned v = 0; v < 256; ++v)
            ASSERT_EQ(shifted.Pixel(static_cast<int>(v), 0),
                      Color32(clamped(v, shift), clamped(255 - v, -(shift / 2)), clamped(v / 2, 7)))
                << "value " << v << ", shift " << shift;
    }
}

TEST(ImageFunctions, AverageBlockColorTruncatesAndClipsToTheBitmap)
{
    TBitmap24 picture(2, 2);
    picture.SetPixel(0, 0, Color32(0, 10, 255));
    picture.SetPixel(1, 0, Color32(0, 10, 255));
    picture.SetPixel(0, 1, Color32(0, 10, 255));
    picture.SetPixel(1, 1, Color32(3, 11, 0));
    // Red (0+0+0+3)/4, green 41/4 and blue 765/4 all truncate.
    const TBlockColor expected = BlockColorOf(0, 10, 191);
    EXPECT_EQ(AverageBlockColor(picture, TRect{0, 0, 2, 2}), expected);
    // A rectangle reaching past every side is clipped to the 2 x 2 bitmap and gives the same
    // average.
    EXPECT_EQ(AverageBlockColor(picture, TRect{-3, -3, 9, 9}), expected);
    EXPECT_EQ(AverageBlockColor(picture, TRect{1, 1, 2, 2}), BlockColorOf(3, 11, 0));
    // An empty rectangle (right equals left) gives 0.
    EXPECT_EQ(AverageBlockColor(picture, TRect{1, 1, 1, 2}), 0u);
}
