/*
 * Maps each placement to its word through one table, so both directions stay in step and a new
 * choice needs only a new row.
 */
#include "project/Placement.h"

#include <array>
#include <utility>

namespace qx {

namespace {

constexpr std::array<std::pair<TPlacement, std::string_view>, 2> kPlacementNames{{
    {TPlacement::ScanOrder, "scan"},
    {TPlacement::BestOverall, "best"},
}};

} // namespace

std::string_view PlacementName(TPlacement placement)
{
    for (const auto& [value, name] : kPlacementNames)
        if (value == placement)
            return name;
    // A value missing from the table falls back to the first row's word.
    return kPlacementNames.front().second;
}

std::optional<TPlacement> ParsePlacement(std::string_view name)
{
    for (const auto& [value, word] : kPlacementNames)
        if (word == name)
            return value;
    return std::nullopt;
}

} // namespace qx
