/*
 * Checks that the mosaic exporter writes PNG, JPEG, TIFF and BMP files whose pixels independent
 * readers decode back to the mosaic's colours. It covers both an in-memory bitmap and a drawn
 * project whose page BMPs are stitched together. Helpers build a test picture with a hard edge and
 * write a fake drawn project as page files. Results are read back through libpng, TurboJPEG and
 * the support readers. The writer is chosen by the file's extension, so one loop over names covers
 * every format. Further cases check that refusals carry exact messages and leave no output file,
 * and that each format records the print resolution in its own unit.
 */
#include "render/MosaicExport.h"

#include "common/QuiltixError.h"
#include "imaging/BmpCodec.h"
#include "imaging/JpegWriter.h"
#include "imaging/TiffWriter.h"
#include "project/ProjectFiles.h"
#include "project/PageGrid.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"
#include "support/WrittenPictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qx;

namespace {

// Read back by libpng's own simple reader and by TurboJPEG, neither of
// which the writers use, as 8-bit RGB rows.
struct TRgbPicture {
    // Size of the decoded picture; both stay 0 when a PNG cannot be opened, so the callers' size
    // assertions stop the check.
    int Width = 0;
    int Height = 0;
    // Row-major, three bytes per pixel in red, green, blue order, with no padding between rows.
    std::vector<std::uint8_t> Rgb;
};

TRgbPicture ReadPng(const fs::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    TRgbPicture picture;
    // On failure the test is marked failed and an empty 0 x 0 picture is returned.
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        ADD_FAILURE() << image.message;
        return picture;
    }
    // Setting the format after the header is read asks libpng to convert whatever the file holds
    // to 8-bit RGB, and PNG_IMAGE_SIZE then sizes the buffer for that format.
    image.format = PNG_FORMAT_RGB;
    picture.Width = static_cast<int>(image.width);
    picture.Height = static_cast<int>(image.height);
    picture.Rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed back to back, the layout Difference indexes.
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) << image.message;
    return picture;
}

TRgbPicture ReadJpeg(const fs::path& file)
{
    // Reads the whole file one byte at a time; a file that cannot be opened gives an empty buffer,
    // so the header decode below fails and the test is marked failed.
    const std::vector<std::uint8_t> bytes = [&] {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        std::vector<std::uint8_t> all;
        for (int c; in && (c = std::fgetc(in)) != EOF;)
            all.push_back(static_cast<std::uint8_t>(c));
        if (in)
            std::fclose(in);
        return all;
    }();
    TRgbPicture picture;
    tjhandle handle = tjInitDecompress();
    int subsampling = 0;
    int colourSpace = 0;
    EXPECT_EQ(tjDecompressHeader3(handle, bytes.data(), bytes.size(), &picture.Width, &picture.Height, &subsampling,
                                  &colourSpace),
              0);
    // Width x height x 3 bytes: for 67 x 41 that is 2747 pixels, 8241 bytes.
    picture.Rgb.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
    // A pitch of 0 packs rows at width x 3 bytes, and TJPF_RGB gives the same channel order as the
    // PNG reader.
    EXPECT_EQ(tjDecompress2(handle, bytes.data(), bytes.size(), picture.Rgb.data(), picture.Width, 0, picture.Height,
                            TJPF_RGB, 0),
              0);
    tjDestroy(handle);
    return picture;
}

// Largest and mean channel difference of the read-back picture against the
// mosaic's colours.
std::pair<int, double> Difference(const TRgbPicture& read, const TBitmap32& expected)
{
    int largest = 0;
    double sum = 0;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const TColor32 c = expected.Pixel(x, y);
            // Rows are indexed with the read picture's own width, so it must be at least as large
            // as the expected one; callers assert equal sizes before calling.
            const std::uint8_t* p = read.Rgb.data() + (static_cast<std::size_t>(y) * read.Width + x) * 3;
            for (const auto& [got, want] : {std::pair{p[0], RedOf(c)}, {p[1], GreenOf(c)}, {p[2], BlueOf(c)}}) {
                const int d = std::abs(static_cast<int>(got) - static_cast<int>(want));
                largest = std::max(largest, d);
                sum += d;
            }
        }
    // The mean is over every channel of every pixel: for 67 x 41 the sum is divided by 8241.
    return {largest, sum / (3.0 * expected.Width() * expected.Height())};
}

