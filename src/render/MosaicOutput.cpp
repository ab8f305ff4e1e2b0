/*
 * Draws a project's mosaic one page at a time into the session's single MosaicBitmap and saves
 * each page; it also rewrites a one-page mosaic after edits. PageRect gives DrawLayers the part of
 * the mosaic a page covers, while PageGridOf and PageFileName decide the pages and their names.
 * Before every page the bitmap is resized to a full page and cleared to the border colour, so no
 * page inherits the previous one's pixels.
 */
#include "render/MosaicOutput.h"

#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "imaging/ColorValue.h"
#include "project/PageGrid.h"
#include "render/ProjectOutputFile.h"
#include "render/TileDrawing.h"
#include "render/TilePreparation.h"
#include "session/Session.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qx {

namespace {

// Page (i, j) in mosaic pixels, cut at the mosaic's right and bottom edges.
TRect PageRect(const TqxProject07& project, const TPageGrid& grid, int i, int j)
{
    // The product is taken in 64 bits before clamping; with a mosaic 1000 wide and pages 400 wide,
    // page 2 spans 800 to min(1200, 1000) = 1000.
    const auto edge = [](int index, int page, int limit) {
        return static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(index) * page, limit));
    };
    return {i * grid.PageWidth, j * grid.PageHeight, edge(i + 1, grid.PageWidth, project.MosaicWidth),
            edge(j + 1, grid.PageHeight, project.MosaicHeight)};
}

} // namespace

void DrawAndWriteMosaic(Session& session, RenderReporter& reporter)
{
    TqxProject07& project = session.CurrentProject;
    CheckDrawingSettings(project);
    const TPageGrid grid = PageGridOf(project);
    session.MosaicPages.reset();
    // Asked once up front, so a project without a folder is refused before
    // anything is drawn.
    static_cast<void>(ProjectOutputFile(project, PageFileName(grid, 0, 0)));
    reporter.AddLogLine("Draw Mosaics");
    reporter.AddLogLine("Clearning Main Mosaic Canvas");
    const TColor32 ground = ColorValueToPixel(project.BorderColor);
    session.MosaicBitmap.Clear(ground);
    reporter.AddLogLine("drawing tiles");
    std::filesystem::path written;
    for (int i = 0; i < grid.Columns; ++i)
        for (int j = 0; j < grid.Rows; ++j) {
            session.MosaicBitmap.SetSize(grid.PageWidth, grid.PageHeight);
            session.MosaicBitmap.Clear(ground);
            DrawLayers(session, PageRect(project, grid, i, j), reporter);
            written = ProjectOutputFile(project, PageFileName(grid, i, j));
            WritePageFile(written, grid, project.PPI, i, j, session.MosaicBitmap);
            reporter.MosaicChanged();
        }
    // For several pages MosaicBitmap holds only the last one, so the page reader is opened on the
    // files just written.
    if (!grid.Single())
        session.MosaicPages.emplace(project);
    reporter.AddLogLine("Draw Mosaics.......................Done");
    reporter.AddLogLine("PhotoMosaic Saved to " + written.string());
}

// The page-size test comes first so that PageGridOf, which throws for a size below one pixel, is
// reached only with a usable size.
bool SinglePageMosaic(const TqxProject07& project)
{
    // A project without a page size has nothing drawn to be paged.
    return project.PageWidth < 1 || project.PageHeight < 1 || PageGridOf(project).Single();
}

void WriteSinglePageMosaic(const Session& session)
{
    const TqxProject07& project = session.CurrentProject;
    const TPageGrid grid = PageGridOf(project);
    // MosaicBitmap holds only the last page drawn, so writing it as the whole mosaic fits one page
    // alone.
    if (!grid.Single())
        throw QuiltixError("The mosaic of \"" + project.Projectpath + "\" spans several pages; they are drawn again "
                           "from the cells instead.");
    WritePageFile(ProjectOutputFile(project, PageFileName(grid, 0, 0)), grid, project.PPI, 0, 0, session.MosaicBitmap);
}

} // namespace qx
