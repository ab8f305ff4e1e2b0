#pragma once

#include "common/Environment.h"

#include <filesystem>
#include <optional>

namespace qx {

// Whether appFolder is an installed copy's data folder (…/share/quiltix),
// which the program only reads.
bool IsInstalledAppFolder(const std::filesystem::path& appFolder);

// The folder that receives what the user makes (photo libraries, curve
// files). An installed app folder is never written: the user's folder is
// then $XDG_DATA_HOME/quiltix (an absolute XDG_DATA_HOME), else
// $HOME/.local/share/quiltix; nullopt when neither is set. Any other app
// folder (the build tree's bin/, a folder given with --app-folder) holds the
// user's things itself.
std::optional<std::filesystem::path> FindUserDataFolder(const std::filesystem::path& appFolder,
                                                        const EnvironmentLookup& environment);

// FindUserDataFolder with the process environment. Throws QuiltixError when
// the folder cannot be found.
std::filesystem::path UserDataFolder(const std::filesystem::path& appFolder);

} // namespace qx
