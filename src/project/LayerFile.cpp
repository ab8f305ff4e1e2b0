/*
 * Saves and restores all seven layers' cells in the project folder's layer file. Saving sizes
 * every block first, then streams the header and the cells in runs through an AtomicFileWriter
 * that is committed last. Loading checks the header against the file's length, rebuilds the
 * pattern, enlarged main image and cell rectangles, and checks each block's count and each stored
 * cell against that layout. Only then does it move the stored cells into the project.
 */
#include "project/LayerFile.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "layout/CellFeature.h"
#include "layout/LayerBuilder.h"
#include "layout/MosaicCellCodec.h"
#include "project/ProjectLayout.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLayerCount = 7;
// Seven int32 sizes give the 28-byte header that the short-file message names.
constexpr std::size_t kHeaderBytes = kLayerCount * 4;
// Cells go to the file in runs of this many, so a large layout never needs a
// second copy of itself in memory.
constexpr std::size_t kCellsPerWrite = 4096;

using TBlockSizes = std::array<std::int64_t, kLayerCount>;

// Every message starts with this prefix, so any error names the file it concerns.
std::string LayerFileIs(const fs::path& file)
{
    return "The layer file " + QuotedPath(file);
}

std::string RectText(const TRect& r)
{
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
           std::to_string(r.Bottom) + ")";
}

std::int32_t BlockSize(const TQXLayer& layer, const fs::path& file, std::size_t k)
{
    // The cell count is checked before the int multiplication below, so an oversized layer throws
    // instead of producing a wrapped size.
    if (layer.CellCount() > kMaxLayerCells)
        throw QuiltixError(LayerFileIs(file) + " cannot be written: layer " + std::to_string(k + 1) + " holds " +
                           std::to_string(layer.CellCount()) + " cells, more than the " +
                           std::to_string(kMaxLayerCells) + " a block can hold.");
    // For example, 1000 cells give a block of 576000 bytes.
    return static_cast<std::int32_t>(layer.CellCount() * static_cast<int>(kMosaicCellBytes));
}

void WriteCells(AtomicFileWriter& out, const TQXLayer& layer)
{
    // For example, 10000 cells are written as runs 0–4095, 4096–8191 and 8192–9999. An empty layer
    // writes nothing.
    for (std::size_t first = 0; first < layer.Cells.size(); first += kCellsPerWrite) {
        ByteWriter run;
        const std::size_t end = std::min(layer.Cells.size(), first + kCellsPerWrite);
        for (std::size_t i = first; i < end; ++i)
            WriteMosaicCell(run, layer.Cells[i]);
        out.Write(run.Data());
    }
}

// The block sizes of the header, each checked to be a whole number of cells
// and all together to fill the file exactly.
TBlockSizes ReadBlockSizes(const std::vector<std::uint8_t>& bytes, const fs::path& file)
{
    if (bytes.size() < kHeaderBytes)
        throw QuiltixError(LayerFileIs(file) + " is " + std::to_string(bytes.size()) +
                           " bytes long, too short for its 28-byte header.");
    ByteReader reader(bytes);
    TBlockSizes sizes{};
    // The total starts at the header and is kept in int64, so seven int32 sizes cannot overflow
    // it.
    std::int64_t total = kHeaderBytes;
    for (std::size_t k = 0; k < kLayerCount; ++k) {
        sizes[k] = reader.I32();
        // A negative size or a partial cell is rejected. For example, 1152 is two cells, but 1000
        // fails.
        if (sizes[k] < 0 || sizes[k] % static_cast<std::int64_t>(kMosaicCellBytes) != 0)
            throw QuiltixError(LayerFileIs(file) + " gives layer " + std::to_string(k + 1) + " a block of " +
                               std::to_string(sizes[k]) + " bytes, which is not a whole number of 576-byte cells.");
        total += sizes[k];
    }
    // The length must match exactly, so both truncated files and trailing bytes are rejected. For
    // example, blocks of 576 and 1152 require 28 + 1728 = 1756 bytes.
    if (total != static_cast<std::int64_t>(bytes.size()))
        throw QuiltixError(LayerFileIs(file) + " is " + std::to_string(bytes.size()) +
                           " bytes long, but its block sizes announce " + std::to_string(total) + ".");
    return sizes;
}

void CheckAgainstLayout(const TBlockSizes& sizes, const TqxProject07& project, const fs::path& file)
{
    for (std::size_t k = 0; k < kLayerCount; ++k) {
        const std::int64_t stored = sizes[k] / static_cast<std::int64_t>(kMosaicCellBytes);
        const int built = project.Layers[k].CellCount();
        if (stored != built)
            throw QuiltixError(LayerFileIs(file) + " does not match the project: layer " + std::to_string(k + 1) +
                               " holds " + std::to_string(stored) + " cells in the file but " +
                               std::to_string(built) + " in the layout.");
    }
}

