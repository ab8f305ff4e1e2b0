#include "panels/MainImageChoice.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "project/TqxProject07.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace qx {

namespace {

bool IsExistingFile(const std::filesystem::path& file)
{
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// A JPEG start without the end marker: most often a copy or download that
// was cut short, which deserves a clearer word than "no known type".
bool StartsAsJpeg(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[2] = {};
    return in.read(head, 2) && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xD8;
}

} // namespace

TMainImageChoice ChooseMainImage(const std::filesystem::path& file, bool monochrome)
{
    const std::filesystem::path path = std::filesystem::absolute(file).lexically_normal();
    if (!IsExistingFile(path))
        throw QuiltixError("The main image " + QuotedPath(file) + " does not exist.");
    const std::optional<TImageSize> size = ReadImageFileSize(path);
    if (!size && StartsAsJpeg(path))
        throw QuiltixError("The main image " + QuotedPath(file) +
                           " is not a complete JPEG picture (it lacks its end marker).");
    if (!size)
        throw QuiltixError("The main image " + QuotedPath(file) + " is not a " + kKnownPictureFormats + " picture.");
    return {path, monochrome, size->Width, size->Height};
}

void CheckMainImageChoice(const TMainImageChoice& choice)
{
    if (IsExistingFile(choice.File) && (choice.Width < 1 || choice.Height < 1)) {
        throw QuiltixError("The main image " + QuotedPath(choice.File) + " could not be read as a picture.");
    }
}

void ApplyMainImageChoice(const TMainImageChoice& choice, TqxProject07& project)
{
    if (!IsExistingFile(choice.File)) {
        return;
    }
    project.OrgMainimageFilename = choice.File.string();
    project.MainimageFilename = project.OrgMainimageFilename;
    project.MainImageLoaded = true;
    project.MonoMainImage = choice.Monochrome;
}

} // namespace qx
