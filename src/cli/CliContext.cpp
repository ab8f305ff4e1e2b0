#include "cli/CliContext.h"

#include "common/AppFolder.h"
#include "layout/MaskLibrary.h"

namespace qx::cli {

std::filesystem::path CliContext::AppFolder() const
{
    if (!AppFolderOption.empty())
        return std::filesystem::path(AppFolderOption);
    return FindAppFolder(ExecutablePath());
}

std::filesystem::path CliContext::AppFolderWithMasks() const
{
    const std::filesystem::path folder = AppFolder();
    MaskLibrary::Require(folder);
    return folder;
}

} // namespace qx::cli
