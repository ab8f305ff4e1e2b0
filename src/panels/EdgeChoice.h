#pragma once

#include "layout/EdgeFit.h"
#include "panels/PanelVariant.h"

namespace qx {

class TqxProject07;
struct TMosaicSizeResult;

// The list entry of the choice under "Cells at the Page Edges".
const char* EdgeChoiceCaption(TEdgeFit fit);

// Ends a panel's update: stores the edge choice in the project and, for
// Trim, shrinks the mosaic to whole cells of the project's cell size (a side
// narrower than one cell stays as it is), keeps the page inside the mosaic
// and brings `size` (its label and page grid) in line, so the print size
// follows. Keep and Centre leave the sizes alone.
void ApplyEdgeFit(TEdgeFit fit, TPanelKind panel, TMosaicSizeResult& size, TqxProject07& project);

} // namespace qx
