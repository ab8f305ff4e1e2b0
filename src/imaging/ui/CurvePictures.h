#pragma once

#include "imaging/CurveEditor.h"

#include <QImage>

namespace qx::ui {

// The point editor's curve picture is wider than the curve so the numbers
// of points at the right edge stay readable.
inline constexpr int kCurvePictureWidth = 275;
inline constexpr int kTablePictureSize = 256;

// White with a grey grid every 10, the values 0..250 along the bottom and
// the left edge, the five points as numbered circles at (x, 256 - y), the
// curve's polyline and a small square on the hovered point.
QImage DrawCurvePicture(const TCurveEditor& editor);

// One grey bar per table entry i, rising from the bottom by the entry's
// preview height.
QImage DrawCurveTablePicture(const TCurveEditor& editor);

// A horizontal axis under a picture: an arrow from 0 to 255, ticked every 50.
QImage DrawCurveAxis(int width);

} // namespace qx::ui
