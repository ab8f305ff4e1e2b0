#pragma once

#include "panels/MainImageChoice.h"

#include <string>

namespace qx::cli {

// ChooseMainImage for --main; the render decodes the picture itself.
// Throws QuiltixError for an empty name too.
TMainImageChoice LoadMainImage(const std::string& file, bool monochrome);

} // namespace qx::cli
