/*
 * Tests the canvas step and main image enlargement. PrepareCanvas loads the file named by
 * MainimageFilename into the session's MainImageBitmap, decoding a JPEG at a reduced scale,
 * cropping and greying as the project asks, and sets the bitmap's draw mode and resampler. It then
 * fills MosaicBitmap at the mosaic size with the stretched main image or the background colour,
 * logging four lines. It throws before logging anything when the main image or the mosaic size is
 * unusable. EnlargeMainImage scales the main image up when it has too few pixels for the layout's
 * cells. The fixture gives a square 1024 x 1024 mosaic whose size each test may change through
 * project().
 */
#include "render/Canvas.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "layout/LayoutTestFolder.h"
#include "project/ProjectLayout.h"
#include "render/RenderTestSupport.h"
#include "support/RecordingReporter.h"
#include "support/TestEncoders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qx {
namespace {

// A session on a folder of the test's own whose project has the default
// settings, a 1024 x 1024 mosaic of 48 x 48 cells and the main image file
// written by Use().
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One pattern is written so that UsePattern can select pattern index 1.
        folder_.WritePatterns({{{1, 1, 0, 0}}});
        session_ = std::make_unique<Session>(folder_.Path(), 1);
        test::UsePattern(*session_, 1, 1024, 1024, 48, 48);
    }

    // The main image is written as a BMP inside the project folder, and the record names it there.
    void Use(const TBitmap32& mainImage)
    {
        session_->CurrentProject.MainimageFilename = folder_.WriteBmp("project/mainimage.bmp", mainImage).string();
    }

    // A JPEG takes the scaled-decode path, which the BMP written by Use does not.
    void UseJpeg(const TBitmap32& mainImage)
    {
        const std::filesystem::path file = folder_.Path() / "mainimage.jpg";
        const std::vector<std::uint8_t> bytes = EncodeJpeg(mainImage);
        WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
        session_->CurrentProject.MainimageFilename = file.string();
    }

    // Every pixel of the canvas equals `expected`.
    void ExpectCanvasFilledWith(TColor32 expected) const
    {
        const TBitmap32& canvas = session_->MosaicBitmap;
        ASSERT_EQ(canvas.Width(), project().MosaicWidth);
        ASSERT_EQ(canvas.Height(), project().MosaicHeight);
        // Mismatches are counted rather than asserted pixel by pixel, so a wrong canvas produces
        // one failure message instead of thousands.
        int wrong = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                wrong += canvas.Pixel(x, y) != expected ? 1 : 0;
        EXPECT_EQ(wrong, 0) << std::hex << "first pixel " << canvas.Pixel(0, 0) << ", expected " << expected;
    }

    // This returns a reference into the session, so fields set through it steer the next
    // PrepareCanvas call.
    TqxProject07& project() const { return session_->CurrentProject; }

    test::LayoutTestFolder folder_;
    std::unique_ptr<Session> session_;
    test::RecordingReporter reporter_;
};

// Watches nothing; tells the step whether the canvas is shown.
class CanvasWatcher final : public RenderReporter {
public:
    explicit CanvasWatcher(bool shows) : shows_(shows) {}
    void AddLogLine(const std::string&) override {}
    void SetProgress(int) override {}
    void ShowJobLabel(const std::string&) override {}
    void HideJobLabel() override {}
    // Returning false lets a test check what the step skips when the canvas is not on screen.
    bool ShowsCanvas() const override { return shows_; }

private:
    bool shows_;
};

// Red grows with the column, so a crop shows which columns it kept.
TBitmap32 ColumnCodedPicture(int width, int height)
{
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, Color32(x % 256, x / 256 * 60, y % 256));
    return picture;
}

TEST_F(CanvasTest, LogsItsFourLinesInOrder)
{
    Use(test::GradientPicture(64, 64));
    PrepareCanvas(*session_, reporter_);
    const std::vector<std::string> expected = {"Init render.............Done", "Init MainImage.............Done",
                                               "Step1 -- Init Canvas.............Done",
                                               "Step2 -- Background............Done"};
    EXPECT_EQ(reporter_.Lines, expected);
    ASSERT_FALSE(reporter_.Progress.empty());
    // Progress is reported and starts at 0.
    EXPECT_EQ(reporter_.Progress.front(), 0);
}

