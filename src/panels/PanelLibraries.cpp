/*
 * Picks the libraries a panel offers. The Tile panel gets ListLibraries of the tile kind alone.
 * The other panels get every kind, minus those whose config file names the tile kind.
 */
#include "panels/PanelLibraries.h"

#include "library/LibraryConfig.h"

#include <algorithm>

namespace qx {

namespace fs = std::filesystem;

std::vector<fs::path> PanelLibraries(const TPhotoLibState& state, TPanelKind panel)
{
    std::vector<fs::path> libraries;
    if (panel == TPanelKind::Tile) {
        ListLibraries(state, libraries, TileLibraryKind);
        return libraries;
    }
    ListLibraries(state, libraries, -1);
    std::erase_if(libraries, [](const fs::path& library) {
        return LibraryKind(library / LibraryConfigFileName) == TileLibraryKind;
    });
    return libraries;
}

} // namespace qx
