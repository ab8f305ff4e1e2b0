/*
 * Formats the zoom's scale as the percent text for the status bar, noting when the zoom is the
 * fitted one.
 */
#include "workspace/ZoomText.h"

#include <cmath>
#include <cstdio>

namespace qx {

std::string ZoomText(TViewZoom zoom, bool fitted)
{
    const double percent = zoom.Scale() * 100.0;
    char number[32];
    // The test is made on the value rounded to a tenth. So 9.96% prints as "10%", not "10.0%", and
    // 1:64 (1.5625%) prints as "1.6%".
    if (std::round(percent * 10.0) < 100.0)
        std::snprintf(number, sizeof number, "%.1f", std::round(percent * 10.0) / 10.0);
    else
        std::snprintf(number, sizeof number, "%.0f", std::round(percent));
    return std::string("Zoom: ") + number + "%" + (fitted ? " (fit to window)" : "");
}

} // namespace qx