// A smooth picture with a hard edge, like cells meeting, of odd size.
TBitmap32 MosaicPicture(int width, int height)
{
    // Columns left of width / 2 hold one gradient and the rest another, so for width 67 the
    // colours jump between columns 32 and 33; channel values wrap modulo 256 to stay in byte
    // range.
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, x < width / 2 ? Color32(x * 4 % 256, 120 + y % 100, 40)
                                                 : Color32(200, y * 3 % 256, 255 - x % 256));
    return picture;
}

void ExpectReadsBack(const fs::path& file, const TBitmap32& mosaic)
{
    SCOPED_TRACE(file.filename().string());
    // The format is chosen from the file name, so each name in kPictureNames is read back with the
    // reader for its own format.
    switch (PictureFormatOf(file)) {
    case TPictureFormat::Png: {
        const TRgbPicture read = ReadPng(file);
        ASSERT_EQ(read.Width, mosaic.Width());
        ASSERT_EQ(read.Height, mosaic.Height());
        // PNG is lossless, so no channel may differ at all.
        EXPECT_EQ(Difference(read, mosaic).first, 0);
        break;
    }
    case TPictureFormat::Jpeg: {
        const TRgbPicture read = ReadJpeg(file);
        ASSERT_EQ(read.Width, mosaic.Width());
        ASSERT_EQ(read.Height, mosaic.Height());
        // Quality 95 without subsampling: a few steps on average, more only
        // beside the hard edge.
        const auto [largest, mean] = Difference(read, mosaic);
        EXPECT_LE(mean, 2.0);
        EXPECT_LE(largest, 40);
        break;
    }
    case TPictureFormat::Tiff:
        EXPECT_EQ(test::LargestChannelDifference(test::ReadTiffPicture(file), mosaic), 0);
        break;
    case TPictureFormat::Bmp: {
        const TBitmap32 read = LoadBmpFile(file);
        ASSERT_EQ(read.Width(), mosaic.Width());
        ASSERT_EQ(read.Height(), mosaic.Height());
        // Only the low 24 bits are compared, so the fourth byte of each 32-bit pixel is ignored;
        // ASSERT stops at the first differing pixel and reports its place.
        for (int y = 0; y < mosaic.Height(); ++y)
            for (int x = 0; x < mosaic.Width(); ++x)
                ASSERT_EQ(read.Pixel(x, y) & 0xFFFFFF, mosaic.Pixel(x, y) & 0xFFFFFF) << x << "," << y;
        break;
    }
    }
}

// Upper-case JPG and TIFF, and both the long and short form of each extension, check that the
// format is recognised in any of these spellings.
const std::vector<std::string> kPictureNames = {"poster.png", "poster.JPG", "poster.jpeg", "poster.bmp",
                                                "poster.tif", "poster.TIFF"};

TEST(ExportMosaic, EveryFormatReadsBackAsTheMosaic)
{
    test::TestFolder folder("qx-export-");
    const TBitmap32 mosaic = MosaicPicture(67, 41);
    for (const std::string& name : kPictureNames) {
        // Quality 95 is the setting the JPEG bounds in ExpectReadsBack assume; each format is
        // written under its own name in the same folder.
        ExportMosaic(mosaic, folder.Path() / name, 95);
        ExpectReadsBack(folder.Path() / name, mosaic);
    }
}

// A drawn project whose mosaic of width x height lies on pages of the given
// size, each page filled beyond the mosaic with a colour that must not show.
TBitmap32 WriteDrawnProject(const fs::path& folder, int width, int height, int pageWidth, int pageHeight)
{
    fs::create_directories(folder);
    TqxProject07 project;
    project.Projectpath = folder.string();
    // Stage 2 marks the project as drawn; AProjectNotYetDrawnSaysSo shows that stage 1 is refused.
    project.ProjectStage = 2;
    project.MosaicWidth = width;
    project.MosaicHeight = height;
    project.PageWidth = pageWidth;
    project.PageHeight = pageHeight;
    SaveProjectFiles(project);
    const TBitmap32 mosaic = MosaicPicture(width, height);
    // Page (i, j) covers mosaic columns from i * pageWidth and rows from j * pageHeight.
    const TPageGrid grid = PageGridOf(project);
    for (int i = 0; i < grid.Columns; ++i)
        for (int j = 0; j < grid.Rows; ++j) {
            // Magenta fills the parts of edge pages beyond the mosaic; any such pixel in the
            // export would break the exact comparisons.
            TBitmap32 page = test::PlainPicture(pageWidth, pageHeight, Color32(255, 0, 255));
            for (int y = 0; y < pageHeight; ++y)
                for (int x = 0; x < pageWidth; ++x)
                    if (mosaic.Inside(i * pageWidth + x, j * pageHeight + y))
                        page.SetPixel(x, y, mosaic.Pixel(i * pageWidth + x, j * pageHeight + y));
            // Written as 32-bit BMPs under the name the grid gives page (i, j), such as
            // output_x1y1.bmp.
            SaveBmp32(folder / PageFileName(grid, i, j), page);
        }
    return mosaic;
}

