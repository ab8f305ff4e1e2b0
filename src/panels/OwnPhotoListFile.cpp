/*
 * Reads the list with ReadImageListFile, then drops empty lines and keeps the rest in file order.
 */
#include "panels/OwnPhotoListFile.h"

#include "project/ImageListFile.h"

#include <algorithm>

namespace qx {

std::vector<std::string> ReadOwnPhotoList(const std::filesystem::path& file)
{
    std::vector<std::string> photos = ReadImageListFile(file);
    std::erase_if(photos, [](const std::string& line) { return line.empty(); });
    return photos;
}

} // namespace qx
