/*
 * Sorts a dropped path into project, picture or other and words the refusal for the last.
 */
#include "workspace/DroppedFile.h"

#include "common/FileIO.h"
#include "imaging/ImageFunctions.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

TDroppedKind DroppedFileKind(const fs::path& path)
{
    std::error_code ec;
    // The error_code overloads turn a missing or unreadable path into false instead of an
    // exception, so the checks fall through.
    if (fs::is_directory(path, ec))
        return TDroppedKind::Project;
    std::string extension = path.extension().string();
    // Lowercasing the extension makes "project.QX8" match; such a name counts as a project without
    // being opened.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".qx8")
        return TDroppedKind::Project;
    if (fs::is_regular_file(path, ec) && DetectImageType(path) != TImageType::Other)
        return TDroppedKind::Picture;
    return TDroppedKind::Other;
}

std::string DroppedFileRefusal(const fs::path& path)
{
    return "The file " + QuotedPath(path) + " is neither a Quiltix project nor a " + kKnownPictureFormats +
           " picture. Drop a project folder or its project.QX8 to open it, or a picture to start a new mosaic "
           "from it.";
}

} // namespace qx
