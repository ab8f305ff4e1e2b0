#pragma once

#include "imaging/MosaicPixels.h"
#include "imaging/TBitmap32.h"

#include <vector>

namespace qx {

// The halvings of a mosaic, from which reduced views are drawn: level k is
// the mosaic shrunk by 2^k, each pixel the rounded mean of the 2 x 2 block
// of the level above it (at an odd edge, of the pixels there are). Level 0
// is the mosaic itself and is not held. Halving stops once both sides are
// at most kSmallestSide. Level 1 is made from the mosaic a band of rows at a
// time, so a mosaic held as pages is never read whole into memory. Not
// thread-safe; the mosaic is passed in, not kept.
class MosaicPyramid {
public:
    static constexpr int kSmallestSide = 64;
    // Rows of level 1 made from one band of the mosaic.
    static constexpr int kBandRows = 64;

    void Build(const TBitmap32& mosaic);
    void Build(TPixelSource& mosaic);
    // Makes again the pixels of every level that the changed mosaic
    // rectangle covers; the result equals a fresh Build.
    void Update(const TBitmap32& mosaic, const TRect& changed);
    void Update(TPixelSource& mosaic, const TRect& changed);
    void Clear() { levels_.clear(); }

    // The number of halvings held; 0 before Build.
    int Levels() const { return static_cast<int>(levels_.size()); }
    // Level k, 1 <= k <= Levels().
    const TBitmap32& Level(int k) const { return levels_[static_cast<std::size_t>(k - 1)]; }

private:
    std::vector<TBitmap32> levels_;
};

// The mean of each 2 x 2 block of `source` for the pixels of `half` within
// `rect` (in half's pixels); half is (source + 1) / 2 on each side.
void HalveRect(const TBitmap32& source, TBitmap32& half, const TRect& rect);

} // namespace qx
