#pragma once

#include "imaging/MosaicPixels.h"
#include "workspace/MosaicPyramid.h"

namespace qx {

// The mosaic the view and the overview show: its pixels wherever they are
// held (a bitmap in memory or page files) and their halvings, made on first
// need and kept up to date as cells change. The source is kept alive by the
// caller while shown. GUI thread only.
class MosaicPicture {
public:
    // Shows the source, or nothing for null; drops the halvings.
    void Show(TPixelSource* source);
    TPixelSource* Source() const { return source_; }
    int Width() const { return source_ != nullptr ? source_->Width() : 0; }
    int Height() const { return source_ != nullptr ? source_->Height() : 0; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }

    // The halvings of the source; made on the first call.
    const MosaicPyramid& Halvings();
    // The pixels of the mosaic rectangle changed: the halvings made follow.
    void PixelsChanged(const TRect& rect);

    // Stretches the whole mosaic into `out` at out's size with the halftone
    // filter. A mosaic in memory is read whole; one in pages is shrunk from
    // its smallest halving that is still at least out's size, so it is
    // never read whole.
    void ShrinkInto(TBitmap32& out);

private:
    TPixelSource* source_ = nullptr;
    MosaicPyramid pyramid_;
    bool built_ = false;
};

} // namespace qx
