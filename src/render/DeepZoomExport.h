#pragma once

#include "imaging/PictureRows.h"

#include <filesystem>
#include <functional>

namespace qx {

// Told the share of the picture done so far (0..1) while an export runs;
// returns false to stop it.
using TExportProgress = std::function<bool(double done)>;

// The folder beside the program's data that holds the web viewer.
inline constexpr const char* kDeepZoomViewerFolderName = "openseadragon";

// Writes the picture as a Deep Zoom image into `folder`: the tiles under
// "mosaic_files/" (JPEG of the given quality, 1..100), the web viewer
// copied from `viewerFolder`, "index.html" that shows it and "mosaic.dzi".
// The folder must be new, empty or an earlier export's (DeepZoomFolder);
// the export is built aside and replaces the earlier one only when complete,
// so a stopped or failed export leaves the folder as it was. Rows are read
// top to bottom once, never all held. Returns false when `progress` stopped
// it. A missing viewer, a folder of someone else's or a file that cannot be
// written throws QuiltixError naming it.
bool ExportDeepZoom(TPictureRows& picture, const std::filesystem::path& folder,
                    const std::filesystem::path& viewerFolder, int quality, const TExportProgress& progress);

// The same for the finished mosaic of a project folder, read from its page
// files; throws QuiltixError as ExportProjectMosaic does.
bool ExportProjectDeepZoom(const std::filesystem::path& projectFolder, const std::filesystem::path& folder,
                           const std::filesystem::path& viewerFolder, int quality, const TExportProgress& progress);

} // namespace qx
