#pragma once

#include "library/PhotoLibrary.h"
#include "panels/PanelVariant.h"

#include <filesystem>
#include <vector>

namespace qx {

// The libraries a panel offers, in ListLibraries' order: the Tile panel its
// tile libraries, the other panels every library but those, since photos of
// glazed tiles make no photo mosaic.
std::vector<std::filesystem::path> PanelLibraries(const TPhotoLibState& state, TPanelKind panel);

} // namespace qx
