#include "workspace/EditedProjectSave.h"

#include "common/RenderReporter.h"
#include "matching/TileAssignment.h"
#include "project/ProjectFiles.h"
#include "render/MosaicOutput.h"
#include "render/ProjectRecords.h"
#include "session/Session.h"

namespace qx {

void SaveEditedProject(Session& session)
{
    TqxProject07& project = session.CurrentProject;
    if (session.MosaicPages) {
        session.MosaicPages->WriteChangedPages();
        SaveProjectFiles(project);
    } else if (SinglePageMosaic(project)) {
        WriteSinglePageMosaic(session);
        SaveProjectFiles(project);
    } else {
        // Pages never read in this session cannot hold edits; they are
        // drawn again from the cells.
        SilentReporter quiet;
        DrawAndWriteMosaic(session, quiet);
        SaveProjectFiles(project);
    }
    RecountUsedPhotos(session);
    SaveCellsAndPhotoIndex(session);
    WriteReportsAndTilePlan(session);
}

} // namespace qx
