/*
 * Decides where the user's own photo libraries and curve files go. An app folder ending in
 * share/quiltix is only read, so the user's folder then comes from XDG_DATA_HOME or HOME. Any
 * other app folder is used as it stands. UserDataFolder runs the search with the process
 * environment and turns a failed search into a QuiltixError.
 */
#include "common/UserDataFolder.h"

#include "common/QuiltixError.h"

namespace qx {

namespace fs = std::filesystem;

bool IsInstalledAppFolder(const fs::path& appFolder)
{
    fs::path folder = appFolder.lexically_normal();
    // Normalising first and then dropping an empty last part lets "/usr/share/quiltix/" match the
    // same way as "/usr/share/quiltix".
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder.filename() == "quiltix" && folder.parent_path().filename() == "share";
}

std::optional<fs::path> FindUserDataFolder(const fs::path& appFolder, const EnvironmentLookup& environment)
{
    if (!IsInstalledAppFolder(appFolder))
        return appFolder;
    // The base directory specification tells programs to ignore a relative path.
    if (auto dataHome = NonEmptyVariable(environment, "XDG_DATA_HOME"); dataHome && fs::path(*dataHome).is_absolute())
        return fs::path(*dataHome) / "quiltix";
    if (auto home = NonEmptyVariable(environment, "HOME"))
        return fs::path(*home) / ".local" / "share" / "quiltix";
    return std::nullopt;
}

fs::path UserDataFolder(const fs::path& appFolder)
{
    if (auto folder = FindUserDataFolder(appFolder, ProcessEnvironment))
        return *folder;
    throw QuiltixError("The folder for your own photo libraries and curve files cannot be found because neither "
                       "XDG_DATA_HOME nor HOME is set.");
}

} // namespace qx