// Returns the first fault found, as a sentence fragment, or an empty string. The checks run in
// order: rectangle, photo range, photo flag, then turn. PhotoIndex -1 is allowed and means no
// photo. With photoCount 0 only -1 passes. Turns of 30 pass, while 20 and 360 fail.
std::string CellFault(const TMosaicCell& stored, const TMosaicCell& built, int photoCount)
{
    if (stored.CellRect != built.CellRect)
        return "has the rectangle " + RectText(stored.CellRect) + " where the layout has " +
               RectText(built.CellRect);
    if (stored.PhotoIndex < -1 || stored.PhotoIndex >= photoCount)
        return "shows photo " + std::to_string(stored.PhotoIndex) + ", but the project has photos 0 to " +
               std::to_string(photoCount - 1);
    if (stored.HasPhoto && stored.PhotoIndex < 0)
        return "is marked as showing a photo but names none";
    if (stored.RotationAngle < 0 || stored.RotationAngle >= 360 || stored.RotationAngle % 15 != 0)
        return "is turned by " + std::to_string(stored.RotationAngle) +
               " degrees, which is not a multiple of 15 from 0 to 345";
    return {};
}

// The stored cells, each checked against the cell the layout rebuilt in its
// place: drawing trusts their rectangles, photo numbers and turns.
std::array<std::vector<TMosaicCell>, kLayerCount> ReadCheckedCells(const std::vector<std::uint8_t>& bytes,
                                                                   const TqxProject07& project, int photoCount,
                                                                   const fs::path& file)
{
    std::array<std::vector<TMosaicCell>, kLayerCount> cells;
    ByteReader reader(bytes);
    // The cell counts already match the layout, so reading in order pairs the file's cell i with
    // built cell i and never reads past the end.
    reader.Seek(kHeaderBytes);
    for (std::size_t k = 0; k < kLayerCount; ++k) {
        const std::vector<TMosaicCell>& built = project.Layers[k].Cells;
        cells[k].reserve(built.size());
        for (std::size_t i = 0; i < built.size(); ++i) {
            cells[k].push_back(ReadMosaicCell(reader));
            const std::string fault = CellFault(cells[k].back(), built[i], photoCount);
            // The cells are gathered in a local array, so throwing here leaves the project's
            // rebuilt cells in place.
            if (!fault.empty())
                throw QuiltixError(LayerFileIs(file) + " does not match the project: cell " + std::to_string(i + 1) +
                                   " of layer " + std::to_string(k + 1) + " " + fault + ".");
        }
    }
    return cells;
}

bool AnyBuiltCells(const TqxProject07& project)
{
    // Layers are numbered from 1 here, hence the k - 1 index.
    for (int k = 1; k <= TQXPattern::MaxLayers; ++k)
        if (project.Layers[static_cast<std::size_t>(k - 1)].CellCount() > 0)
            return true;
    return false;
}

} // namespace

void SaveLayerFile(const TqxProject07& project)
{
    // At stage 0 nothing is written and no error is raised.
    if (project.ProjectStage == 0)
        return;
    if (project.Projectpath.empty())
        throw QuiltixError("The project has no project folder, so its layer file cannot be saved.");
    const fs::path file = fs::path(project.Projectpath) / kLayerFileName;
    ByteWriter header;
    // Every block size is computed before the writer is opened, so an oversized layer throws
    // before the file is touched.
    for (std::size_t k = 0; k < kLayerCount; ++k)
        header.I32(BlockSize(project.Layers[k], file, k));
    AtomicFileWriter out(file);
    out.Write(header.Data());
    for (const TQXLayer& layer : project.Layers)
        WriteCells(out, layer);
    // Commit comes only after every run has been written. A throw in WriteCells therefore never
    // reaches it.
    out.Commit();
}

bool LoadLayerFile(TqxProject07& project, TBitmap32& mainImage, const MaskLibrary& masks, int photoCount)
{
    if (project.ProjectStage == 0 || project.Projectpath.empty())
        return false;
    const fs::path file = fs::path(project.Projectpath) / kLayerFileName;
    std::error_code ec;
    // The error_code overload makes a path whose status cannot be read count as absent instead of
    // throwing.
    if (!fs::is_regular_file(file, ec))
        return false;
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    // The header is checked before the project or main image is changed.
    const TBlockSizes sizes = ReadBlockSizes(bytes, file);

    project.CurrentPattern = ProjectPattern(project, masks);
    EnlargeMainImage(project, mainImage);
    // The stored cells carry their features, so the layout gives only the
    // rectangles they are checked against; nothing is measured again.
    LayOutLayers(project);
    // Counts are compared before any cell is read, which ReadCheckedCells relies on.
    CheckAgainstLayout(sizes, project, file);

    auto cells = ReadCheckedCells(bytes, project, photoCount, file);
    // The stored cells replace the rebuilt ones only after every one of them has passed.
    for (std::size_t k = 0; k < kLayerCount; ++k)
        project.Layers[k].Cells = std::move(cells[k]);
    // Measuring leaves the main image opaque and set up for blending, and
    // drawing the loaded cells expects it so.
    if (AnyBuiltCells(project))
        PrepareForMeasuring(mainImage);
    return true;
}

} // namespace qx
