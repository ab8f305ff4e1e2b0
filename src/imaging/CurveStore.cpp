/*
 * Builds the paths of curve files below an application or user data folder and loads the two
 * default curves into a store. LoadDefaultCurves calls LoadDefaultCurve once per mode. Each call
 * reads that mode's default file into the same store, first from the application folder and then
 * from a distinct user folder, so a later file replaces an earlier one.
 */
#include "imaging/CurveStore.h"

#include "common/UserDataFolder.h"
#include "imaging/CurveFile.h"

#include <vector>

namespace qx {

namespace fs = std::filesystem;

fs::path CurveFolder(const fs::path& appFolder)
{
    return appFolder / "config" / "enhance";
}

fs::path DefaultEnhanceCurveFile(const fs::path& appFolder)
{
    return CurveFolder(appFolder) / "default.ehc";
}

fs::path DefaultAlphaCurveFile(const fs::path& appFolder)
{
    return CurveFolder(appFolder) / "default.amc";
}

fs::path DefaultCurveFile(const fs::path& appFolder, TCurveEditorMode mode)
{
    return mode == TCurveEditorMode::Enhance ? DefaultEnhanceCurveFile(appFolder) : DefaultAlphaCurveFile(appFolder);
}

fs::path UserCurveFolder(const fs::path& appFolder)
{
    return CurveFolder(UserDataFolder(appFolder));
}

namespace {

// The application folder first, then the user's folder when it is another
// one, so the user's own defaults win.
std::vector<fs::path> DefaultCurveFolders(const fs::path& appFolder, const EnvironmentLookup& environment)
{
    std::vector<fs::path> folders{appFolder};
    // A user folder equal to the application folder is skipped so that the same file is not read
    // twice.
    if (auto user = FindUserDataFolder(appFolder, environment); user && *user != appFolder)
        folders.push_back(*user);
    return folders;
}

} // namespace

void CurveStore::LoadDefaultCurves(const fs::path& appFolder, const EnvironmentLookup& environment)
{
    LoadDefaultCurve(TCurveEditorMode::Enhance, appFolder, environment);
    LoadDefaultCurve(TCurveEditorMode::Alpha, appFolder, environment);
}

bool CurveStore::LoadDefaultCurve(TCurveEditorMode mode, const fs::path& appFolder,
                                  const EnvironmentLookup& environment)
{
    bool found = false;
    for (const fs::path& folder : DefaultCurveFolders(appFolder, environment))
        found = ReadCurveFile(DefaultCurveFile(folder, mode), Points(mode)) || found;
    return found;
}

TCurvePoints& CurveStore::Points(TCurveEditorMode mode)
{
    return mode == TCurveEditorMode::Enhance ? EnhancePoints : AlphaPoints;
}

const TCurvePoints& CurveStore::Points(TCurveEditorMode mode) const
{
    return mode == TCurveEditorMode::Enhance ? EnhancePoints : AlphaPoints;
}

void CurveStore::CopyInto(TCurvePoints& enhanceCurve, TCurvePoints& alphaCurve) const
{
    enhanceCurve = EnhancePoints;
    alphaCurve = AlphaPoints;
}

} // namespace qx
