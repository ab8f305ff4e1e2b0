#pragma once

#include "common/Environment.h"
#include "imaging/CurvePoints.h"

#include <filesystem>

namespace qx {

// The folder of the curve files below the application folder.
std::filesystem::path CurveFolder(const std::filesystem::path& appFolder);
std::filesystem::path DefaultEnhanceCurveFile(const std::filesystem::path& appFolder);
std::filesystem::path DefaultAlphaCurveFile(const std::filesystem::path& appFolder);

// The folder in which the user's curve files are saved and looked for: the
// curve folder of the user data folder (see FindUserDataFolder). Throws
// QuiltixError when that folder cannot be found.
std::filesystem::path UserCurveFolder(const std::filesystem::path& appFolder);

// Which of the two curves: the colour enhance curve (1) or the main-image
// alpha curve (2); the point editor's mode.
enum class TCurveEditorMode { Enhance = 1, Alpha = 2 };

// A mode's default curve file (default.ehc or default.amc) below an
// application or user data folder.
std::filesystem::path DefaultCurveFile(const std::filesystem::path& appFolder, TCurveEditorMode mode);

// The program-wide curve stores: the enhance and alpha curves as last
// edited or loaded. They start at five (0, 0) points.
struct CurveStore {
    TCurvePoints EnhancePoints{};
    TCurvePoints AlphaPoints{};

    // Loads default.ehc and default.amc from the application folder's curve
    // folder, then from the user's curve folder when that is another one, so
    // the user's own defaults win; a missing file leaves its store as it was.
    // Throws QuiltixError for a file that exists but cannot be read.
    void LoadDefaultCurves(const std::filesystem::path& appFolder,
                           const EnvironmentLookup& environment = ProcessEnvironment);
    // The same for one mode's store; true when a file was read.
    bool LoadDefaultCurve(TCurveEditorMode mode, const std::filesystem::path& appFolder,
                          const EnvironmentLookup& environment = ProcessEnvironment);

    TCurvePoints& Points(TCurveEditorMode mode);
    const TCurvePoints& Points(TCurveEditorMode mode) const;

    // Copies the stores into a project's enhance and alpha curves.
    void CopyInto(TCurvePoints& enhanceCurve, TCurvePoints& alphaCurve) const;
};

} // namespace qx
