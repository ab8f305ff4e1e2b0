#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// "Add Folder" of the user's photo list: appends folder + "/" + name for
// every file that is a picture the decoders know by its content (JPEG, BMP,
// PNG, WebP, TIFF, HEIF, whatever its extension), in name order; with
// `recursive`, each sub-folder is scanned at the point of the listing where
// it is met (depth first). Returns how many other files were left out. A
// folder that cannot be listed adds nothing.
int AppendPhotoFolder(const std::filesystem::path& folder, bool recursive, std::vector<std::string>& photos);

// "3 files of the folder \"...\" are not JPEG, ... pictures and were left
// out."; empty for none.
std::string LeftOutOfFolderNote(const std::filesystem::path& folder, int leftOut);

} // namespace qx
