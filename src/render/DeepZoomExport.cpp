/*
 * Turns a picture, or a project's finished mosaic, into a Deep Zoom export. ExportDeepZoom checks
 * its arguments and the viewer before touching the target folder, then opens a DeepZoomFolder. It
 * streams every row through TDeepZoomPyramid into the hidden building folder, adds the viewer,
 * page and descriptor, and commits. A throw, or a stop before Commit, lets the DeepZoomFolder
 * destructor remove what was built.
 */
#include "render/DeepZoomExport.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "render/DeepZoomFolder.h"
#include "render/DeepZoomPyramid.h"
#include "render/DeepZoomTexts.h"
#include "render/MosaicExport.h"
#include "render/MosaicPageRows.h"
#include "project/PageGrid.h"

#include <string>
#include <system_error>

namespace qx {

namespace {

namespace fs = std::filesystem;

void CheckViewer(const fs::path& viewerFolder)
{
    std::error_code ec;
    // Only existence is checked, and an error while checking counts as missing. The message
    // depends on the build: with QX_DEEP_ZOOM_VIEWER on, the viewer should have been installed;
    // with it off, it never was.
    for (const char* name : {kDeepZoomViewerScriptName, kDeepZoomViewerImagesName})
        if (!fs::exists(viewerFolder / name, ec))
            throw QuiltixError(QX_DEEP_ZOOM_VIEWER
                                   ? "The web viewer " + QuotedPath(viewerFolder / name) +
                                         " is missing, so a Deep Zoom image cannot be shown: install the program "
                                         "again."
                                   : std::string("This copy of Quiltix was built without the Deep Zoom viewer "
                                                 "(QX_DEEP_ZOOM_VIEWER=OFF), so it cannot export Deep Zoom images."));
}

void CopyViewer(const fs::path& viewerFolder, const fs::path& folder)
{
    std::error_code ec;
    fs::copy(viewerFolder / kDeepZoomViewerScriptName, folder / kDeepZoomViewerScriptName,
             fs::copy_options::overwrite_existing, ec);
    // The images folder is copied only after the script copied, so ec holds the first failure and
    // one message reports it.
    if (!ec)
        fs::copy(viewerFolder / kDeepZoomViewerImagesName, folder / kDeepZoomViewerImagesName,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
    if (ec)
        throw QuiltixError("The web viewer cannot be copied into " + QuotedPath(folder) + ": " + ec.message() + ".");
}

// Returns false when stopped.
bool WriteTiles(TPictureRows& picture, const fs::path& folder, int quality, const TExportProgress& progress)
{
    const TDeepZoomGeometry geometry{picture.Width(), picture.Height()};
    TDeepZoomPyramid pyramid(geometry, folder / kDeepZoomTilesFolderName, quality);
    for (int y = 0; y < picture.Height(); ++y) {
        pyramid.AddRow(picture.Row(y));
        // Progress is reported after each row; for a 400-row picture, row 199 reports (199 + 1) /
        // 400 = 0.5. A false return leaves partial tiles in the building folder for the caller's
        // DeepZoomFolder to discard.
        if (!progress(static_cast<double>(y + 1) / picture.Height()))
            return false;
    }
    return true;
}

} // namespace

bool ExportDeepZoom(TPictureRows& picture, const fs::path& folder, const fs::path& viewerFolder, int quality,
                    const TExportProgress& progress)
{
    if (quality < 1 || quality > 100)
        throw QuiltixError("The Deep Zoom image in " + QuotedPath(folder) + " cannot be written with the quality " +
                           std::to_string(quality) + ": it must lie between 1 and 100.");
    if (picture.Width() < 1 || picture.Height() < 1)
        throw QuiltixError("The Deep Zoom image in " + QuotedPath(folder) +
                           " cannot be written because the picture is empty.");
    // The viewer is checked before the DeepZoomFolder is made, so a missing viewer neither creates
    // the target folder nor clears leftovers in it.
    CheckViewer(viewerFolder);
    DeepZoomFolder target(folder);
    const fs::path& building = target.Building();
    if (!WriteTiles(picture, building, quality, progress))
        return false;
    const TDeepZoomGeometry geometry{picture.Width(), picture.Height()};
    CopyViewer(viewerFolder, building);
    // Commit moves all six owned names out of the building folder, so the tiles, both viewer
    // parts, the page and the descriptor must be there first. Commit writes the marker itself.
    WriteFileAtomically(building / kDeepZoomPageName, DeepZoomViewerPage(geometry));
    WriteFileAtomically(building / kDeepZoomDescriptorName, DeepZoomDescriptor(geometry));
    target.Commit();
    return true;
}

bool ExportProjectDeepZoom(const fs::path& projectFolder, const fs::path& folder, const fs::path& viewerFolder,
                           int quality, const TExportProgress& progress)
{
    const TqxProject07 project = LoadFinishedProject(projectFolder);
    TMosaicPageRows rows(projectFolder, PageGridOf(project), project.MosaicWidth, project.MosaicHeight);
    return ExportDeepZoom(rows, folder, viewerFolder, quality, progress);
}

} // namespace qx
