#pragma once

#include "project/TqxProject07.h"

#include <string>

namespace qx::cli {

// One or two lines, each ended by a newline, saying what a finished render
// made: the mosaic's picture files and their count, its size in pixels and
// at its PPI in inches and centimetres, the number of cells, and where the
// tile plan is. `loaded` words it for a project that was already finished.
std::string RunSummary(const TqxProject07& project, bool loaded);

} // namespace qx::cli
