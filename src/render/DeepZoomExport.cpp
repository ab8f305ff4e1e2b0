#include "render/DeepZoomExport.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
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

constexpr const char* kDescriptorName = "mosaic.dzi";
constexpr const char* kTilesFolderName = "mosaic_files";
constexpr const char* kPageName = "index.html";
constexpr const char* kViewerScriptName = "openseadragon.min.js";
constexpr const char* kViewerImagesName = "images";

void CheckViewer(const fs::path& viewerFolder)
{
    for (const char* name : {kViewerScriptName, kViewerImagesName})
        if (!fs::exists(viewerFolder / name))
            throw QuiltixError(QX_DEEP_ZOOM_VIEWER
                                   ? "The web viewer " + QuotedPath(viewerFolder / name) +
                                         " is missing, so a Deep Zoom image cannot be shown: install the program "
                                         "again."
                                   : std::string("This copy of Quiltix was built without the Deep Zoom viewer "
                                                 "(QX_DEEP_ZOOM_VIEWER=OFF), so it cannot export Deep Zoom images."));
}

void CheckFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder))
        throw QuiltixError("The folder " + QuotedPath(folder) + " cannot be made for the Deep Zoom image.");
}

void RemoveEarlierExport(const fs::path& folder)
{
    std::error_code ec;
    fs::remove(folder / kDescriptorName, ec);
    fs::remove(folder / kPageName, ec);
    fs::remove_all(folder / kTilesFolderName, ec);
}

void CopyViewer(const fs::path& viewerFolder, const fs::path& folder)
{
    std::error_code ec;
    fs::copy(viewerFolder / kViewerScriptName, folder / kViewerScriptName, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::copy(viewerFolder / kViewerImagesName, folder / kViewerImagesName,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
    if (ec)
        throw QuiltixError("The web viewer cannot be copied into " + QuotedPath(folder) + ": " + ec.message() + ".");
}

// Returns false when stopped; the tiles then go again.
bool WriteTiles(TPictureRows& picture, const fs::path& folder, int quality, const TExportProgress& progress)
{
    const TDeepZoomGeometry geometry{picture.Width(), picture.Height()};
    try {
        TDeepZoomPyramid pyramid(geometry, folder / kTilesFolderName, quality);
        for (int y = 0; y < picture.Height(); ++y) {
            pyramid.AddRow(picture.Row(y));
            if (!progress(static_cast<double>(y + 1) / picture.Height())) {
                RemoveEarlierExport(folder);
                return false;
            }
        }
    } catch (...) {
        RemoveEarlierExport(folder);
        throw;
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
    CheckViewer(viewerFolder);
    CheckFolder(folder);
    RemoveEarlierExport(folder);
    if (!WriteTiles(picture, folder, quality, progress))
        return false;
    const TDeepZoomGeometry geometry{picture.Width(), picture.Height()};
    CopyViewer(viewerFolder, folder);
    WriteFileAtomically(folder / kPageName, DeepZoomViewerPage(geometry));
    WriteFileAtomically(folder / kDescriptorName, DeepZoomDescriptor(geometry));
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
