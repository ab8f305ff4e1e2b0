#pragma once

namespace qx {

class RenderReporter;
struct Session;

// The first step of every render job. Reloads the project's main image into
// MainImageBitmap (decoded at the smallest size its format allows that
// still covers the mosaic, transparent parts laid on the project's border
// colour), turns it grey and crops it to the mosaic's aspect ratio as
// the project asks, then gives MosaicBitmap the mosaic size and paints it
// with the stretched main image or the background colour. The stretch is
// left out, the canvas staying black, when the reporter shows no canvas.
// Logs its four lines. Throws QuiltixError for a mosaic size CheckMosaicSize
// refuses, and for a main image file that is missing, of no known type or
// cannot be decoded.
void PrepareCanvas(Session& session, RenderReporter& reporter);

} // namespace qx
