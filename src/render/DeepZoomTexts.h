#pragma once

#include "imaging/DeepZoomGeometry.h"

#include <string>

namespace qx {

// The Deep Zoom descriptor ("mosaic.dzi") of a picture whose tiles lie in
// "mosaic_files/" beside it as JPEG files.
std::string DeepZoomDescriptor(const TDeepZoomGeometry& geometry);

// A web page that shows the same pyramid with the viewer script and its
// button pictures ("openseadragon.min.js", "images/") beside it. The
// pyramid is described in the page itself, since browsers refuse to fetch
// a descriptor from disk; the tiles load as plain pictures.
std::string DeepZoomViewerPage(const TDeepZoomGeometry& geometry);

} // namespace qx