TEST_F(CanvasTest, PaintsTheMainImageOrTheBackgroundColour)
{
    struct TRow {
        const char* Name;
        bool MainImageAsBackground;
        // 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF, as the second row expects.
        std::uint32_t BackgroundColor; // 0x00BBGGRR
        TColor32 Expected;
    };
    const TRow rows[] = {
        {"default background colour", false, 0, Color32(0, 0, 0)},
        {"colour value with red in its low byte", false, 0x00FF8040, Color32(0x40, 0x80, 0xFF)},
        {"main image, though stored transparent", true, 0x00FF8040, Color32(10, 200, 30)},
    };
    // The main image is a plain colour with alpha 0, so stretching it to 200 x 150 keeps one
    // colour, and an opaque canvas shows that the stored alpha is not kept.
    Use(test::PlainPicture(40, 30, Color32(10, 200, 30, 0)));
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        project().MosaicWidth = 200;
        project().MosaicHeight = 150;
        project().MainImageAsBackground = row.MainImageAsBackground;
        project().BackgroundColor = row.BackgroundColor;
        project().StretchFilter = static_cast<std::uint8_t>(TResampler::Linear);
        PrepareCanvas(*session_, reporter_);
        ExpectCanvasFilledWith(row.Expected);
    }
    // After the runs, the main image is set to blend and to the resampler given by StretchFilter.
    EXPECT_EQ(session_->MainImageBitmap.DrawMode, TDrawMode::Blend);
    EXPECT_EQ(session_->MainImageBitmap.Resampler, TResampler::Linear);
}

TEST_F(CanvasTest, StretchesTheMainImageOnlyOverACanvasThatIsShown)
{
    struct TRow {
        const char* Name;
        bool Shown, MainImageAsBackground;
        TColor32 Expected;
    };
    const TRow rows[] = {
        {"shown main image", true, true, Color32(10, 200, 30)},
        {"unseen main image leaves the first fill, colour 0", false, true, 0},
        {"unseen background colour", false, false, Color32(0x40, 0x80, 0xFF)},
    };
    Use(test::PlainPicture(40, 30, Color32(10, 200, 30, 0)));
    project().MosaicWidth = 200;
    project().MosaicHeight = 150;
    project().BackgroundColor = 0x00FF8040;
    project().StretchFilter = static_cast<std::uint8_t>(TResampler::Linear);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        project().MainImageAsBackground = row.MainImageAsBackground;
        TBitmap32& image = session_->MainImageBitmap;
        // These settings are reset before each row, so the checks below show that PrepareCanvas
        // sets them even when the canvas is hidden.
        image.DrawMode = TDrawMode::Opaque;
        image.Resampler = TResampler::Nearest;
        // Whether the canvas is shown decides whether the main image is stretched onto it.
        CanvasWatcher watcher(row.Shown);
        PrepareCanvas(*session_, watcher);
        ExpectCanvasFilledWith(row.Expected);
        if (!row.MainImageAsBackground)
            continue;
        // Later steps draw and measure the main image with these settings.
        EXPECT_EQ(image.DrawMode, TDrawMode::Blend);
        EXPECT_EQ(image.Resampler, TResampler::Linear);
        // Every pixel of the main image is made opaque, although the file stored alpha 0.
        int transparent = 0;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                transparent += AlphaOf(image.Pixel(x, y)) != 255 ? 1 : 0;
        EXPECT_EQ(transparent, 0);
    }
}

