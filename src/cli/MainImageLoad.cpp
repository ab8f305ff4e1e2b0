#include "cli/MainImageLoad.h"

#include "common/QuiltixError.h"

namespace qx::cli {

TMainImageChoice LoadMainImage(const std::string& file, bool monochrome)
{
    if (file.empty())
        throw QuiltixError("No main image was given; name a JPEG or BMP picture with --main.");
    return ChooseMainImage(file, monochrome);
}

} // namespace qx::cli
