/*
 * Words the result of a render or of loading a project as the lines printed after it. The first
 * line gives where the mosaic picture is, its pixel size, its physical size and its cell count. A
 * second line follows for the tile plan when the project folder holds TilePlan.txt as a regular
 * file. Physical sizes are pixels divided by PPI, shown with one decimal.
 */
#include "cli/RunSummary.h"

#include "project/PageGrid.h"
#include "render/Reports.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace qx::cli {

namespace {

namespace fs = std::filesystem;

constexpr double kCmPerInch = 2.54;

std::string Decimal(double value)
{
    char text[32];
    // "%.1f" rounds to one decimal; for example, 47.96 becomes "48.0".
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string PictureFiles(const TqxProject07& project)
{
    const TPageGrid grid = PageGridOf(project);
    const fs::path folder = project.Projectpath;
    // A single page names one file; otherwise a 2 x 3 grid reads "6 pages <folder>/<first> to
    // <last>", where the last name has no folder.
    if (grid.Single())
        return (folder / PageFileName(grid, 0, 0)).string();
    return std::to_string(grid.Columns * grid.Rows) + " pages " + (folder / PageFileName(grid, 0, 0)).string() +
           " to " + PageFileName(grid, grid.Columns - 1, grid.Rows - 1);
}

std::string Pair(double width, double height)
{
    return Decimal(width) + " x " + Decimal(height);
}

// The mosaic's sides at its PPI in the unit asked for, or in inches with
// centimetres in brackets when none is asked for.
std::string PhysicalSize(const TqxProject07& project, std::optional<TSizeUnit> unit)
{
    // For example, 14400 x 10800 pixels at 300 PPI give 48.0 x 36.0 inches, or 121.9 x 91.4 cm.
    const double w = static_cast<double>(project.MosaicWidth) / project.PPI;
    const double h = static_cast<double>(project.MosaicHeight) / project.PPI;
    const std::string cm = Pair(w * kCmPerInch, h * kCmPerInch) + " cm";
    if (unit == TSizeUnit::Cm)
        return cm;
    const std::string inches = Pair(w, h) + " inches";
    // A unit that is given but is not cm means inches alone; with no unit, centimetres are added
    // in brackets.
    return unit ? inches : inches + " (" + cm + ")";
}

std::string PrintSize(const TqxProject07& project)
{
    const std::string pixels = std::to_string(project.MosaicWidth) + " x " + std::to_string(project.MosaicHeight) +
                               " pixels";
    // A PPI below 1 leaves only the pixel size, which also keeps PhysicalSize from dividing by
    // zero.
    if (project.PPI < 1)
        return pixels;
    return pixels + ", " + PhysicalSize(project, std::nullopt) + " at " + std::to_string(project.PPI) + " PPI";
}

// "20 x 20 tiles", one size per layer the plan lists.
std::string PlanTiles(const TqxProject07& project)
{
    std::string text;
    for (const TQXLayer& layer : project.Layers)
        if (layer.Enabled && !layer.Cells.empty()) {
            const TPlanGrid grid = TilePlanGrid(layer);
            text += (text.empty() ? "" : " and ") + std::to_string(grid.Columns) + " x " + std::to_string(grid.Rows);
        }
    return text.empty() ? "no tiles" : text + " tiles";
}

std::string PlanLine(const TqxProject07& project, const fs::path& plan, std::optional<TSizeUnit> wallUnit)
{
    std::string text = "Tile plan: " + plan.string() + ", " + PlanTiles(project);
    if (project.PPI >= 1)
        text += " covering " + PhysicalSize(project, wallUnit);
    return text + ".\n";
}

std::size_t CellCount(const TqxProject07& project)
{
    std::size_t cells = 0;
    for (const TQXLayer& layer : project.Layers)
        if (layer.InUse())
            cells += layer.Cells.size();
    return cells;
}

} // namespace

std::string RunSummary(const TqxProject07& project, bool loaded, std::optional<TSizeUnit> wallUnit)
{
    const std::string made = loaded ? "The mosaic of this project is in " : "Mosaic written to ";
    std::string text = made + PictureFiles(project) + ": " + PrintSize(project) + ", " +
                       std::to_string(CellCount(project)) + " cells.\n";
    const fs::path plan = fs::path(project.Projectpath) / "TilePlan.txt";
    std::error_code ec;
    // The error_code overload makes a folder that cannot be read count as having no plan, instead
    // of throwing.
    if (fs::is_regular_file(plan, ec))
        text += PlanLine(project, plan, wallUnit);
    return text;
}

} // namespace qx::cli
