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
    // The decoder's sentence when it refused the photo; empty otherwise.
    std::string Refusal;

    bool operator==(const TMeasuredPhoto&) const = default;
};

// The one ground transparent photo pixels are laid on wherever a photo's
// feature is measured, by the library commands and by every project
// whatever its border colour: a new project's border colour, white. So a
// transparent photo's feature is the same everywhere and served by the
// feature caches like any other.
std::uint32_t PhotoFeatureGround();

// Decodes the photo into `photo` at the size the feature needs (reduced
// where the format allows) and measures it; transparent pixels are laid on
// `ground`. A file of no known type gives an unreadable result and an
// empty bitmap. A decoder error throws QuiltixError naming the file.
TMeasuredPhoto MeasurePhoto(const std::string& file, std::uint32_t ground, TBitmap32& photo);

} // namespace qx
