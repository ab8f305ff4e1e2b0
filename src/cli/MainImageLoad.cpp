#include "cli/MainImageLoad.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace qx::cli {

namespace fs = std::filesystem;

namespace {

// A JPEG start without the end marker: most often a copy or download that
// was cut short, which deserves a clearer word than "no known type".
bool StartsAsJpeg(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[2] = {};
    return in.read(head, 2) && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xD8;
}

} // namespace

TMainImageChoice LoadMainImage(const std::string& file, bool monochrome)
{
    if (file.empty())
        throw QuiltixError("No main image was given; name a JPEG or BMP picture with --main.");
    const fs::path path = fs::absolute(fs::path(file)).lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw QuiltixError("The main image " + QuotedPath(file) + " does not exist.");
    const std::optional<TImageSize> size = ReadImageFileSize(path);
    if (!size && StartsAsJpeg(path))
        throw QuiltixError("The main image " + QuotedPath(file) +
                           " is not a complete JPEG picture (it lacks its end marker).");
    if (!size)
        throw QuiltixError("The main image " + QuotedPath(file) + " is neither a JPEG nor a BMP picture.");
    return {path, monochrome, size->Width, size->Height};
}

} // namespace qx::cli
