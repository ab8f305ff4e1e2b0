#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"

#include <QImage>

namespace qx::ui {

// Copies for small pictures (previews, charts) that outlive their bitmap.
// The big mosaic is never copied this way: the view wraps its pixels.
QImage ToQImage(const TBitmap32& bitmap);
QImage ToQImage(const TBitmap24& bitmap);

} // namespace qx::ui