// An 800 x 600 JPEG decodes at eighths of its size: 200 x 150 at 2/8,
// 300 x 225 at 3/8.
TEST_F(CanvasTest, DecodesAJpegMainImageAtTheSmallestScaleCoveringTheMosaic)
{
    struct TRow {
        const char* Name;
        int MosaicWidth, MosaicHeight;
        bool Crop;
        int Width, Height;
    };
    const TRow rows[] = {
        {"a quarter covers exactly", 200, 150, false, 200, 150},
        {"one column more needs three eighths", 201, 150, false, 300, 225},
        {"the crop to a square keeps the mosaic covered", 150, 150, true, 150, 150},
        {"a mosaic larger than the file takes it whole", 1000, 600, false, 800, 600},
    };
    UseJpeg(ColumnCodedPicture(800, 600));
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        project().MosaicWidth = row.MosaicWidth;
        project().MosaicHeight = row.MosaicHeight;
        project().CropMainImage = row.Crop;
        PrepareCanvas(*session_, reporter_);
        EXPECT_EQ(session_->MainImageBitmap.Width(), row.Width);
        EXPECT_EQ(session_->MainImageBitmap.Height(), row.Height);
    }
}

TEST_F(CanvasTest, AMainImageOfAnotherFormatIsLaidOnTheBorderColour)
{
    TBitmap32 picture(64, 64);
    picture.Clear(Color32(200, 40, 40, 0));
    const std::filesystem::path file = folder_.Path() / "mainimage.webp";
    const std::vector<std::uint8_t> bytes = test::EncodeWebp(picture, {1, true});
    WriteFileAtomically(file, std::span<const std::uint8_t>(bytes));
    project().MainimageFilename = file.string();
    // 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and that is the colour the fully
    // transparent WebP pixels show in the loaded bitmap.
    project().BorderColor = 0x00336699;
    PrepareCanvas(*session_, reporter_);
    EXPECT_EQ(session_->MainImageBitmap.Pixel(10, 10), Color32(0x99, 0x66, 0x33));
}

TEST_F(CanvasTest, CropsAndGreysTheMainImageAsTheProjectAsks)
{
    struct TRow {
        const char* Name;
        bool Crop, Mono;
        int Width, Height;
        int FirstColumn; // the column of the file that becomes column 0
    };
    // The fixture's mosaic is square, so a 400 x 300 image crops to 300 x 300, starting at column
    // (400 - 300) / 2 = 50.
    const TRow rows[] = {
        {"as loaded", false, false, 400, 300, 0},
        {"cropped to the square mosaic, centred", true, false, 300, 300, 50},
        {"grey", false, true, 400, 300, 0},
        {"cropped and grey", true, true, 300, 300, 50},
    };
    const TBitmap32 original = ColumnCodedPicture(400, 300);
    Use(original);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        project().CropMainImage = row.Crop;
        project().MonoMainImage = row.Mono;
        PrepareCanvas(*session_, reporter_);
        const TBitmap32& image = session_->MainImageBitmap;
        ASSERT_EQ(image.Width(), row.Width);
        ASSERT_EQ(image.Height(), row.Height);
        // Only the first and last columns are sampled, which is enough to show which columns the
        // crop kept, since each column has its own colour.
        for (const int x : {0, row.Width - 1}) {
            const TColor32 got = image.Pixel(x, 7);
            const TColor32 source = original.Pixel(row.FirstColumn + x, 7);
            if (row.Mono) {
                EXPECT_EQ(RedOf(got), GreenOf(got)) << "column " << x;
                EXPECT_EQ(RedOf(got), BlueOf(got)) << "column " << x;
            } else {
                // Only the low 24 bits are compared, so any change to alpha does not fail the
                // test.
                EXPECT_EQ(got & 0xFFFFFFu, source & 0xFFFFFFu) << "column " << x;
            }
        }
    }
}

