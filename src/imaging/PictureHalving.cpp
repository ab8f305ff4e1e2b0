/*
 * Shrinks an opaque picture by repeated halving: HalvingsToCover counts the halvings that still
 * cover the minimum, and each halving averages 2 x 2 blocks into a new bitmap.
 */
#include "imaging/PictureHalving.h"

#include <algorithm>

namespace qx {

namespace {

TColor32 MeanOfFour(TColor32 a, TColor32 b, TColor32 c, TColor32 d)
{
    const auto mean = [&](unsigned (*channel)(TColor32)) {
        // Adding 2 before dividing rounds to nearest: channels 1, 2, 2 and 2 sum to 7, and 9 / 4
        // gives 2.
        return (channel(a) + channel(b) + channel(c) + channel(d) + 2) / 4;
    };
    return Color32(mean(RedOf), mean(GreenOf), mean(BlueOf));
}

TBitmap32 Halved(const TBitmap32& picture)
{
    TBitmap32 half(picture.Width() / 2, picture.Height() / 2);
    for (int y = 0; y < half.Height(); ++y)
        HalveRowPair(picture.ScanLine(2 * y), picture.ScanLine(2 * y + 1), half.ScanLine(y), half.Width());
    return half;
}

} // namespace

void HalveRowPair(const TColor32* upper, const TColor32* lower, TColor32* out, int halfWidth)
{
    for (int x = 0; x < halfWidth; ++x)
        out[x] = MeanOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
}

int HalvingsToCover(TImageSize size, int minWidth, int minHeight)
{
    int count = 0;
    // A minimum below 1 counts as 1, so no side ever halves to 0.
    while (size.Width / 2 >= std::max(minWidth, 1) && size.Height / 2 >= std::max(minHeight, 1)) {
        size = {size.Width / 2, size.Height / 2};
        ++count;
    }
    return count;
}

void HalveToCover(TBitmap32& picture, int minWidth, int minHeight)
{
    for (int n = HalvingsToCover({picture.Width(), picture.Height()}, minWidth, minHeight); n > 0; --n)
        picture.Assign(Halved(picture));
}

} // namespace qx
