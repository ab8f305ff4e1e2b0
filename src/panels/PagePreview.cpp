/*
 * Works out and draws a panel's page preview. LayOutPagePreview fits the page into the picture and
 * the mosaic into that page, and DrawPagePreview paints from that layout. The drawer paints the
 * grey ground and the white page. It then paints the framed red mosaic place, and over it the main
 * image, which is greyed or cropped as asked and resampled to the place's size.
 */
#include "panels/PagePreview.h"

#include "imaging/Halftone.h"
#include "imaging/ImageFunctions.h"

#include <algorithm>

namespace qx {

namespace {

constexpr TColor32 kGround = Color32(128, 128, 128);
constexpr TColor32 kPaper = Color32(255, 255, 255);
constexpr TColor32 kFrame = Color32(0, 0, 0);
constexpr TColor32 kMosaicFill = Color32(255, 0, 0);

// The inner box scaled to fit the outer one, centred in it.
TRect FitCentred(const TRect& outer, int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The smaller ratio makes both sides fit. For example, an outer box of 200x100 and a box of
    // 400x100 give k = min(1, 0.5) = 0.5, so the box becomes 200x50 with dy 25.
    const double k = std::min(static_cast<double>(outer.Height()) / height, static_cast<double>(outer.Width()) / width);
    const int w = static_cast<int>(k * width);
    const int h = static_cast<int>(k * height);
    const int dx = (outer.Width() - w) / 2;
    const int dy = (outer.Height() - h) / 2;
    // Trimming dx and dy from both sides keeps the box centred. An odd leftover leaves it one
    // pixel wider or taller than w or h: outer width 101 with w 100 gives dx 0.
    return {outer.Left + dx, outer.Top + dy, outer.Right - dx, outer.Bottom - dy};
}

void DrawFrame(TBitmap32& bitmap, const TRect& rect)
{
    // The frame is four one-pixel strips along the inside edges, so it stays within rect.
    bitmap.FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1}, kFrame);
    bitmap.FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, kFrame);
    bitmap.FillRect({rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, kFrame);
    bitmap.FillRect({rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, kFrame);
}

TBitmap32 ShownMainImage(const TPagePreviewPicture& picture, const TRect& place)
{
    TBitmap32 source;
    source.Assign(*picture.MainImage);
    if (picture.Monochrome)
        ConvertToGray(source, source, 1);
    if (picture.Crop)
        CropToAspect(source, source, std::max(picture.MosaicWidth, 1), std::max(picture.MosaicHeight, 1));
    TBitmap32 shown(place.Width(), place.Height());
    HalftoneResample(source, shown);
    return shown;
}

} // namespace

TPagePreviewLayout LayOutPagePreview(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                                     int mosaicWidth, int mosaicHeight, bool mainImageLoaded)
{
    TPagePreviewLayout layout;
    layout.Page = FitCentred({0, 0, pictureWidth, pictureHeight}, pageWidth, pageHeight);
    if (mainImageLoaded)
        layout.Mosaic = FitCentred(layout.Page, mosaicWidth, mosaicHeight);
    return layout;
}

TBitmap32 DrawPagePreview(int pictureWidth, int pictureHeight, const TPagePreviewLayout& layout,
                          const TPagePreviewPicture& picture)
{
    TBitmap32 preview(pictureWidth, pictureHeight);
    preview.Clear(kGround);
    preview.FillRect(layout.Page, kPaper);
    const TRect& place = layout.Mosaic;
    // An empty Mosaic, as LayOutPagePreview leaves it without a main image, means only the ground
    // and page are drawn.
    if (place.Width() <= 0 || place.Height() <= 0)
        return preview;
    // The red fill and frame show only when no usable main image is given, because the image is
    // drawn over the whole place.
    preview.FillRect(place, kMosaicFill);
    DrawFrame(preview, place);
    if (picture.MainImage != nullptr && !picture.MainImage->Empty())
        preview.DrawFrom(ShownMainImage(picture, place), place.Left, place.Top);
    return preview;
}

} // namespace qx