// Without its main image a job would match and draw against black and
// report success, so the canvas step ends it, naming the file.
TEST_F(CanvasTest, MissingOrUnknownMainImageEndsTheStep)
{
    const std::filesystem::path notAPicture = folder_.Path() / "notes.jpg";
    WriteFileAtomically(notAPicture, std::string_view("not a picture"));
    // The first path does not exist; the second is a text file with a .jpg name.
    for (const std::filesystem::path& file : {folder_.Path() / "project" / "gone.jpg", notAPicture}) {
        project().MainimageFilename = file.string();
        // A small bitmap is placed here first, so the width check below shows that a failed load
        // leaves the earlier main image in place.
        session_->MainImageBitmap = test::PlainPicture(5, 6, Color32(1, 2, 3));
        try {
            PrepareCanvas(*session_, reporter_);
            ADD_FAILURE() << file << " accepted";
        } catch (const QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The main image " + QuotedPath(file) +
                          " is missing or is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture.");
        }
        EXPECT_EQ(session_->MainImageBitmap.Width(), 5);
    }
    // The error comes before the first log line is written.
    EXPECT_TRUE(reporter_.Lines.empty());
}

TEST_F(CanvasTest, RefusesAMosaicWithoutArea)
{
    Use(test::GradientPicture(64, 64));
    // Zero on either side, or a negative width, counts as a mosaic without area.
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, 100}}) {
        project().MosaicWidth = w;
        project().MosaicHeight = h;
        EXPECT_THROW(PrepareCanvas(*session_, reporter_), QuiltixError) << w << " x " << h;
    }
    EXPECT_TRUE(reporter_.Lines.empty());
}

// Cells are counted on a plain grid: mosaic / cell size per side.
struct TEnlargeCase {
    const char* Name;
    int ImageWidth, ImageHeight;
    int MosaicWidth, MosaicHeight, CellSide;
    int PatternIndex; // 2 names no pattern, so no layer is enabled
    int ExpectedWidth, ExpectedHeight;
};

class EnlargeMainImageTest : public ::testing::TestWithParam<TEnlargeCase> {};

TEST_P(EnlargeMainImageTest, GrowsEachSideByTheShortfallFactor)
{
    const TEnlargeCase& c = GetParam();
    test::LayoutTestFolder folder;
    folder.WritePatterns({{{1, 1, 0, 0}}});
    Session session(folder.Path(), 1);
    // This test uses its own session rather than the fixture's, so each row can choose its mosaic
    // and cell sizes.
    test::UsePattern(session, c.PatternIndex, c.MosaicWidth, c.MosaicHeight, c.CellSide, c.CellSide);
    const TColor32 colour = Color32(90, 140, 220);
    session.MainImageBitmap = test::PlainPicture(c.ImageWidth, c.ImageHeight, colour);
    // EnlargeMainImage takes only the record and the bitmap, and changes the bitmap in place.
    EnlargeMainImage(session.CurrentProject, session.MainImageBitmap);
    const TBitmap32& image = session.MainImageBitmap;
    ASSERT_EQ(image.Width(), c.ExpectedWidth);
    ASSERT_EQ(image.Height(), c.ExpectedHeight);
    if (!image.Empty()) {
        // The centre pixel keeps the image's colour after scaling.
        EXPECT_EQ(image.Pixel(image.Width() / 2, image.Height() / 2) & 0xFFFFFFu, colour & 0xFFFFFFu);
    }
}

// 400 / 10 by 250 / 10 gives 40 x 25 = 1000 cells, which need 64,000 pixels at 64 per cell. A 100
// x 100 image has 10,000, a shortfall factor of 6.4, so each side becomes 640. 320 x 200 already
// has 64 per cell and stays as it is. For 1 x 639 over 10 cells, the height reaches 640 while the
// width stays 1. Without cells, or with an empty image, nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, EnlargeMainImageTest,
    ::testing::Values(TEnlargeCase{"ThousandCellsOnAHundredSquare", 100, 100, 400, 250, 10, 1, 640, 640},
                      TEnlargeCase{"ExactlySixtyFourPixelsPerCell", 320, 200, 400, 250, 10, 1, 320, 200},
                      TEnlargeCase{"OnePixelShort", 1, 639, 100, 10, 10, 1, 1, 640},
                      TEnlargeCase{"NoCells", 10, 10, 400, 250, 10, 2, 10, 10},
                      TEnlargeCase{"EmptyImage", 0, 0, 400, 250, 10, 1, 0, 0}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace qx
