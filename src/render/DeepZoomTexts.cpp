/*
 * Produces the two text files that accompany a Deep Zoom tile pyramid: the XML descriptor and an
 * HTML page that runs the viewer script. Both take the tile size and overlap from
 * TDeepZoomGeometry's constants and the width and height from the geometry passed in, and both use
 * one schema namespace, so the page and the descriptor describe the same pyramid.
 */
#include "render/DeepZoomTexts.h"

namespace qx {

namespace {

// The Deep Zoom schema namespace, written both as the descriptor's xmlns attribute and as the
// xmlns field of the page's tile source.
constexpr const char* kNamespace = "http://schemas.microsoft.com/deepzoom/2008";

// Wraps a number in double quotes, as XML attribute values need: 256 becomes "256" with its
// quotes.
std::string Quoted(int value)
{
    return "\"" + std::to_string(value) + "\"";
}

} // namespace

// Size is the full picture's pixel size; a viewer derives the levels and the tile counts from it
// together with TileSize and Overlap.
std::string DeepZoomDescriptor(const TDeepZoomGeometry& geometry)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + "<Image xmlns=\"" + kNamespace +
           "\" TileSize=" + Quoted(TDeepZoomGeometry::TileSize) + " Overlap=" + Quoted(TDeepZoomGeometry::Overlap) +
           " Format=\"jpg\">\n  <Size Width=" + Quoted(geometry.Width) + " Height=" + Quoted(geometry.Height) +
           "/>\n</Image>\n";
}

std::string DeepZoomViewerPage(const TDeepZoomGeometry& geometry)
{
    // The canvas drawer, because a WebGL one may not read pictures loaded
    // from disk.
    return std::string("<!DOCTYPE html>\n"
                       "<html lang=\"en\">\n"
                       "<head>\n"
                       "<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>Mosaic</title>\n"
                       "<style>html, body { margin: 0; height: 100%; background: #000; } "
                       "#mosaic { width: 100%; height: 100%; }</style>\n"
                       "<script src=\"openseadragon.min.js\"></script>\n"
                       "</head>\n"
                       "<body>\n"
                       "<div id=\"mosaic\" role=\"img\" aria-label=\"Mosaic\"></div>\n"
                       "<script>\n"
                       "OpenSeadragon({\n"
                       "  id: \"mosaic\",\n"
                       "  prefixUrl: \"images/\",\n"
                       "  drawer: \"canvas\",\n"
                       "  tileSources: {\n"
                       "    Image: {\n"
                       "      xmlns: \"") +
           kNamespace +
           "\",\n"
           "      Url: \"mosaic_files/\",\n"
           "      Format: \"jpg\",\n"
           "      Overlap: " +
           Quoted(TDeepZoomGeometry::Overlap) + ",\n      TileSize: " + Quoted(TDeepZoomGeometry::TileSize) +
           ",\n      Size: { Width: " + Quoted(geometry.Width) + ", Height: " + Quoted(geometry.Height) +
           " }\n"
           "    }\n"
           "  }\n"
           "});\n"
           "</script>\n"
           "</body>\n"
           "</html>\n";
}

} // namespace qx
