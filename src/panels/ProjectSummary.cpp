/*
 * Builds the text lines of a panel's Output page from a TProjectSummary. A heading and rule lines
 * frame the main image, mosaic and cell figures. The selected photos follow, then render-mode
 * lines chosen by panel kind, and the closing line names that panel's create button. The tile size
 * and uncovered strip lines appear only when their fields call for them.
 */
#include "panels/ProjectSummary.h"

namespace qx {

namespace {

const std::string kRule(32, '=');

std::vector<std::string> ModeLines(const TProjectSummary& summary)
{
    switch (summary.Panel) {
    case TPanelKind::Advanced:
        return {" You are running Advanced Mode.", " Using custom options to render your mosaic."};
    case TPanelKind::Tile:
        return {" You are running Tile Mosaic Mode.",
                " This mode will generate a construction plan for your mosaic project",
                " And a mosaic image of your project will be outputed too"};
    case TPanelKind::Beginner:
        break;
    }
    // Only Beginner reaches this point. It lists each changed option indented by three spaces, or
    // says all keep their defaults when none changed.
    if (summary.ChangedOptions.empty())
        return {" You are running Beginner Mode.", " All options using default value"};
    std::vector<std::string> lines = {" You are running Beginner Mode.", " Options changed from their defaults:"};
    for (const std::string& option : summary.ChangedOptions)
        lines.push_back("   " + option);
    return lines;
}

const char* CreateButtonName(TPanelKind panel)
{
    // Tile names the plain mosaic button; Beginner and Advanced share the photo-mosaic one.
    return panel == TPanelKind::Tile ? "<create mosaic>" : "<create photo mosaic>";
}

std::string UncoveredStripLine(const TProjectSummary& summary)
{
    // Centre splits the strip between opposite edges; any other fit leaves it at the right and
    // bottom. For example, 7 x 0 with Centre gives "  Uncovered Strip: 7 x 0 pixels, shared by
    // opposite edges".
    const char* where =
        summary.Edges == TEdgeFit::Centre ? " pixels, shared by opposite edges" : " pixels, at the right and bottom";
    return "  Uncovered Strip: " + std::to_string(summary.UncoveredWidth) + " x " +
           std::to_string(summary.UncoveredHeight) + where;
}

} // namespace

std::vector<std::string> ProjectSummaryLines(const TProjectSummary& summary)
{
    std::vector<std::string> lines = {
        " New Mosaic Project",
        kRule,
        "  Main Image Source File: " + summary.MainImageName,
        "  Mosaic Size: " + summary.MosaicSize,
        kRule,
        "  Cell Size: " + summary.CellWidth + " x " + summary.CellHeight + " pixels",
    };
    // An empty TileSize leaves the tile line out.
    if (!summary.TileSize.empty())
        lines.push_back("  Tile Size: " + summary.TileSize);
    lines.insert(lines.end(), {"  Cell Pattern: " + summary.MaskName + " " + summary.PatternName,
                               "  Cell Count: " + std::to_string(summary.CellCount)});
    // Either side being uncovered is enough, so 0 x 5 still gets a line.
    if (summary.UncoveredWidth > 0 || summary.UncoveredHeight > 0)
        lines.push_back(UncoveredStripLine(summary));
    lines.insert(lines.end(),
                 {kRule, "Total Selected Image Count " + std::to_string(summary.SelectedPhotoCount), "  Selected Image Libs"});
    for (const std::string& library : summary.CheckedLibraries)
        lines.push_back("    " + library);
    lines.push_back("  User Customized Images " + std::to_string(summary.OwnPhotoCount));
    lines.insert(lines.end(), {" ", " ", "================Render Mode================"});
    for (std::string& line : ModeLines(summary))
        lines.push_back(std::move(line));
    lines.push_back(kRule);
    lines.push_back(std::string(" If all infomation is correct, you can click ") + CreateButtonName(summary.Panel) +
                    " button now");
    return lines;
}

} // namespace qx
