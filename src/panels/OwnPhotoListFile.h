#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// The user's own photo list as "Save FileList" writes it (the format of
// "imglist.lst", one path per line). Reading leaves out empty lines: a
// blank line names no photo, and counting it would promise a photo the
// mosaic never gets. Throws QuiltixError naming the file when it cannot be
// read.
std::vector<std::string> ReadOwnPhotoList(const std::filesystem::path& file);

} // namespace qx
