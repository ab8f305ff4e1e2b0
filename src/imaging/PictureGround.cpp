#include "imaging/PictureGround.h"

#include <cstddef>

namespace qx {

namespace {

unsigned Mixed(unsigned pixel, unsigned ground, unsigned alpha)
{
    return (alpha * pixel + (255 - alpha) * ground + 127) / 255;
}

} // namespace

bool LayOnGround(TBitmap32& bitmap, TColor32 ground)
{
    bool laid = false;
    TColor32* pixels = bitmap.Bits();
    const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
    for (std::size_t i = 0; i < count; ++i) {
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

} // namespace qx
