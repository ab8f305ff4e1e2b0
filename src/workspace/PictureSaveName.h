#pragma once

#include "render/MosaicExport.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qx {

// What Save Picture As makes of the name typed and the type chosen in the
// dialog: the type chosen wins, its extension added to a name that has none
// of the picture extensions. A name whose extension names another picture
// type is a question for the user: that type under the name as typed, or
// the chosen type with its extension added.
struct TPictureSavePlan {
    std::filesystem::path File; // the chosen type's file
    TPictureFormat Format = TPictureFormat::Bmp;
    // The name as typed and its type, when that type is not the one chosen.
    std::optional<std::filesystem::path> TypedFile;
    std::optional<TPictureFormat> TypedFormat;
};

TPictureSavePlan PlanPictureSave(const std::filesystem::path& typed, TPictureFormat chosen);

// "BMP", "PNG", "JPEG", "TIFF".
const char* PictureTypeName(TPictureFormat format);

// The Yes/No question of a plan with a typed type: Yes keeps the name as
// typed, No writes the chosen type under its own extension.
std::string PictureTypeQuestion(const TPictureSavePlan& plan);

// "Saved the mosaic (6600 x 4125 pixels) as the TIFF picture "/p/poster.tif"."
std::string PictureSavedText(const std::filesystem::path& file, TPictureFormat format, int width, int height);

} // namespace qx
