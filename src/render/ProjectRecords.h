#pragma once

namespace qx {

struct Session;

// What a render and a saved edit both leave in the project folder besides
// the mosaic's pictures, in the order the render writes them.

// The cells of every layer ("project.LYS") and the photo index.
void SaveCellsAndPhotoIndex(const Session& session);
// The reports and the tile plan.
void WriteReportsAndTilePlan(Session& session);

} // namespace qx
