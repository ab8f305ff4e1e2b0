#include "imaging/PictureGround.h"

#include <cstddef>

namespace qx {

namespace {

unsigned Mixed(unsigned pixel, unsigned ground, unsigned alpha)
{
    return (alpha * pixel + (255 - alpha) * ground + 127) / 255;
}

} // namespace

bool LayRowOnGround(TColor32* pixels, int count, TColor32 ground)
{
    // Rows are mostly opaque: one branch-free pass, which the compiler
    // vectorises, tells so before any pixel is looked at alone.
    TColor32 together = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i)
        together &= pixels[i];
    if (AlphaOf(together) == 255)
        return false;
    bool laid = false;
    for (int i = 0; i < count; ++i) {
        const TColor32 p = pixels[i];
        const unsigned a = AlphaOf(p);
        if (a == 255)
            continue;
        laid = true;
        pixels[i] = Color32(Mixed(RedOf(p), RedOf(ground), a), Mixed(GreenOf(p), GreenOf(ground), a),
                            Mixed(BlueOf(p), BlueOf(ground), a));
    }
    return laid;
}

bool LayOnGround(TBitmap32& bitmap, TColor32 ground)
{
    bool laid = false;
    for (int y = 0; y < bitmap.Height(); ++y)
        laid = LayRowOnGround(bitmap.ScanLine(y), bitmap.Width(), ground) || laid;
    return laid;
}

} // namespace qx
