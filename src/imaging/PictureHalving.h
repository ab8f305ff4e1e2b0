#pragma once

#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

namespace qx {

// Halves the picture, each pixel the rounded mean of a 2 x 2 block (an odd
// last row or column is left out), as long as the half still covers
// minWidth x minHeight: what a decoder that scales by powers of two gives
// for a format that can only decode the whole picture. Big photos then
// cost little in the features and the tiles made from them. Every pixel
// must be opaque: alpha is set to 255.
void HalveToCover(TBitmap32& picture, int minWidth, int minHeight);

// How many times HalveToCover halves a picture of this size.
int HalvingsToCover(TImageSize size, int minWidth, int minHeight);

// One row of the half: out[x] is the rounded mean of upper[2x], upper[2x+1],
// lower[2x] and lower[2x+1], opaque, for x below halfWidth.
void HalveRowPair(const TColor32* upper, const TColor32* lower, TColor32* out, int halfWidth);

} // namespace qx
