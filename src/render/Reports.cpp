/*
 * Writes the project's text and chart reports: the use count of each indexed photo, a chart of the
 * final cell differences, and a construction plan listing each enabled layer's cells row by row.
 * Both text reports are assembled in session.ReportBuffer before being written. Used photos get
 * plan numbers in increasing photo order. TilePlanGrid and AddLayerRows both find row breaks
 * through StartsRow, so the grid size matches the rows in the plan.
 */
#include "render/Reports.h"

#include "imaging/BmpCodec.h"
#include "render/DifferenceChart.h"
#include "render/ProjectOutputFile.h"
#include "session/Session.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qx {

namespace {

// The cell image list entry of a photo; an index longer than the list has
// no file to name.
std::string PhotoFileOf(const Session& session, int photo)
{
    // Photos are counted by PhotoIndex but named from RenderCellImgList, so when the index holds
    // more photos than the list, the extra ones print an empty filename.
    return photo < static_cast<int>(session.RenderCellImgList.size())
               ? session.RenderCellImgList[static_cast<std::size_t>(photo)]
               : std::string();
}

void WriteUsageCounter(Session& session)
{
    std::vector<std::string>& lines = session.ReportBuffer;
    lines.clear();
    // Summed in 64 bits so that many 32-bit use counts cannot overflow the total.
    std::int64_t total = 0;
    for (int p = 0; p < session.PhotoIndex.TileInfoCount(); ++p) {
        const std::int32_t uses = session.PhotoIndex.TileInfo(p).UsedCount;
        total += uses;
        lines.push_back("Use time: " + std::to_string(uses) + "   filename: " + PhotoFileOf(session, p));
    }
    lines.push_back("total use time " + std::to_string(total));
    WriteTextLines(ProjectOutputFile(session.CurrentProject, "FileUsageCounter.txt"), lines);
}

void WriteDifferenceChart(const Session& session)
{
    std::vector<std::int32_t> values;
    for (const TQXLayer& layer : session.CurrentProject.Layers)
        if (layer.Enabled)
            for (const TMosaicCell& cell : layer.Cells)
                values.push_back(cell.FinalDifference);
    SaveBmp24(ProjectOutputFile(session.CurrentProject, "stat.bmp"), DrawDifferenceChart(std::move(values)));
}

// Photo number -> plan number of every used photo, in increasing photo order.
std::map<int, int> PlanNumbers(const Session& session)
{
    std::map<int, int> plan;
    for (int p = 0; p < session.PhotoIndex.TileInfoCount(); ++p)
        if (session.PhotoIndex.TileInfo(p).UsedCount > 0)
            plan.emplace(p, static_cast<int>(plan.size()));
    return plan;
}

void AddPlanLegend(Session& session, const std::map<int, int>& plan)
{
    std::vector<std::string>& lines = session.ReportBuffer;
    lines.push_back("Total Used Tile count: " + std::to_string(plan.size()) + " from " +
                    std::to_string(session.PhotoIndex.TileInfoCount()) + " Tiles");
    lines.push_back("--------------");
    lines.push_back("Plan ID to File Name ");
    for (const auto& [photo, id] : plan)
        lines.push_back(" ID " + std::to_string(id) + " use count:" +
                        std::to_string(session.PhotoIndex.TileInfo(photo).UsedCount) +
                        "  filename: " + PhotoFileOf(session, photo));
    lines.push_back("--------------");
    lines.push_back("Mosaic Construction Plan");
}

// A row ends where a cell lies further left than the cell before it.
bool StartsRow(const std::vector<TMosaicCell>& cells, std::size_t i)
{
    // Cell 0 never starts a row; for lefts 0, 10, 20, 0, 10 a new row starts at index 3.
    return i > 0 && cells[i].CellRect.Left < cells[i - 1].CellRect.Left;
}

void AddLayerRows(std::vector<std::string>& lines, const TQXLayer& layer, const std::map<int, int>& plan)
{
    std::string row = "  ";
    int rows = 0;
    for (std::size_t i = 0; i < layer.Cells.size(); ++i) {
        const auto found = plan.find(layer.Cells[i].PhotoIndex);
        // A cell whose photo has no plan number, because it is unused or out of range, prints "
        // N/A ".
        const std::string id = FormatPlanNumber(found == plan.end() ? -1 : found->second);
        if (StartsRow(layer.Cells, i)) {
            // The finished row is written before this cell opens the next one, and rows are
            // numbered from 1.
            lines.push_back("Line" + FormatPlanNumber(++rows) + row);
            row = "  " + id;
        } else {
            row += id;
        }
    }
    // The last row has no later cell to close it, so it is written after the loop; a layer without
    // cells writes no row.
    if (!layer.Cells.empty())
        lines.push_back("Line" + FormatPlanNumber(++rows) + row);
}

} // namespace

std::string FormatPlanNumber(int n)
{
    if (n < 0)
        return " N/A ";
    const std::string text = std::to_string(n);
    constexpr std::size_t kWidth = 4;
    return text + std::string(text.size() <= kWidth ? kWidth - text.size() : 1, ' ');
}

TPlanGrid TilePlanGrid(const TQXLayer& layer)
{
    TPlanGrid grid;
    int across = 0;
    for (std::size_t i = 0; i < layer.Cells.size(); ++i) {
        if (StartsRow(layer.Cells, i)) {
            grid.Columns = std::max(grid.Columns, across);
            across = 0;
        }
        // A row is counted at its first cell; for lefts 0, 10, 20, 0, 10 this gives 2 rows and 3
        // columns.
        if (across++ == 0)
            ++grid.Rows;
    }
    grid.Columns = std::max(grid.Columns, across);
    return grid;
}

void WriteReports(Session& session)
{
    WriteUsageCounter(session);
    WriteDifferenceChart(session);
}

void WriteTilePlan(Session& session)
{
    session.ReportBuffer.clear();
    const std::map<int, int> plan = PlanNumbers(session);
    AddPlanLegend(session, plan);
    // Layers are numbered from 1 by their position, so a disabled layer leaves a gap in the
    // numbers instead of renumbering the rest.
    for (int l = 1; l <= static_cast<int>(session.CurrentProject.Layers.size()); ++l) {
        const TQXLayer& layer = session.CurrentProject.Layers[static_cast<std::size_t>(l - 1)];
        if (!layer.Enabled)
            continue;
        session.ReportBuffer.push_back("  Layer: " + std::to_string(l));
        AddLayerRows(session.ReportBuffer, layer, plan);
    }
    WriteTextLines(ProjectOutputFile(session.CurrentProject, "TilePlan.txt"), session.ReportBuffer);
}

} // namespace qx