struct TPagesCase {
    const char* Name;
    int PageWidth;
    int PageHeight;
};

class ExportProjectMosaic : public testing::TestWithParam<TPagesCase> {};

TEST_P(ExportProjectMosaic, PagesAreStitchedAndCutToTheMosaic)
{
    test::TestFolder folder("qx-export-");
    const TBitmap32 mosaic = WriteDrawnProject(folder.Path() / "project", 67, 41, GetParam().PageWidth,
                                               GetParam().PageHeight);
    for (const std::string& name : kPictureNames) {
        qx::ExportProjectMosaic(folder.Path() / "project", folder.Path() / name, 95);
        ExpectReadsBack(folder.Path() / name, mosaic);
    }
}

// OnePage fits the mosaic exactly; with 30 x 25 pages the third column of pages holds only mosaic
// columns 60 to 66, and with 67 x 7 pages the page starting at row 35 holds mosaic rows 35 to 40
// plus one row of magenta.
INSTANTIATE_TEST_SUITE_P(Pages, ExportProjectMosaic,
                         testing::Values(TPagesCase{"OnePage", 67, 41}, TPagesCase{"ThreeByTwo", 30, 25},
                                         TPagesCase{"OneColumnOfThinPages", 67, 7}),
                         [](const testing::TestParamInfo<TPagesCase>& param) { return param.param.Name; });

TEST(ExportMosaicErrors, RefusalsNameTheFileAndTheFault)
{
    test::TestFolder folder("qx-export-");
    const fs::path project = folder.Path() / "project";
    // 20 x 10 on 8 x 8 pages reaches a second column and row of pages, so output_x1y1.bmp exists
    // until the last row removes it.
    WriteDrawnProject(project, 20, 10, 8, 8);
    const std::string out = (folder.Path() / "out.png").string();
    struct TRow {
        const char* Name;
        std::function<void()> Act;
        std::string Message;
    };
    // Rows run in this order against one folder, so the page removed by the last row cannot affect
    // the earlier ones; the no-project row points at the parent folder, which holds only the
    // project subfolder and no project.QX8.
    const std::vector<TRow> rows = {
        {"unknown extension", [&] { ExportMosaic(MosaicPicture(4, 4), folder.Path() / "out.gif"); },
         "The picture \"" + (folder.Path() / "out.gif").string() +
             "\" cannot be written: its name must end in .bmp, .png, .jpg, .jpeg, .tif or .tiff to choose the "
             "format."},
        {"quality 0", [&] { ExportMosaic(MosaicPicture(4, 4), out, 0); },
         "The picture \"" + out + "\" cannot be written with the quality 0: it must lie between 1 and 100."},
        {"no project", [&] { qx::ExportProjectMosaic(folder.Path(), out); },
         "The folder \"" + folder.Path().string() + "\" holds no project (no project.QX8 in it)."},
        {"missing page",
         [&] {
             fs::remove(project / "output_x1y1.bmp");
             qx::ExportProjectMosaic(project, out);
         },
         "The BMP file \"" + (project / "output_x1y1.bmp").string() + "\" cannot be opened."},
    };
    for (const TRow& row : rows) {
        try {
            row.Act();
            ADD_FAILURE() << row.Name << ": no error";
        } catch (const QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), row.Message) << row.Name;
        }
        // Checked after every row, including those refused before any output would be written.
        EXPECT_FALSE(fs::exists(out)) << row.Name << ": a half picture was left";
    }
}

struct TResolutionCase {
    const char* File;
    int Ppi;
    const char* Stored;
};

class ExportResolution : public testing::TestWithParam<TResolutionCase> {};

