#pragma once

#include "imaging/TBitmap32.h"
#include "workspace/ViewGeometry.h"

#include <cstdint>
#include <vector>

namespace qx {

class TqxProject07;

enum class TOutlineKind : std::uint8_t { Hovered, Selected };

// One cell frame to draw over the view, in view pixels.
struct TCellOutline {
    TRect Rect;
    TOutlineKind Kind = TOutlineKind::Selected;
    bool operator==(const TCellOutline&) const = default;
};

// The frames the view draws every 100 ms: for each enabled layer 1..7 in
// order, for each cell with a photo in index order, the hover frame (only
// while the main window is active) and then the selection frame, each the
// cell's rectangle in view pixels at the scroll origin and zoom.
std::vector<TCellOutline> CollectCellOutlines(const TqxProject07& project, TPoint origin, bool windowActive,
                                              TViewZoom zoom = kActualSize);

// The view rectangles to repaint when the frames drawn last (`drawn`, with
// a dotted pen or not) give way to `now`: every frame that appears or goes,
// and when the pen changed every frame of both. A frame's rectangle holds
// its pen, which is drawn inside it. Empty when nothing changed.
std::vector<TRect> ChangedOutlineAreas(const std::vector<TCellOutline>& drawn, bool drawnDotted,
                                       const std::vector<TCellOutline>& now, bool nowDotted);

// The outline pen blinks with the clock: solid in the first half of every
// second, dotted in the second.
bool OutlinePenDotted(std::uint64_t millisecondsSinceStart);

} // namespace qx
