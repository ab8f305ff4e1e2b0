#pragma once

#include "imaging/TBitmap32.h"
#include "library/TileFeature.h"

#include <cstdint>
#include <string>

namespace qx {

// What measuring one photo gives, as the feature caches keep it.
struct TMeasuredPhoto {
    bool Readable = false; // false: gone, or of no known type
    TTileFeature Feature;  // all zero when not readable
    // The ground (an ARGB pixel word) the photo was measured on, and whether
    // it had transparent pixels that were laid on it: only then does the
    // feature depend on the ground.
    std::uint32_t Ground = 0;
    bool LaidOnGround = false;

    bool operator==(const TMeasuredPhoto&) const = default;
};

// Decodes the photo into `photo` at the size the feature needs (reduced
// where the format allows) and measures it; transparent pixels are laid on
// `ground`. A file of no known type gives an unreadable result and an
// empty bitmap. A decoder error throws QuiltixError naming the file.
TMeasuredPhoto MeasurePhoto(const std::string& file, std::uint32_t ground, TBitmap32& photo);

} // namespace qx
