#pragma once

#include "imaging/TBitmap32.h"
#include "imaging/TImageSize.h"

#include <utility>
#include <vector>

namespace qx {

// A picture decoded for a least size, its pixels laid on a ground colour.
struct TGroundedPicture {
    TBitmap32 Picture;
    // Whether some pixel was not opaque before it was laid on the ground.
    bool LaidOnGround = false;
};

// A picture taken row by row, top row first, each row laid on the ground
// colour and halved as soon as its partner row arrives. The result is what
// LayOnGround followed by HalveToCover gives for the whole picture, to the
// bit, while no more than two rows of each halving are held: a decoder that
// hands out rows never needs room for the whole picture.
class TRowHalving {
public:
    TRowHalving(TImageSize size, int minWidth, int minHeight, TColor32 ground);

    // The next row, as many pixels as the picture is wide, with straight
    // alpha; it is laid on the ground in place. Rows beyond the picture's
    // height are ignored.
    void Take(TColor32* row);

    // The halved picture; rows never taken stay zero. Call once, last.
    TGroundedPicture Finish() { return {std::move(result_), laid_}; }

private:
    // A halving step: the row waiting for its partner and the half row the
    // pair makes.
    struct TLevel {
        int Width = 0;
        bool Waiting = false;
        std::vector<TColor32> Upper;
        std::vector<TColor32> Half;
    };

    void Push(std::size_t level, const TColor32* row);

    TColor32 ground_;
    int width_;
    int rowsLeft_;
    bool laid_ = false;
    std::vector<TLevel> levels_;
    TBitmap32 result_;
    int resultRow_ = 0;
};

} // namespace qx
