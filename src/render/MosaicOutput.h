#pragma once

namespace qx {

class RenderReporter;
struct Session;

// Draws the session's CurrentProject page by page into MosaicBitmap
// (DrawLayers) and writes every page as a 32-bit BMP of the full page size
// into the project folder: "output.bmp" for a one-page mosaic, else
// "output_x<i>y<j>.bmp" in the order x0y0, x0y1, x1y0, ...; only the last
// page carries the resolution (PPI in pixels per metre). Logs the drawing's
// lines and calls MosaicChanged after each page; MosaicBitmap then holds the
// last page, and for a mosaic of several pages MosaicPages holds them all
// (read on demand; cleared for one page). Leaves ProjectStage and the project
// files alone: the job marks the project finished once the cells and the
// photo index are saved too. Throws QuiltixError, before drawing anything, for a project without a folder or
// with a mosaic, page or cell size below one pixel, and for a photo or file
// that cannot be decoded or written (pages written before stay).
void DrawAndWriteMosaic(Session& session, RenderReporter& reporter);

class TqxProject07;

// Whether the project's mosaic fits on one page ("output.bmp"); true for a
// project without a page size.
bool SinglePageMosaic(const TqxProject07& project);

// Writes MosaicBitmap as it is (with the cells edited since the render) to
// "output.bmp" of a one-page project, with the resolution, replacing the
// file atomically. Throws QuiltixError for a project of several pages or
// without a folder, or when the file cannot be written.
void WriteSinglePageMosaic(const Session& session);

} // namespace qx
