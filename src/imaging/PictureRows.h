#pragma once

#include "imaging/TBitmap32.h"

namespace qx {

// A picture handed out row by row, so writers can stream a picture that
// never lies whole in memory. Rows may be asked for in any order; in order,
// top to bottom or bottom to top, is fastest.
class TPictureRows {
public:
    virtual ~TPictureRows() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Row y (0 = top), Width() pixels; valid until the next call. Throws
    // QuiltixError when the row cannot be read.
    virtual const TColor32* Row(int y) = 0;
};

// The rows of a bitmap in memory; the bitmap must outlive this object.
class TBitmapRows final : public TPictureRows {
public:
    explicit TBitmapRows(const TBitmap32& bitmap) : bitmap_(bitmap) {}
    int Width() const override { return bitmap_.Width(); }
    int Height() const override { return bitmap_.Height(); }
    const TColor32* Row(int y) override { return bitmap_.ScanLine(y); }

private:
    const TBitmap32& bitmap_;
};

} // namespace qx
