#pragma once

#include "project/TqxProject07.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// The report of the photos a render left out, in the project folder.
inline constexpr const char* kLeftOutPhotosFileName = "LeftOutPhotos.txt";

// Writes one line per photo the render left out (the sentence that names it
// and says why) to the project's kLeftOutPhotosFileName, replaced
// atomically, or removes that file when none was left out, so it always
// tells of the last render. Throws QuiltixError naming the file when it
// cannot be written or removed.
void WriteLeftOutPhotos(const TqxProject07& project, const std::vector<std::string>& sentences);

// How many photos the project's last render left out, as its
// kLeftOutPhotosFileName lists them: 0 without one.
int CountLeftOutPhotos(const std::filesystem::path& projectFolder);

} // namespace qx
