#pragma once

#include "imaging/PictureRows.h"
#include "imaging/TImageSize.h"
#include "imaging/TBitmap32.h"

namespace qx {

// Copies a w x h block of pixels unchanged, alpha included, from (sx, sy)
// of `from` to (dx, dy) of `to`; both blocks lie inside their bitmaps.
void CopyBlock(const TBitmap32& from, int sx, int sy, TBitmap32& to, int dx, int dy, int w, int h);

// The pixels of `rect` (inside the bitmap) as a bitmap of its size.
TBitmap32 CopiedRect(const TBitmap32& bitmap, const TRect& rect);

// A mosaic's pixels wherever they are held, read a rectangle at a time:
// one bitmap in memory, or page files read on demand. Not thread-safe.
class TPixelSource {
public:
    virtual ~TPixelSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Sets `out` to the rectangle's size and copies its pixels; the
    // rectangle lies inside Width() x Height(). Throws QuiltixError when
    // the pixels cannot be read.
    virtual void CopyRect(const TRect& rect, TBitmap32& out) = 0;
    // The whole mosaic when it lies in memory, so it can be shown without
    // a copy; null otherwise.
    virtual const TBitmap32* Whole() const { return nullptr; }
    // The blocks the pixels are kept in, from (0, 0): a reader that goes
    // through the mosaic block by block reads each block once.
    virtual TImageSize Block() const { return {Width(), Height()}; }
};

// Pixels that can also be changed.
class TMosaicPixels : public TPixelSource {
public:
    // Where pixels may be read and drawn: the mosaic, or the pages that
    // reach beyond it. CopyRect accepts any rectangle inside it.
    virtual TRect Extent() const = 0;
    // Puts `in` (the rectangle's size) into the rectangle, which lies
    // inside Extent(). Throws QuiltixError when a page cannot be read.
    virtual void PasteRect(const TRect& rect, const TBitmap32& in) = 0;
};

// The pixels of a bitmap in memory that the caller keeps alive.
class TBitmapSource final : public TPixelSource {
public:
    explicit TBitmapSource(const TBitmap32& bitmap) : bitmap_(bitmap) {}
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    void CopyRect(const TRect& rect, TBitmap32& out) override { out = CopiedRect(bitmap_, rect); }
    const TBitmap32* Whole() const override { return &bitmap_; }

private:
    const TBitmap32& bitmap_;
};

class TBitmapPixels final : public TMosaicPixels {
public:
    explicit TBitmapPixels(TBitmap32& bitmap) : bitmap_(bitmap) {}
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    TRect Extent() const override { return {0, 0, bitmap_.Width(), bitmap_.Height()}; }
    void CopyRect(const TRect& rect, TBitmap32& out) override { out = CopiedRect(bitmap_, rect); }
    void PasteRect(const TRect& rect, const TBitmap32& in) override { CopyBlock(in, 0, 0, bitmap_, rect.Left, rect.Top, rect.Width(), rect.Height()); }
    const TBitmap32* Whole() const override { return &bitmap_; }

private:
    TBitmap32& bitmap_;
};

// The mosaic of a source row by row for the picture writers: a bitmap in
// memory is handed out as it is, other sources a band of rows at a time.
class TSourceRows final : public TPictureRows {
public:
    static constexpr int kBandRows = 64;

    explicit TSourceRows(TPixelSource& source) : source_(source) {}
    int Width() const override { return source_.Width(); }
    int Height() const override { return source_.Height(); }
    const TColor32* Row(int y) override;

private:
    TPixelSource& source_;
    TBitmap32 band_;
    int bandTop_ = -1;
};

} // namespace qx
