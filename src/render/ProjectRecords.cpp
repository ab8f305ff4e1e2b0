/*
 * Groups what a render and a saved edit both write: the layer file then the photo index, and the
 * reports then the tile plan.
 */
#include "render/ProjectRecords.h"

#include "project/LayerFile.h"
#include "render/Reports.h"
#include "session/Session.h"

namespace qx {

void SaveCellsAndPhotoIndex(const Session& session)
{
    SaveLayerFile(session.CurrentProject);
    session.PhotoIndex.SaveTileIndex(session.CurrentProject.Projectpath);
}

void WriteReportsAndTilePlan(Session& session)
{
    WriteReports(session);
    WriteTilePlan(session);
}

} // namespace qx
