#include "render/MosaicExport.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "imaging/PngWriter.h"
#include "project/ProjectFileNames.h"
#include "project/ProjectFiles.h"
#include "render/MosaicPageRows.h"
#include "render/PageGrid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

struct TFormatRow {
    const char* Extension;
    TPictureFormat Format;
};

constexpr std::array<TFormatRow, 4> kFormats = {{
    {".bmp", TPictureFormat::Bmp},
    {".png", TPictureFormat::Png},
    {".jpg", TPictureFormat::Jpeg},
    {".jpeg", TPictureFormat::Jpeg},
}};

// Checked for every format and before anything is read, so a mistyped
// value is caught at once rather than ignored or found after a long read.
void CheckQuality(const fs::path& file, int quality)
{
    if (quality < 1 || quality > 100)
        throw QuiltixError("The picture " + QuotedPath(file) + " cannot be written with the quality " +
                           std::to_string(quality) + ": it must lie between 1 and 100.");
}

void WritePicture(TPictureRows& rows, const fs::path& file, int quality)
{
    switch (PictureFormatOf(file)) {
    case TPictureFormat::Bmp:
        SaveBmp32(file, rows);
        break;
    case TPictureFormat::Png:
        SavePng(file, rows);
        break;
    case TPictureFormat::Jpeg:
        SaveJpeg(file, rows, quality);
        break;
    }
}

} // namespace

std::optional<TPictureFormat> KnownPictureFormat(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const TFormatRow& row : kFormats)
        if (extension == row.Extension)
            return row.Format;
    return std::nullopt;
}

TPictureFormat PictureFormatOf(const fs::path& file)
{
    if (const auto format = KnownPictureFormat(file))
        return *format;
    throw QuiltixError("The picture " + QuotedPath(file) +
                       " cannot be written: its name must end in .bmp, .png, .jpg or .jpeg to choose the format.");
}

void ExportMosaic(const TBitmap32& mosaic, const fs::path& file, int quality)
{
    CheckQuality(file, quality);
    TBitmapRows rows(mosaic);
    WritePicture(rows, file, quality);
}

void ExportProjectMosaic(const fs::path& projectFolder, const fs::path& file, int quality)
{
    CheckQuality(file, quality);
    const fs::path projectFile = projectFolder / kProjectBinaryFileName;
    TqxProject07 project;
    std::vector<std::string> cellImages;
    if (!LoadProjectFiles(project, projectFile, cellImages))
        throw QuiltixError("The folder " + QuotedPath(projectFolder) + " holds no project (no " +
                           kProjectBinaryFileName + " in it).");
    if (project.ProjectStage < 2)
        throw QuiltixError("The project in " + QuotedPath(projectFolder) +
                           " has no finished mosaic yet: render it first.");
    TMosaicPageRows rows(projectFolder, PageGridOf(project), project.MosaicWidth, project.MosaicHeight);
    WritePicture(rows, file, quality);
}

} // namespace qx
