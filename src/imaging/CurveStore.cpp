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

fs::path UserCurveFolder(const fs::path& appFolder)
{
    return CurveFolder(UserDataFolder(appFolder));
}

void CurveStore::LoadDefaultCurves(const fs::path& appFolder, const EnvironmentLookup& environment)
{
    std::vector<fs::path> folders{appFolder};
    if (auto user = FindUserDataFolder(appFolder, environment); user && *user != appFolder)
        folders.push_back(*user);
    for (const fs::path& folder : folders) {
        ReadCurveFile(DefaultEnhanceCurveFile(folder), EnhancePoints);
        ReadCurveFile(DefaultAlphaCurveFile(folder), AlphaPoints);
    }
}

void CurveStore::CopyInto(TCurvePoints& enhanceCurve, TCurvePoints& alphaCurve) const
{
    enhanceCurve = EnhancePoints;
    alphaCurve = AlphaPoints;
}

} // namespace qx
