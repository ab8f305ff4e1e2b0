#pragma once

#include <cstdint>
#include <string>

namespace qx {

// The largest picture any decoder accepts and any mosaic may be: pixels a
// side, and pixels in all. A header, or any plane a file declares, beyond
// either is refused before anything of that size is allocated.
constexpr int kMaxImageSide = 32768;
constexpr int kMaxImageMegapixels = 200;
constexpr std::uint64_t kMaxImagePixels = std::uint64_t{kMaxImageMegapixels} * 1'000'000;

// Whether width x height lies within both limits (sides of 1 or more).
bool WithinPictureLimits(long long width, long long height);

// "more than the limit of 32768 pixels a side" or "... of 200 megapixels"
// for a size beyond the limits, naming the one it breaks (the side first);
// empty for a size within them.
std::string PictureLimitBroken(long long width, long long height);

// "32768 pixels a side and 200 megapixels".
std::string PictureLimitsText();

} // namespace qx
