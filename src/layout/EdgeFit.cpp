/*
 * Maps the edge-fit choices to and from their words through one table, and works out how far the
 * grid moves when it is centred.
 */
#include "layout/EdgeFit.h"

#include <array>
#include <utility>

namespace qx {

namespace {

constexpr std::array<std::pair<TEdgeFit, std::string_view>, 3> kEdgeFitNames{{
    {TEdgeFit::Keep, "keep"},
    {TEdgeFit::Centre, "centre"},
    {TEdgeFit::Trim, "trim"},
}};

} // namespace

std::string_view EdgeFitName(TEdgeFit fit)
{
    for (const auto& [value, name] : kEdgeFitNames)
        if (value == fit)
            return name;
    // A value missing from the table gets the first entry's word, "keep".
    return kEdgeFitNames.front().second;
}

std::optional<TEdgeFit> ParseEdgeFit(std::string_view name)
{
    for (const auto& [value, word] : kEdgeFitNames)
        if (word == name)
            return value;
    return std::nullopt;
}

int UncoveredStrip(int mosaicSide, int cellSide)
{
    return cellSide >= 1 && mosaicSide >= 1 ? mosaicSide % cellSide : 0;
}

TGridShift GridShiftFor(TEdgeFit fit, int mosaicWidth, int mosaicHeight, int cellWidth, int cellHeight)
{
    if (fit != TEdgeFit::Centre)
        return {};
    // For example, a 1000-pixel side with 64-pixel cells leaves 1000 % 64 = 40 uncovered pixels,
    // so centring shifts the grid by 20.
    return {UncoveredStrip(mosaicWidth, cellWidth) / 2, UncoveredStrip(mosaicHeight, cellHeight) / 2};
}

} // namespace qx
