#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

// Lays every pixel whose alpha is below 255 on the ground colour (an ARGB
// word whose alpha is not used): each channel becomes
// (a * pixel + (255 - a) * ground) / 255, rounded, and alpha 255. The
// pixels are taken as straight (not premultiplied) alpha. Returns whether
// any pixel was not opaque; an opaque picture is left untouched.
bool LayOnGround(TBitmap32& bitmap, TColor32 ground);

// The same for `count` pixels in a row.
bool LayRowOnGround(TColor32* pixels, int count, TColor32 ground);

} // namespace qx
