/*
 * Colour conversions on bitmaps: grey by weighted channel sums, per-channel shifts clamped to
 * 0..255, a 6-level colour-cube index, and the mean colour of a rectangle. Grey and shift copy the
 * source into the destination when they differ and then rewrite the destination in place, so the
 * source may be the destination.
 */
#include "imaging/ImageFunctions.h"

#include "common/CpuClones.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace qx {

namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

struct GrayWeights {
    long double Red;
    long double Green;
    long double Blue;
};

// Weight sets 1..4. Their floors are taken per channel, so white comes out
// slightly below 255 (254 for sets 1 and 2, 253 for 3 and 4).
constexpr std::array<GrayWeights, 4> kGrayWeightSets = {{
    {0.299L, 0.587L, 0.114L},
    {0.45L, 0.35L, 0.2L},
    {0.3588L, 0.402L, 0.2392L},
    {0.333L, 0.334L, 0.333L},
}};

// Precomputes floor(i * weight) for every byte value, so each grey pixel costs three lookups; with
// weight 0.299, entry 255 is floor(76.245) = 76.
ChannelTable FloorTable(long double weight)
{
    ChannelTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(std::floor(static_cast<long double>(i) * weight));
    return table;
}

// Makes every pixel opaque with (red, green, blue) = f(R, G, B).
template <typename PixelRule>
void MapPixels(const TBitmap32& source, TBitmap32& dest, PixelRule rule)
{
    // After this copy every pixel is read and written in dest only.
    if (&source != &dest)
        dest.Assign(source);
    for (int y = 0; y < dest.Height(); ++y) {
        TColor32* row = dest.ScanLine(y);
        for (int x = 0; x < dest.Width(); ++x)
            row[x] = rule(RedOf(row[x]), GreenOf(row[x]), BlueOf(row[x]));
    }
}

} // namespace

int ClampByte(int v)
{
    return std::clamp(v, 0, 255);
}

int ColorToCubeIndex(TBlockColor color)
{
    // Each channel falls into one of six steps of 51; 255 / 51 = 5, and the cap keeps the step at
    // 5 or below.
    const auto step = [](unsigned channel) { return static_cast<int>(std::min(channel / 51, 5u)); };
    // Blue is the most significant digit in base 6, giving 0..215; red 255, green 0, blue 102
    // gives 2 * 36 + 0 + 5 = 77.
    return step(BlockBlueOf(color)) * 36 + step(BlockGreenOf(color)) * 6 + step(BlockRedOf(color));
}

void ConvertToGray(const TBitmap32& source, TBitmap32& dest, int weightSet)
{
    if (weightSet < 1 || weightSet > static_cast<int>(kGrayWeightSets.size()))
        throw QuiltixError("The grey weight set " + std::to_string(weightSet) +
                           " does not exist; the sets are numbered 1 to 4.");
    // Sets are numbered from 1, so set 1 is index 0.
    const GrayWeights& w = kGrayWeightSets[static_cast<std::size_t>(weightSet - 1)];
    const ChannelTable red = FloorTable(w.Red);
    const ChannelTable green = FloorTable(w.Green);
    const ChannelTable blue = FloorTable(w.Blue);
    MapPixels(source, dest, [&](unsigned r, unsigned g, unsigned b) {
        // White under set 1 sums 76 + 149 + 29 = 254, so e never needs clamping.
        const unsigned e = red[r] + green[g] + blue[b];
        return Color32(e, e, e);
    });
}

namespace {

// Sums and clamps instead of table lookups, so the loop vectorises (with
// AVX2 it has the 32-bit minimum and maximum): the main image passes
// through here whole, and every tile.
QX_AVX2_CLONES void ShiftRow(TColor32* row, int width, int r, int g, int b)
{
    auto moved = [](TColor32 pixel, int shift, int at) {
        // Takes the byte at bit offset `at`, adds the shift and clamps; green 200 shifted by +100
        // gives 255.
        return static_cast<TColor32>(std::clamp(static_cast<int>((pixel >> at) & 0xFF) + shift, 0, 255)) << at;
    };
    // Alpha is forced to 0xFF; the source alpha is dropped.
    for (int x = 0; x < width; ++x)
        row[x] = 0xFF000000u | moved(row[x], r, 16) | moved(row[x], g, 8) | moved(row[x], b, 0);
}

} // namespace

void ShiftChannels(const TBitmap32& source, TBitmap32& dest, int redShift, int greenShift, int blueShift)
{
    if (&source != &dest)
        dest.Assign(source);
    // Beyond +-255 every value clamps the same way.
    const int r = std::clamp(redShift, -255, 255);
    const int g = std::clamp(greenShift, -255, 255);
    const int b = std::clamp(blueShift, -255, 255);
    for (int y = 0; y < dest.Height(); ++y)
        ShiftRow(dest.ScanLine(y), dest.Width(), r, g, b);
}

TBlockColor AverageBlockColor(const TBitmap24& bitmap, const TRect& rect)
{
    // The rectangle is clipped to the bitmap first, so partly outside rectangles average only
    // their visible part.
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, bitmap.Width());
    const int bottom = std::min(rect.Bottom, bitmap.Height());
    // A rectangle wholly outside or empty yields 0 rather than dividing by zero.
    if (right <= left || bottom <= top)
        return 0;
    // 64-bit sums cannot overflow for any picture the int sides allow.
    std::uint64_t sum[3] = {0, 0, 0};
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* p = bitmap.ScanLine(y) + 3 * static_cast<std::size_t>(left);
        for (int x = left; x < right; ++x, p += 3)
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
    }
    const std::uint64_t area = static_cast<std::uint64_t>(right - left) * static_cast<std::uint64_t>(bottom - top);
    // The means truncate (bytes 10 and 13 give 11), and the third byte's mean is passed first, the
    // first byte's last.
    return BlockColorOf(static_cast<unsigned>(sum[2] / area), static_cast<unsigned>(sum[1] / area),
                        static_cast<unsigned>(sum[0] / area));
}

} // namespace qx
