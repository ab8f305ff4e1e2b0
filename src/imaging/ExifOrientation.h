#pragma once

#include "imaging/TBitmap32.h"

#include <cstdint>
#include <span>

namespace qx {

// The EXIF orientation (1..8) a camera stored in a JPEG's APP1 segment: how
// the stored pixels must be turned and mirrored to stand upright. 1 (as
// stored) when the file has no such tag or the segment is malformed; the
// reader never looks beyond the bytes it is given.
int ReadExifOrientation(std::span<const std::uint8_t> jpeg);

// The same tag in an EXIF block as PNG's eXIf and WebP's EXIF chunks hold
// it: the TIFF structure itself, which some writers put after the "Exif"
// header JPEG's segment carries. 1 when absent or malformed.
int ReadExifBlockOrientation(std::span<const std::uint8_t> exif);

// True for the orientations 5..8, whose upright picture has width and
// height exchanged.
bool OrientationSwapsSides(int orientation);

// True when ApplyExifOrientation leaves the picture as stored: 1 and
// every value outside 2..8.
bool OrientationKeepsStored(int orientation);

// Turns a picture decoded as stored into its upright form; values outside
// 2..8 leave it as it is. The bitmap keeps its drawing settings.
void ApplyExifOrientation(TBitmap32& bitmap, int orientation);

} // namespace qx
