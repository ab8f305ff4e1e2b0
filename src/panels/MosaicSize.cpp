/*
 * Computes a panel's paper, mosaic and page sizes in pixels and writes them into a project.
 * ComputeMosaicSize runs fixed steps: ApplyPaper turns the paper entry or custom edits into
 * oriented paper pixels at the chosen PPI. FitMainImage derives the mosaic from that paper and the
 * image's aspect, the label and huge flag follow, and ApplyPages splits the mosaic into output
 * pages. RecomputeMosaicSize feeds in the project's current state and stores the result.
 */
#include "panels/MosaicSize.h"

#include "common/QuiltixError.h"
#include "panels/NumberText.h"
#include "panels/PaperSizes.h"
#include "panels/Resolutions.h"
#include "project/TqxProject07.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

namespace qx {

namespace {

// UnitRow indexes kUnits by the enum's value, so the rows must stay in TSizeUnit order: Inch, then
// Cm.
struct TUnitRow {
    TSizeUnit Unit;
    double Limit;       // larger custom values are set to this
    const char* LimitText;
    double PerInch;     // custom value / PerInch = inches
};

constexpr std::array<TUnitRow, 2> kUnits{{
    {TSizeUnit::Inch, 40.0, "40", 1.0},
    {TSizeUnit::Cm, 100.0, "100", 2.54},
}};

// An empty custom edit stands for this many inches.
constexpr double kEmptyEditInches = 0.01;
// Paper used when the list has no entry selected.
constexpr double kNoPaperInches = 0.1;
// Four bytes per pixel and 1048576 bytes per megabyte serve both the size label and the 400 MB
// huge check.
constexpr std::int64_t kBytesPerPixel = 4;
constexpr std::int64_t kMegabyte = 1048576;
constexpr std::int64_t kHugeMegabytes = 400;

const TUnitRow& UnitRow(TSizeUnit unit)
{
    return kUnits[static_cast<std::size_t>(unit)];
}

// Returns the text unchanged, or the unit's limit text when the value is above the limit; for
// example, "55" inches becomes "40" and "120" cm becomes "100". Empty text passes through, values
// below the limit (negatives included) are kept, and a non-number throws.
std::string ClampCustomText(const std::string& text, const TUnitRow& unit, const char* side)
{
    if (text.empty()) {
        return text;
    }
    const auto value = ParseEditNumber(text);
    if (!value) {
        throw QuiltixError("The custom " + std::string(side) + " \"" + text + "\" is not a number.");
    }
    return *value > unit.Limit ? unit.LimitText : text;
}

// Expects text that has already been through ClampCustomText, so this parse is known to succeed.
// For example, "100" cm gives 100 / 2.54, about 39.37 inches.
double CustomInches(const std::string& clampedText, const TUnitRow& unit)
{
    if (clampedText.empty()) {
        return kEmptyEditInches;
    }
    return *ParseEditNumber(clampedText) / unit.PerInch;
}

// Custom sides are clamped from above only, so a tiny or negative one would
// give a page of no pixels, which no later division may see.
int SidePixels(int ppi, double inches)
{
    // Truncates toward zero: 96 PPI times 16.5 inches gives 1584 pixels, while 96 times 0.01 gives
    // 0.96, which is raised to 1.
    const double pixels = ppi * inches;
    return pixels >= 1.0 ? static_cast<int>(pixels) : 1;
}

// Best Fit scales by min(pageH / H, pageW / W); comparing the cross products
// in integers picks the limiting side exactly, where a quotient times its
// divisor in floating point can land one pixel short.
std::pair<int, int> BestFit(int pageWidth, int pageHeight, int imageWidth, int imageHeight)
{
    // A loaded image without pixels would make the divisions below divide by zero.
    if (imageWidth < 1 || imageHeight < 1) {
        throw QuiltixError("The main image has no pixels (" + std::to_string(imageWidth) + " x " +
                           std::to_string(imageHeight) + "), so the mosaic cannot be fitted to the page.");
    }
    // Widening to 64 bits keeps the products of page and image sides from overflowing int.
    const std::int64_t w = imageWidth;
    const std::int64_t h = imageHeight;
    // The height limits when pageH/H is at most pageW/W. For example, with a 1536 x 1152 page and
    // a 4000 x 3000 image, 4608000 <= 4608000, so the width is 4608000 / 3000 = 1536 and the
    // height 1152.
    if (pageHeight * w <= pageWidth * h) {
        return {static_cast<int>(std::max<std::int64_t>(1, pageHeight * w / h)), pageHeight};
    }
    return {pageWidth, static_cast<int>(std::max<std::int64_t>(1, pageWidth * h / w))};
}

std::int64_t MosaicMegabytes(int mosaicWidth, int mosaicHeight)
{
    // Multiplies in 64 bits and divides last, so truncation happens only once; for example, 6000 x
    // 4000 gives 96000000 / 1048576 = 91.
    return std::int64_t{mosaicWidth} * mosaicHeight * kBytesPerPixel / kMegabyte;
}

void ApplyPaper(const TMosaicSizeInput& input, TMosaicSizeResult& result)
{
    const TUnitRow& unit = UnitRow(input.Size.CustomUnit);
    result.CustomWidthText = input.Size.CustomWidthText;
    result.CustomHeightText = input.Size.CustomHeightText;

    // With no paper entry each side is 0.1 inch, which is 9 pixels at 96 PPI.
    double first = kNoPaperInches;
    double second = kNoPaperInches;
    if (const TPaperSize* paper = PaperAt(input.Panel, input.Size.PaperIndex); paper != nullptr) {
        result.CustomEditsEnabled = paper->Custom;
        first = paper->ShortSideInch;
        second = paper->LongSideInch;
    }
    // A listed paper leaves the custom edits unread, so that text left in
    // them stops nothing once the user has chosen a paper.
    if (result.CustomEditsEnabled) {
        result.CustomWidthText = ClampCustomText(input.Size.CustomWidthText, unit, "width");
        result.CustomHeightText = ClampCustomText(input.Size.CustomHeightText, unit, "height");
        first = CustomInches(result.CustomWidthText, unit);
        second = CustomInches(result.CustomHeightText, unit);
    }
    result.PPI = PpiForIndex(input.Panel, input.Size.PpiIndex);
    const int a = SidePixels(result.PPI, first);
    const int b = SidePixels(result.PPI, second);
    // Sides are assigned by orientation, whichever edit held the larger value, so a custom width
    // of 24 and height of 16 in portrait still puts the narrow side across.
    const bool landscape = input.Size.Orientation == TOrientation::Landscape;
    result.PaperWidth = landscape ? std::max(a, b) : std::min(a, b);
    result.PaperHeight = landscape ? std::min(a, b) : std::max(a, b);
}

void FitMainImage(const TMosaicSizeInput& input, TMosaicSizeResult& result)
{
    // Without a main image the previous mosaic size and crop flag are kept, only raised to at
    // least 1 pixel.
    result.MosaicWidth = std::max(1, input.MosaicWidth);
    result.MosaicHeight = std::max(1, input.MosaicHeight);
    result.CropMainImage = input.CropMainImage;
    if (!input.MainImageLoaded) {
        return;
    }
    // StretchToFill fills the paper like CropToFill, but leaves the crop flag off.
    result.CropMainImage = input.Size.Fit == TMainImageFit::CropToFill;
    if (input.Size.Fit == TMainImageFit::BestFit) {
        std::tie(result.MosaicWidth, result.MosaicHeight) =
            BestFit(result.PaperWidth, result.PaperHeight, input.MainImageWidth, input.MainImageHeight);
    } else {
        result.MosaicWidth = result.PaperWidth;
        result.MosaicHeight = result.PaperHeight;
    }
}

void ApplyPages(const TMosaicSizeInput& input, TMosaicSizeResult& result)
{
    // A single page equals the mosaic and gives a 1 x 1 grid. Otherwise the typed page size, at
    // least 1, is used; for example, a 2500 x 1800 mosaic with 1024-pixel pages gives 3 x 2.
    result.PageWidth = input.Pages.SinglePage ? result.MosaicWidth : std::max(1, input.Pages.PageWidth);
    result.PageHeight = input.Pages.SinglePage ? result.MosaicHeight : std::max(1, input.Pages.PageHeight);
    result.PageColumns = PagesNeeded(result.MosaicWidth, result.PageWidth);
    result.PageRows = PagesNeeded(result.MosaicHeight, result.PageHeight);
    // Passes input.Pages rather than the result's page size, so a single-page run still labels the
    // page edits' values.
    result.Pages = ComputePageLabels(input.Pages, result.PPI, result.PageColumns, result.PageRows);
}

} // namespace

// Only the paper, the custom texts and the PPI index come from the panel variant. Unit,
// orientation, fit and edges keep the struct defaults.
TMosaicSizeControls DefaultSizeControls(TPanelKind panel)
{
    const TPanelVariant& variant = PanelVariantOf(panel);
    TMosaicSizeControls controls;
    controls.PaperIndex = variant.DefaultPaperIndex;
    controls.CustomWidthText = variant.CustomDefaultWidth;
    controls.CustomHeightText = variant.CustomDefaultHeight;
    controls.PpiIndex = kDefaultResolutionIndex;
    return controls;
}

// The order matters: FitMainImage needs the paper pixels, and ApplyPages needs the mosaic and PPI.
TMosaicSizeResult ComputeMosaicSize(const TMosaicSizeInput& input)
{
    TMosaicSizeResult result;
    ApplyPaper(input, result);
    FitMainImage(input, result);
    result.SizeLabel = MosaicSizeLabel(input.Panel, result.MosaicWidth, result.MosaicHeight);
    result.HugeFile = IsHugeMosaic(result.MosaicWidth, result.MosaicHeight);
    ApplyPages(input, result);
    return result;
}

double CustomSideLimit(TSizeUnit unit)
{
    return UnitRow(unit).Limit;
}

// Uses the same condition as ApplyPaper, so an update refuses exactly the edits the recomputation
// would, before it changes the project. The clamped text is discarded.
void CheckCustomSizeTexts(TPanelKind panel, const TMosaicSizeControls& size)
{
    const TPaperSize* paper = PaperAt(panel, size.PaperIndex);
    if (paper == nullptr || !paper->Custom)
        return;
    const TUnitRow& unit = UnitRow(size.CustomUnit);
    ClampCustomText(size.CustomWidthText, unit, "width");
    ClampCustomText(size.CustomHeightText, unit, "height");
}

void ApplyMosaicSize(const TMosaicSizeResult& result, TqxProject07& project)
{
    project.PPI = result.PPI;
    project.MosaicWidth = result.MosaicWidth;
    project.MosaicHeight = result.MosaicHeight;
    project.CropMainImage = result.CropMainImage;
    project.PageWidth = result.PageWidth;
    project.PageHeight = result.PageHeight;
}

TMosaicSizeResult RecomputeMosaicSize(TPanelKind panel, const TMosaicSizeControls& size,
                                      const TPageOutputControls& pages, int mainImageWidth, int mainImageHeight,
                                      TqxProject07& project)
{
    TMosaicSizeInput input;
    input.Panel = panel;
    input.Size = size;
    input.Pages = pages;
    input.MainImageLoaded = project.MainImageLoaded;
    input.MainImageWidth = mainImageWidth;
    input.MainImageHeight = mainImageHeight;
    // The project's current mosaic size and crop flag are what the no-main-image case keeps.
    input.MosaicWidth = project.MosaicWidth;
    input.MosaicHeight = project.MosaicHeight;
    input.CropMainImage = project.CropMainImage;
    TMosaicSizeResult result = ComputeMosaicSize(input);
    ApplyMosaicSize(result, project);
    return result;
}

std::string MosaicSizeLabel(TPanelKind panel, int mosaicWidth, int mosaicHeight)
{
    // For example, on a panel whose variant shows megabytes, 4000 x 3000 gives "4000 x 3000 Pixels
    // = 45MB".
    std::string label = std::to_string(mosaicWidth) + " x " + std::to_string(mosaicHeight) + " Pixels";
    if (PanelVariantOf(panel).SizeLabelShowsMegabytes) {
        label += "   = " + std::to_string(MosaicMegabytes(mosaicWidth, mosaicHeight)) + "MB";
    }
    return label;
}

bool IsHugeMosaic(int mosaicWidth, int mosaicHeight)
{
    // The comparison is strictly greater, so exactly 400 MB is not huge. A 10500 x 10500 mosaic
    // gives 420 and is.
    return MosaicMegabytes(mosaicWidth, mosaicHeight) > kHugeMegabytes;
}

int PagesNeeded(int mosaicSide, int pageSide)
{
    const int side = std::max(1, pageSide);
    // Rounds up: 2500 over 1024 gives 2 + 1 = 3. A mosaic side of 0 gives 0 pages.
    return mosaicSide / side + (mosaicSide % side != 0 ? 1 : 0);
}

TPageLabels ComputePageLabels(const TPageOutputControls& pages, int ppi, int columns, int rows)
{
    const double widthInch = static_cast<double>(pages.PageWidth) / ppi;
    const double heightInch = static_cast<double>(pages.PageHeight) / ppi;
    // Computed in double so that large page edits cannot overflow int.
    const double pageBytes = static_cast<double>(pages.PageWidth) * pages.PageHeight * kBytesPerPixel;
    TPageLabels labels;
    labels.WidthInch = FormatFixed(widthInch, 2) + " inch";
    labels.HeightInch = FormatFixed(heightInch, 2) + " inch";
    labels.WidthCm = FormatFixed(widthInch * 2.54, 2) + " cm";
    labels.HeightCm = FormatFixed(heightInch * 2.54, 2) + " cm";
    labels.PageCount = "Page Count = " + std::to_string(columns) + " x " + std::to_string(rows) + " = " +
                       std::to_string(columns * rows);
    labels.EachPage = "Each Page: " + FormatFixed(pageBytes / static_cast<double>(kMegabyte), 2) + "MB";
    return labels;
}

} // namespace qx
