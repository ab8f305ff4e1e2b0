#pragma once

#include "imaging/JpegWriter.h"
#include "imaging/PictureRows.h"
#include "imaging/TBitmap32.h"
#include "project/TqxProject07.h"

#include <filesystem>
#include <optional>

namespace qx {

enum class TPictureFormat { Bmp, Png, Jpeg, Tiff };

// ".bmp", ".png", ".jpg", ".tif": the first extension that names the
// format, what a name of that type is given.
const char* PictureExtension(TPictureFormat format);

// The format the file's extension names (".bmp", ".png", ".jpg", ".jpeg",
// ".tif" or ".tiff", in any case); nothing for another extension.
std::optional<TPictureFormat> KnownPictureFormat(const std::filesystem::path& file);

// The format the file's extension names, as KnownPictureFormat. Another
// extension throws QuiltixError naming the file and the extensions
// understood.
TPictureFormat PictureFormatOf(const std::filesystem::path& file);

// Writes the mosaic bitmap (as the window holds it, edits included) to the
// file as a 32-bit BMP, a PNG, a JPEG of the given quality (1..100, used
// by JPEG only) or a TIFF, chosen by the file's extension, carrying `ppi`
// as its print resolution (0 leaves it unstated). Rows are streamed to the
// file, which is replaced atomically. Throws QuiltixError naming the file.
void ExportMosaic(const TBitmap32& mosaic, const std::filesystem::path& file, int quality = kDefaultJpegQuality,
                  int ppi = 0);
// The same for a mosaic handed out row by row (one held as pages).
void ExportMosaic(TPictureRows& mosaic, const std::filesystem::path& file, int quality = kDefaultJpegQuality,
                  int ppi = 0);

// The same for the finished mosaic of a project folder: "output.bmp", or
// its page files stitched together, cut to the mosaic's size. The pages are
// read a row at a time, so the whole mosaic is never held in memory. A
// folder without a project, or a project not yet drawn, throws QuiltixError
// that says so.
void ExportProjectMosaic(const std::filesystem::path& projectFolder, const std::filesystem::path& file,
                         int quality = kDefaultJpegQuality);

// The project of a folder whose mosaic is drawn. A folder without a
// project, or a project not yet drawn, throws QuiltixError that says so.
TqxProject07 LoadFinishedProject(const std::filesystem::path& projectFolder);

} // namespace qx
