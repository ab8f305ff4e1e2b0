#pragma once

#include <string>
#include <vector>

namespace qx::ui {

// The recent projects' folders as the user's settings keep them
// (~/.config/quiltix/quiltix.conf, or under $XDG_CONFIG_HOME), newest first.
std::vector<std::string> LoadRecentProjects();
void SaveRecentProjects(const std::vector<std::string>& folders);

} // namespace qx::ui
