#pragma once

#include <optional>
#include <string_view>

namespace qx {

// How the assignment gives the cells their photos.
enum class TPlacement {
    ScanOrder,   // photo by photo, then cell by cell in random order, each taking its best photo left
    BestOverall, // all cells together, at the least total difference within the repeat limits
};

// "scan" or "best": the word projects and the command line use.
std::string_view PlacementName(TPlacement placement);
// The choice a word names (case-sensitive), or none.
std::optional<TPlacement> ParsePlacement(std::string_view name);

} // namespace qx
