#include "imaging/PictureHalving.h"

#include <algorithm>

namespace qx {

namespace {

TColor32 MeanOfFour(TColor32 a, TColor32 b, TColor32 c, TColor32 d)
{
    const auto mean = [&](unsigned (*channel)(TColor32)) {
        return (channel(a) + channel(b) + channel(c) + channel(d) + 2) / 4;
    };
    return Color32(mean(RedOf), mean(GreenOf), mean(BlueOf));
}

TBitmap32 Halved(const TBitmap32& picture)
{
    TBitmap32 half(picture.Width() / 2, picture.Height() / 2);
    for (int y = 0; y < half.Height(); ++y) {
        const TColor32* upper = picture.ScanLine(2 * y);
        const TColor32* lower = picture.ScanLine(2 * y + 1);
        TColor32* row = half.ScanLine(y);
        for (int x = 0; x < half.Width(); ++x)
            row[x] = MeanOfFour(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    }
    return half;
}

} // namespace

void HalveToCover(TBitmap32& picture, int minWidth, int minHeight)
{
    while (picture.Width() / 2 >= std::max(minWidth, 1) && picture.Height() / 2 >= std::max(minHeight, 1))
        picture.Assign(Halved(picture));
}

} // namespace qx
