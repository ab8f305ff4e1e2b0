/*
 * Turns the typed name and chosen type of Save Picture As into a plan, the Yes/No question a plan
 * with a conflicting picture extension needs, and the message shown after saving. PlanPictureSave
 * fills TypedFile and TypedFormat only when the name's extension is another picture type.
 * PictureTypeQuestion returns an empty text unless both are set.
 */
#include "workspace/PictureSaveName.h"

#include "common/FileIO.h"

namespace qx {

namespace fs = std::filesystem;

const char* PictureTypeName(TPictureFormat format)
{
    switch (format) {
    case TPictureFormat::Png:
        return "PNG";
    case TPictureFormat::Jpeg:
        return "JPEG";
    case TPictureFormat::Tiff:
        return "TIFF";
    case TPictureFormat::Bmp:
        // Bmp, and any value outside the listed enumerators, falls through to "BMP".
        break;
    }
    return "BMP";
}

TPictureSavePlan PlanPictureSave(const fs::path& typed, TPictureFormat chosen)
{
    TPictureSavePlan plan;
    plan.Format = chosen;
    const std::optional<TPictureFormat> named = KnownPictureFormat(typed);
    // An empty optional never equals `chosen`, so a name without a picture extension always gets
    // the chosen type's extension added.
    if (named == chosen) {
        plan.File = typed;
        return plan;
    }
    // "poster.v2" gets ".bmp" too: only a picture extension counts as one.
    plan.File = fs::path(typed.string() + PictureExtension(chosen));
    if (named) {
        plan.TypedFile = typed;
        plan.TypedFormat = named;
    }
    return plan;
}

std::string PictureTypeQuestion(const TPictureSavePlan& plan)
{
    if (!plan.TypedFile || !plan.TypedFormat)
        return {};
    const std::string typed = plan.TypedFile->filename().string();
    return "The name \"" + typed + "\" is that of a " + PictureTypeName(*plan.TypedFormat) + " picture, but " +
           PictureTypeName(plan.Format) + " pictures were chosen. Save a " + PictureTypeName(*plan.TypedFormat) +
           " picture as \"" + typed + "\"? No saves a " + PictureTypeName(plan.Format) + " picture as \"" +
           plan.File.filename().string() + "\".";
}

std::string PictureSavedText(const fs::path& file, TPictureFormat format, int width, int height)
{
    return "Saved the mosaic (" + std::to_string(width) + " x " + std::to_string(height) + " pixels) as the " +
           PictureTypeName(format) + " picture " + QuotedPath(file) + ".";
}

} // namespace qx
