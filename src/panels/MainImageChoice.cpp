/*
 * Validates a chosen main image file, reads its pixel size from the header, and copies the choice
 * into a project. ChooseMainImage normalises the path and rejects anything that is not a plain
 * file, along with names a project cannot store. A decoder failure on a JPEG that lacks its end
 * marker becomes a specific cut-short message. CheckMainImageChoice and ApplyMainImageChoice both
 * treat a choice whose file is empty or missing as having no main image.
 */
#include "panels/MainImageChoice.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "project/TqxProject07.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace qx {

namespace {

bool IsExistingFile(const std::filesystem::path& file)
{
    // The error_code overload keeps a permission or I/O failure from throwing; such a path counts
    // as not a file.
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

// A JPEG start without the end marker: most often a copy or download that
// was cut short, which deserves a clearer word than "no known type".
bool StartsAsJpeg(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[2] = {};
    // A file shorter than two bytes fails the read and counts as not starting like a JPEG.
    return in.read(head, 2) && static_cast<unsigned char>(head[0]) == 0xFF &&
           static_cast<unsigned char>(head[1]) == 0xD8;
}

bool EndsAsJpeg(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char tail[2] = {};
    // Seeking two bytes before the end fails on a file shorter than two bytes, so the check is
    // then false.
    return in.seekg(-2, std::ios::end) && in.read(tail, 2) && static_cast<unsigned char>(tail[0]) == 0xFF &&
           static_cast<unsigned char>(tail[1]) == 0xD9;
}

// A folder or a pipe is named for what it is, and a name a project file
// cannot store (a line break in it) is refused before anything is made.
void CheckMainImageFile(const std::filesystem::path& given, const std::filesystem::path& path)
{
    std::error_code ec;
    // With an error_code, a missing or unreachable path yields a status that exists() reports as
    // false, instead of throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        throw QuiltixError("The main image " + QuotedPath(given) + " does not exist.");
    if (std::filesystem::is_directory(status))
        throw QuiltixError("The main image " + QuotedPath(given) + " is a folder; name a picture file in it.");
    if (!std::filesystem::is_regular_file(status))
        throw QuiltixError("The main image " + QuotedPath(given) + " is not a plain file (it is a device or a pipe); "
                           "name a picture file.");
    if (path.string().find_first_of("\r\n") != std::string::npos)
        throw QuiltixError("The main image " + QuotedPath(given) + " has a line break in its name, which a project "
                           "cannot store; rename the file to use it.");
}

} // namespace

TMainImageChoice ChooseMainImage(const std::filesystem::path& file, bool monochrome)
{
    const std::filesystem::path path = std::filesystem::absolute(file).lexically_normal();
    // The checks run on the absolute, normalised path, while every message quotes the path as the
    // caller gave it.
    CheckMainImageFile(file, path);
    const std::string cutShort =
        "The main image " + QuotedPath(file) + " is not a complete JPEG picture (it lacks its end marker).";
    std::optional<TImageSize> size;
    // A decoder error on a file that starts like a JPEG but lacks its end marker is replaced with
    // the cut-short message. Any other decoder error is rethrown unchanged.
    try {
        size = ReadImageFileSize(path);
    } catch (const QuiltixError&) {
        if (StartsAsJpeg(path) && !EndsAsJpeg(path))
            throw QuiltixError(cutShort);
        throw;
    }
    // No size means no known format matched. A file with a JPEG start gets the cut-short message
    // here even if its end marker is present.
    if (!size && StartsAsJpeg(path))
        throw QuiltixError(cutShort);
    if (!size)
        throw QuiltixError("The main image " + QuotedPath(file) + " is not a " + kKnownPictureFormats + " picture.");
    return {path, monochrome, size->Width, size->Height};
}

void CheckMainImageChoice(const TMainImageChoice& choice)
{
    // Only an existing file whose recorded size is zero is refused. An empty or vanished path
    // passes, and the update then runs without a main image.
    if (IsExistingFile(choice.File) && (choice.Width < 1 || choice.Height < 1)) {
        throw QuiltixError("The main image " + QuotedPath(choice.File) + " could not be read as a picture.");
    }
}

void ApplyMainImageChoice(const TMainImageChoice& choice, TqxProject07& project)
{
    if (!IsExistingFile(choice.File)) {
        return;
    }
    // Both filename fields receive the same absolute path string.
    project.OrgMainimageFilename = choice.File.string();
    project.MainimageFilename = project.OrgMainimageFilename;
    project.MainImageLoaded = true;
    project.MonoMainImage = choice.Monochrome;
}

} // namespace qx
