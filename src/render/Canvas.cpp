#include "render/Canvas.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "imaging/BmpFormat.h"
#include "imaging/ColorValue.h"
#include "imaging/ImageFunctions.h"
#include "render/RenderChecks.h"
#include "session/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace qx {

namespace {

constexpr int kGrayWeightSet = 1;

void LoadMainImage(Session& session)
{
    const TqxProject07& project = session.CurrentProject;
    TBitmap32& image = session.MainImageBitmap;
    // Every later step measures and blends the main image; without it the
    // job would match and draw against black and still report success.
    if (DetectImageType(project.MainimageFilename) == TImageType::Other)
        throw QuiltixError("The main image " + QuotedPath(project.MainimageFilename) +
                           " is missing or is not a " + kKnownPictureFormats + " picture.");
    // The crop keeps one whole side and sizes the other in the mosaic's ratio, so a cover stays a cover.
    LoadImageFileScaled(image, project.MainimageFilename, project.MosaicWidth, project.MosaicHeight,
                        ColorValueToPixel(project.BorderColor));
    if (project.MonoMainImage)
        ConvertToGray(image, image, kGrayWeightSet);
    if (project.CropMainImage)
        CropToAspect(image, image, project.MosaicWidth, project.MosaicHeight);
}

// The main image's settings stay for the later steps even when nobody sees
// the canvas; only the stretch itself, which the output step paints over,
// is left out then.
void PaintBackground(Session& session, bool canvasShown)
{
    const TqxProject07& project = session.CurrentProject;
    if (!project.MainImageAsBackground) {
        session.MosaicBitmap.Clear(ColorValueToPixel(project.BackgroundColor));
        return;
    }
    TBitmap32& image = session.MainImageBitmap;
    // Unshifted, it only makes every pixel opaque.
    ShiftChannels(image, image, 0, 0, 0);
    image.DrawMode = TDrawMode::Blend;
    image.Resampler = static_cast<TResampler>(project.StretchFilter);
    if (canvasShown)
        session.MosaicBitmap.StretchDrawFrom(image, {0, 0, project.MosaicWidth, project.MosaicHeight});
}

} // namespace

void PrepareCanvas(Session& session, RenderReporter& reporter)
{
    const TqxProject07& project = session.CurrentProject;
    CheckMosaicSize(project);
    reporter.SetProgress(0);
    LoadMainImage(session);
    reporter.SetProgress(0);
    reporter.AddLogLine("Init render.............Done");
    reporter.AddLogLine("Init MainImage.............Done");
    session.MosaicBitmap.SetSize(project.MosaicWidth, project.MosaicHeight);
    session.MosaicBitmap.Clear(0);
    reporter.AddLogLine("Step1 -- Init Canvas.............Done");
    PaintBackground(session, reporter.ShowsCanvas());
    reporter.AddLogLine("Step2 -- Background............Done");
}

} // namespace qx
