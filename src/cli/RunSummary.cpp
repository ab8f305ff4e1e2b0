#include "cli/RunSummary.h"

#include "render/PageGrid.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace qx::cli {

namespace {

namespace fs = std::filesystem;

constexpr double kCmPerInch = 2.54;

std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string PictureFiles(const TqxProject07& project)
{
    const TPageGrid grid = PageGridOf(project);
    const fs::path folder = project.Projectpath;
    if (grid.Single())
        return (folder / PageFileName(grid, 0, 0)).string();
    return std::to_string(grid.Columns * grid.Rows) + " pages " + (folder / PageFileName(grid, 0, 0)).string() +
           " to " + PageFileName(grid, grid.Columns - 1, grid.Rows - 1);
}

std::string PrintSize(const TqxProject07& project)
{
    const std::string pixels = std::to_string(project.MosaicWidth) + " x " + std::to_string(project.MosaicHeight) +
                               " pixels";
    if (project.PPI < 1)
        return pixels;
    const double w = static_cast<double>(project.MosaicWidth) / project.PPI;
    const double h = static_cast<double>(project.MosaicHeight) / project.PPI;
    return pixels + ", " + Decimal(w) + " x " + Decimal(h) + " inches (" + Decimal(w * kCmPerInch) + " x " +
           Decimal(h * kCmPerInch) + " cm) at " + std::to_string(project.PPI) + " PPI";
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

std::string RunSummary(const TqxProject07& project, bool loaded)
{
    const std::string made = loaded ? "The mosaic of this project is in " : "Mosaic written to ";
    std::string text = made + PictureFiles(project) + ": " + PrintSize(project) + ", " +
                       std::to_string(CellCount(project)) + " cells.\n";
    const fs::path plan = fs::path(project.Projectpath) / "TilePlan.txt";
    std::error_code ec;
    if (fs::is_regular_file(plan, ec))
        text += "Tile plan: " + plan.string() + "\n";
    return text;
}

} // namespace qx::cli
