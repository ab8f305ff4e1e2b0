/*
 * Builds a session, loading its masks, default curves and photo libraries from the application
 * folder.
 */
#include "session/Session.h"

namespace qx {

Session::Session(std::filesystem::path appFolder) : Session(std::move(appFolder), TRandom::ClockSeed()) {}

// Masks may read the member AppFolder because that member is declared first, and so is set first.
Session::Session(std::filesystem::path appFolder, std::uint64_t seed)
    : AppFolder(std::move(appFolder)), Masks(MaskLibrary::Open(AppFolder)), Random(seed)
{
    Curves.LoadDefaultCurves(AppFolder);
    InitPhotoLibs(PhotoLibs, AppFolder);
}

} // namespace qx
