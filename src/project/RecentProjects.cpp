/*
 * Keeps the Open Recent list as folder strings. WithRecentProject puts a project's folder first
 * and drops older entries that name the same folder. ExistingRecentProjects filters a stored list
 * down to folders that still hold the project file. FolderEntry is the one normalisation used to
 * compare entries, while older entries are kept as they were written.
 */
#include "project/RecentProjects.h"

#include "project/ProjectFileNames.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

// One project has one entry however it was reached: "dir/", "dir/.",
// "dir/project.QX8" and a relative path all name the same folder.
std::string FolderEntry(const fs::path& project)
{
    std::error_code ec;
    // For "/p/Tiles/project.QX8" the normalised path keeps its name and its extension lowers to
    // ".qx8", so the parent "/p/Tiles" becomes the entry. "dir/." normalises to "dir/", whose
    // empty filename the next step strips.
    fs::path folder = fs::absolute(project, ec).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::string extension = folder.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (fs::is_regular_file(folder, ec) || extension == ".qx8")
        folder = folder.parent_path();
    return folder.string();
}

} // namespace

std::vector<std::string> WithRecentProject(const std::vector<std::string>& list, const fs::path& project)
{
    const std::string entry = FolderEntry(project);
    std::vector<std::string> recent{entry};
    for (const std::string& older : list)
        if (recent.size() < kRecentProjectsKept && FolderEntry(older) != entry)
            recent.push_back(older);
    return recent;
}

std::vector<std::string> ExistingRecentProjects(const std::vector<std::string>& list)
{
    std::vector<std::string> existing;
    for (const std::string& entry : list) {
        std::error_code ec;
        const bool there = !entry.empty() && fs::is_regular_file(fs::path(entry) / kProjectBinaryFileName, ec);
        // Only exact string duplicates are dropped here, and the first copy keeps its place.
        if (there && std::find(existing.begin(), existing.end(), entry) == existing.end())
            existing.push_back(entry);
    }
    return existing;
}

std::string RecentProjectName(const std::string& entry)
{
    return fs::path(entry).filename().string();
}

} // namespace qx
