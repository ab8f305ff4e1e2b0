/*
 * Chooses a picture format from a file's extension and streams a mosaic's rows into the matching
 * writer. Every export checks the quality first. It then hands a TPictureRows source to
 * WritePicture, which dispatches on PictureFormatOf. That source is an in-memory bitmap wrapped
 * row by row, a caller's own rows, or a project's page files stitched by TMosaicPageRows.
 * Exporting a project first loads it and refuses one whose stage is below 2.
 */
#include "render/MosaicExport.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "imaging/PngWriter.h"
#include "imaging/PrintResolution.h"
#include "imaging/TiffWriter.h"
#include "project/ProjectFileNames.h"
#include "project/ProjectFiles.h"
#include "render/MosaicPageRows.h"
#include "project/PageGrid.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

struct TFormatRow {
    const char* Extension;
    TPictureFormat Format;
};

// Order matters: PictureExtension returns the first row of a format, so Jpeg gives ".jpg" and Tiff
// ".tif", while KnownPictureFormat accepts every row.
constexpr std::array<TFormatRow, 6> kFormats = {{
    {".bmp", TPictureFormat::Bmp},
    {".png", TPictureFormat::Png},
    {".jpg", TPictureFormat::Jpeg},
    {".jpeg", TPictureFormat::Jpeg},
    {".tif", TPictureFormat::Tiff},
    {".tiff", TPictureFormat::Tiff},
}};

// Checked for every format and before anything is read, so a mistyped
// value is caught at once rather than ignored or found after a long read.
void CheckQuality(const fs::path& file, int quality)
{
    if (quality < 1 || quality > 100)
        throw QuiltixError("The picture " + QuotedPath(file) + " cannot be written with the quality " +
                           std::to_string(quality) + ": it must lie between 1 and 100.");
}

void WritePicture(TPictureRows& rows, const fs::path& file, int quality, int ppi)
{
    switch (PictureFormatOf(file)) {
    case TPictureFormat::Bmp: {
        // BMP stores resolution in pixels per metre, so the ppi is converted; 0 leaves the field
        // empty.
        const std::int32_t ppm = ppi > 0 ? PixelsPerMetre(ppi) : 0;
        SaveBmp32(file, rows, {ppm, ppm});
        break;
    }
    case TPictureFormat::Png:
        SavePng(file, rows, ppi);
        break;
    case TPictureFormat::Jpeg:
        SaveJpeg(file, rows, quality, ppi);
        break;
    case TPictureFormat::Tiff:
        SaveTiff(file, rows, ppi);
        break;
    }
}

} // namespace

const char* PictureExtension(TPictureFormat format)
{
    for (const TFormatRow& row : kFormats)
        if (row.Format == format)
            return row.Extension;
    // Reached only for a value not in the table; it falls back to ".bmp".
    return kFormats.front().Extension;
}

std::optional<TPictureFormat> KnownPictureFormat(const fs::path& file)
{
    std::string extension = file.extension().string();
    // Lower-cased so "Photo.JPG" matches ".jpg"; the cast through unsigned char keeps tolower
    // defined for bytes above 127. A name without an extension gives an empty string and no
    // format.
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
                       " cannot be written: its name must end in .bmp, .png, .jpg, .jpeg, .tif or .tiff to choose "
                       "the format.");
}

void ExportMosaic(const TBitmap32& mosaic, const fs::path& file, int quality, int ppi)
{
    CheckQuality(file, quality);
    TBitmapRows rows(mosaic);
    WritePicture(rows, file, quality, ppi);
}

void ExportMosaic(TPictureRows& mosaic, const fs::path& file, int quality, int ppi)
{
    CheckQuality(file, quality);
    WritePicture(mosaic, file, quality, ppi);
}

void ExportProjectMosaic(const fs::path& projectFolder, const fs::path& file, int quality)
{
    CheckQuality(file, quality);
    const TqxProject07 project = LoadFinishedProject(projectFolder);
    // The mosaic's own width and height, not the grid's, cut off the parts of the last page column
    // and page row that lie beyond the mosaic.
    TMosaicPageRows rows(projectFolder, PageGridOf(project), project.MosaicWidth, project.MosaicHeight);
    WritePicture(rows, file, quality, project.PPI);
}

TqxProject07 LoadFinishedProject(const fs::path& projectFolder)
{
    const fs::path projectFile = projectFolder / kProjectBinaryFileName;
    TqxProject07 project;
    std::vector<std::string> cellImages;
    if (!LoadProjectFiles(project, projectFile, cellImages))
        throw QuiltixError("The folder " + QuotedPath(projectFolder) + " holds no project (no " +
                           kProjectBinaryFileName + " in it).");
    // Stage 2 is set only once the pages, cells and photo index are saved, so a lower stage has no
    // complete mosaic on disk.
    if (project.ProjectStage < 2)
        throw QuiltixError("The project in " + QuotedPath(projectFolder) +
                           " has no finished mosaic yet: render it first.");
    return project;
}

} // namespace qx
