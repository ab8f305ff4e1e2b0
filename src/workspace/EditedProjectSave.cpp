#include "workspace/EditedProjectSave.h"

#include "common/RenderReporter.h"
#include "matching/TileAssignment.h"
#include "project/LayerFile.h"
#include "project/ProjectFiles.h"
#include "render/MosaicOutput.h"
#include "render/Reports.h"
#include "session/Session.h"

namespace qx {

void SaveEditedProject(Session& session)
{
    TqxProject07& project = session.CurrentProject;
    if (SinglePageMosaic(project)) {
        WriteSinglePageMosaic(session);
        SaveProjectFiles(project);
    } else {
        // Draws every page again from the cells and saves the settings.
        SilentReporter quiet;
        DrawAndWriteMosaic(session, quiet);
    }
    SaveLayerFile(project);
    RecountUsedPhotos(session);
    session.PhotoIndex.SaveTileIndex(project.Projectpath);
    WriteReports(session);
    WriteTilePlan(session);
}

} // namespace qx
