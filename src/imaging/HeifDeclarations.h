#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qx {

// What a picture item of a HEIF file is to the file's primary picture.
enum class THeifRole { Primary, Thumbnail, Auxiliary, GridTile, Other };

// One size a HEIF file declares for a picture item before anything is
// decoded: the item's "ispe" property, or the output size of a grid item's
// descriptor, which is what the decoder allocates for the whole grid.
struct THeifDeclaredSize {
    std::uint32_t Item = 0;
    THeifRole Role = THeifRole::Other;
    bool Grid = false; // the size of a grid descriptor, not of an "ispe"
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
};

// Every size the file's boxes declare for its picture items: primary,
// thumbnails, alpha, depth and other auxiliary planes, grid tiles and grid
// outputs, read from the "meta" box alone (pitm, iinf, iref, iprp, iloc,
// idat). The library's own parser is not used, as it allocates what a grid
// declares only when it decodes. Bounds are checked at every read; a box
// that is damaged or truncated ends the reading there and gives what was
// read before it, as the library then speaks for the damage itself.
std::vector<THeifDeclaredSize> ReadHeifDeclaredSizes(std::span<const std::uint8_t> bytes);

} // namespace qx
