#pragma once

#include "workspace/ViewGeometry.h"

#include <string>

namespace qx {

// "Zoom: 100%", "Zoom: 42% (fit to window)", "Zoom: 0.8%": the view's zoom
// as the status bar shows it; a tenth of a percent below ten percent, where
// whole percents would say 0 or 1 for very different views.
std::string ZoomText(TViewZoom zoom, bool fitted);

} // namespace qx