// A print shop reads the size of the print from these fields, so every
// format states the project's PPI, in the unit of the format.
TEST_P(ExportResolution, EveryFormatStatesThePrintResolution)
{
    test::TestFolder folder("qx-export-");
    const TResolutionCase& row = GetParam();
    // First the PPI is passed directly with the bitmap; the second half reaches the same writers
    // through the project.
    ExportMosaic(MosaicPicture(30, 20), folder.Path() / row.File, 90, row.Ppi);
    EXPECT_EQ(test::StoredResolution(folder.Path() / row.File), row.Stored) << "from the window's bitmap";

    const fs::path project = folder.Path() / "project";
    WriteDrawnProject(project, 30, 20, 16, 16);
    TqxProject07 settings;
    const fs::path projectFile = project / "project.QX8";
    std::vector<std::string> cellImages;
    // The project is loaded back, given the case's PPI and saved, so the stitched export must take
    // the resolution from the project file.
    ASSERT_TRUE(LoadProjectFiles(settings, projectFile, cellImages));
    settings.PPI = row.Ppi;
    SaveProjectFiles(settings);
    // The name is pages plus the case's extension, such as pages.png, so the second file does not
    // overwrite the first.
    const fs::path fromPages = folder.Path() / ("pages" + fs::path(row.File).extension().string());
    qx::ExportProjectMosaic(project, fromPages, 90);
    EXPECT_EQ(test::StoredResolution(fromPages), row.Stored) << "from the project's pages";
}

// Per-metre values are the PPI divided by 0.0254 metres per inch, rounded: 150 gives 5905.5,
// stored as 5906, and 72 gives 2834.6, stored as 2835.
INSTANTIATE_TEST_SUITE_P(Formats, ExportResolution,
                         testing::Values(TResolutionCase{"a.png", 150, "5906 per metre"},
                                         TResolutionCase{"a.bmp", 150, "5906 per metre"},
                                         TResolutionCase{"a.jpg", 150, "150 per inch"},
                                         TResolutionCase{"a.tif", 150, "150 per inch"},
                                         TResolutionCase{"b.png", 72, "2835 per metre"},
                                         TResolutionCase{"b.bmp", 300, "11811 per metre"},
                                         TResolutionCase{"b.jpg", 300, "300 per inch"},
                                         TResolutionCase{"b.tif", 96, "96 per inch"}),
                         [](const testing::TestParamInfo<TResolutionCase>& param) {
                             std::string name = param.param.File;
                             // Test names may hold only letters, digits and underscores, so the
                             // dot after the one-letter stem is replaced: a.png at 150 becomes
                             // a_png150.
                             name[1] = '_';
                             return name + std::to_string(param.param.Ppi);
                         });

// Rows of one colour for any height, held as a single row, so a picture
// beyond JPEG's limit costs no memory.
class TTallRows final : public TPictureRows {
public:
    // One row of width value-initialised colours is returned for every row index, so memory stays
    // at one row whatever the height.
    TTallRows(int width, int height) : width_(width), height_(height), row_(static_cast<std::size_t>(width)) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const TColor32* Row(int) override { return row_.data(); }

private:
    int width_;
    int height_;
    std::vector<TColor32> row_;
};

TEST(ExportMosaicErrors, AJpegBeyondTheFormatsLimitPointsToPngAndTiff)
{
    test::TestFolder folder("qx-export-");
    const fs::path file = folder.Path() / "tall.jpg";
    // 65501 is one row past the 65500-pixel side limit quoted in the expected message.
    TTallRows rows(40, 65501);
    try {
        SaveJpeg(file, rows, 90);
        ADD_FAILURE() << "no error";
    } catch (const QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The JPEG file \"" + file.string() +
                                             "\" cannot be written: a 40 x 65501 picture exceeds the format's "
                                             "limit of 65500 pixels a side; write it as PNG or TIFF instead.");
    }
    // The refusal must come before the file is created.
    EXPECT_FALSE(fs::exists(file));
    // A fresh source of the same height shows that TIFF accepts what JPEG refuses.
    TTallRows tiffRows(40, 65501);
    SaveTiff(folder.Path() / "tall.tif", tiffRows);
    EXPECT_EQ(test::ReadTiffPicture(folder.Path() / "tall.tif").Height(), 65501);
}

TEST(ExportMosaicErrors, AProjectNotYetDrawnSaysSo)
{
    test::TestFolder folder("qx-export-");
    TqxProject07 project;
    project.Projectpath = folder.Path().string();
    // Stage 1 with no page files: the export must refuse with a message asking for a render.
    project.ProjectStage = 1;
    SaveProjectFiles(project);
    try {
        qx::ExportProjectMosaic(folder.Path(), folder.Path() / "out.jpg");
        ADD_FAILURE() << "no error";
    } catch (const QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The project in \"" + folder.Path().string() + "\" has no finished mosaic yet: render it first.");
    }
}

} // namespace
