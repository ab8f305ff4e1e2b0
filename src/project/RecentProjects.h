#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// The projects the Open Recent menu offers, newest first, each by its
// project folder.
inline constexpr std::size_t kRecentProjectsKept = 10;

// The list with the project (its folder or its project file) first, as its
// folder: an earlier entry of the same project goes, and only the newest
// kRecentProjectsKept stay.
std::vector<std::string> WithRecentProject(const std::vector<std::string>& list,
                                           const std::filesystem::path& project);

// The entries whose project is still there (a folder holding its project
// file), in order: moved or deleted projects are not offered.
std::vector<std::string> ExistingRecentProjects(const std::vector<std::string>& list);

// The project folder's name, as a menu names the project.
std::string RecentProjectName(const std::string& entry);

} // namespace qx
