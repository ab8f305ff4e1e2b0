/*
 * Holds the shown pixel source and builds its halvings lazily, refreshing them for changed
 * rectangles once built.
 */
#include "workspace/MosaicPicture.h"

#include "imaging/Halftone.h"

namespace qx {

void MosaicPicture::Show(TPixelSource* source)
{
    source_ = source;
    pyramid_.Clear();
    // Halvings of the previous source are dropped and rebuilt on next need.
    built_ = false;
}

const MosaicPyramid& MosaicPicture::Halvings()
{
    if (!built_ && source_ != nullptr) {
        pyramid_.Build(*source_);
        built_ = true;
    }
    return pyramid_;
}

void MosaicPicture::PixelsChanged(const TRect& rect)
{
    // Before the first build there is nothing to update; the build reads the pixels as they are
    // then.
    if (built_ && source_ != nullptr)
        pyramid_.Update(*source_, rect);
}

void MosaicPicture::ShrinkInto(TBitmap32& out)
{
    if (Empty() || out.Empty())
        return;
    if (const TBitmap32* whole = source_->Whole()) {
        HalftoneResample(*whole, out);
        return;
    }
    const MosaicPyramid& halvings = Halvings();
    int level = 0;
    // Climbs while the next halving is still at least out's size in both sides, so level stops at
    // the smallest such one.
    while (level < halvings.Levels() && halvings.Level(level + 1).Width() >= out.Width() &&
           halvings.Level(level + 1).Height() >= out.Height())
        ++level;
    if (level > 0) {
        HalftoneResample(halvings.Level(level), out);
        return;
    }
    // No halving is as big as the picture: the mosaic itself is small.
    TBitmap32 whole;
    source_->CopyRect({0, 0, Width(), Height()}, whole);
    HalftoneResample(whole, out);
}

} // namespace qx
