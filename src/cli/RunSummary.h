#pragma once

#include "panels/MosaicSize.h"
#include "project/TqxProject07.h"

#include <optional>
#include <string>

namespace qx::cli {

// One or two lines, each ended by a newline, saying what a finished render
// made: the mosaic's picture files and their count, its size in pixels and
// at its PPI in inches and centimetres, the number of cells, and where the
// tile plan is with its size in tiles and the wall it covers. The wall is
// given in `wallUnit` when the caller knows the unit it was set in (the
// project files do not keep it), else in inches and centimetres. `loaded`
// words it for a project that was already finished.
std::string RunSummary(const TqxProject07& project, bool loaded, std::optional<TSizeUnit> wallUnit);

} // namespace qx::cli
