/*
 * Refuses an empty --main name with a message naming the known picture formats, then leaves the
 * choice to ChooseMainImage.
 */
#include "cli/MainImageLoad.h"

#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"

namespace qx::cli {

TMainImageChoice LoadMainImage(const std::string& file, bool monochrome)
{
    if (file.empty())
        throw QuiltixError("No main image was given; name a " + std::string(kKnownPictureFormats) +
                           " picture with --main.");
    return ChooseMainImage(file, monochrome);
}

} // namespace qx::cli
