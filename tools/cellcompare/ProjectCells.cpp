/*
 * Measures how a rendered project placed its photos in the mosaic cells. MeasureProjectCells loads
 * the project files to get the photo list and the repeat radius. StoredCells then reads every
 * stored cell from the layer file: first seven 32-bit block sizes, then each block's cells in
 * turn. The cells are tallied for the filled count, the mean stored match difference and how often
 * each listed photo is used. RepeatsWithinRadius then counts the pairs of nearby cells that show
 * the same photo.
 */
#include "ProjectCells.h"

#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "layout/MosaicCellCodec.h"
#include "matching/CellNeighbourhoods.h"
#include "project/LayerFile.h"
#include "project/ProjectFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qx::cellcompare {

namespace {

// The cells of every layer, in layer order, as project.LYS stores them:
// seven block sizes, then each layer's cells.
std::vector<TMosaicCell> StoredCells(const std::filesystem::path& file)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    ByteReader in(bytes);
    std::vector<std::int32_t> blocks;
    for (int layer = 0; layer < 7; ++layer)
        blocks.push_back(in.I32());
    std::vector<TMosaicCell> cells;
    for (int layer = 0; layer < 7; ++layer) {
        // The block's byte size is divided by the size of one cell, rounding down, so a block
        // holds this many whole cells.
        const auto count = static_cast<std::size_t>(blocks[static_cast<std::size_t>(layer)]) / kMosaicCellBytes;
        for (std::size_t i = 0; i < count; ++i) {
            // The remaining length is checked before each cell is read, so a truncated file raises
            // the error that names it.
            if (in.Remaining() < kMosaicCellBytes)
                throw QuiltixError("The cell file " + QuotedPath(file) + " is shorter than its block sizes say.");
            cells.push_back(ReadMosaicCell(in));
        }
    }
    return cells;
}

// Counts pairs of filled cells that share a PhotoIndex among the neighbours TCellNeighbourhoods
// reports for the radius.
int RepeatsWithinRadius(const std::vector<TMosaicCell>& cells, int radius)
{
    std::vector<TRect> rects;
    for (const TMosaicCell& cell : cells)
        rects.push_back(cell.CellRect);
    // rects is built in the same order as cells, so an index d that ForEachNear passes also
    // indexes cells.
    const TCellNeighbourhoods near(rects, radius);
    int repeats = 0;
    for (std::size_t c = 0; c < cells.size(); ++c)
        near.ForEachNear(static_cast<int>(c), [&](int d) {
            const TMosaicCell& other = cells[static_cast<std::size_t>(d)];
            // Only neighbours with d greater than c count, so a cell is never paired with itself
            // and a pair reported from both of its cells counts once.
            if (static_cast<std::size_t>(d) > c && cells[c].HasPhoto && other.HasPhoto &&
                other.PhotoIndex == cells[c].PhotoIndex)
                ++repeats;
        });
    return repeats;
}

} // namespace

TProjectCells MeasureProjectCells(const std::filesystem::path& folder)
{
    TqxProject07 project;
    std::vector<std::string> photos;
    // Fills project and photos; when that fails, the folder counts as holding no project.
    if (!LoadProjectFiles(project, ProjectFileOf(folder), photos))
        throw QuiltixError("The folder " + QuotedPath(folder) + " holds no project.");
    const std::vector<TMosaicCell> cells = StoredCells(folder / kLayerFileName);

    TProjectCells figures;
    figures.Cells = static_cast<int>(cells.size());
    figures.PhotosListed = static_cast<int>(photos.size());
    // One zero-initialised counter per listed photo.
    std::vector<int> uses(photos.size());
    double total = 0;
    for (const TMosaicCell& cell : cells) {
        if (!cell.HasPhoto)
            continue;
        ++figures.Filled;
        total += cell.MatchDifference;
        // A PhotoIndex outside the photo list still counts towards Filled and the mean, but
        // towards no photo's uses.
        if (cell.PhotoIndex >= 0 && static_cast<std::size_t>(cell.PhotoIndex) < uses.size())
            ++uses[static_cast<std::size_t>(cell.PhotoIndex)];
    }
    // With no filled cells the mean is 0 rather than a division by zero; differences 10, 20 and 30
    // give 20.
    figures.MeanMatchDifference = figures.Filled > 0 ? total / figures.Filled : 0;
    figures.PhotosUsed = static_cast<int>(std::count_if(uses.begin(), uses.end(), [](int u) { return u > 0; }));
    // With uses {0, 3, 1}, PhotosUsed is 2, FewestUses 0 and MostUses 3; an empty photo list
    // leaves both at 0.
    if (!uses.empty()) {
        figures.FewestUses = *std::min_element(uses.begin(), uses.end());
        figures.MostUses = *std::max_element(uses.begin(), uses.end());
    }
    figures.RepeatsWithinRadius = RepeatsWithinRadius(cells, project.RepeatRadius);
    return figures;
}

} // namespace qx::cellcompare
