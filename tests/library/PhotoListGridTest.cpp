/*
 * Tests how PhotoListGrid reads and writes its list format. The first line gives the column and
 * row counts, separated by a comma. Each later line is either a "column,row,text" cell or a "cw"
 * column-width line. Every malformed input must raise a QuiltixError that names the file and the
 * line number. ErrorOf turns a parse into its message, and the MalformedList suite runs every row
 * of the MalformedCases table through it. The remaining tests cover the row-count cut, the size
 * limits, line endings, default headings, multi-line texts, the save/load round trip, refused
 * texts and resizing.
 */
#include "library/PhotoListGrid.h"
#include "common/QuiltixError.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Parses text under the file name "bad.lst". It returns the QuiltixError message, or "no error" if
// parsing succeeds, so each table row can be checked with one string comparison. Exceptions of any
// other type are not caught and fail the test.
std::string ErrorOf(std::string_view text)
{
    try {
        qx::PhotoListGrid::Parse(text, "bad.lst");
    } catch (const qx::QuiltixError& e) {
        return e.what();
    }
    return "no error";
}

// The counts are compared with ASSERT so that the loops below never index past the smaller grid.
// Then every column width and every cell is compared, and each failure is tagged with its column
// and row.
void ExpectSameGrid(const qx::PhotoListGrid& a, const qx::PhotoListGrid& b)
{
    ASSERT_EQ(a.ColCount(), b.ColCount());
    ASSERT_EQ(a.RowCount(), b.RowCount());
    for (int c = 0; c < a.ColCount(); ++c) {
        EXPECT_EQ(a.ColumnWidth(c), b.ColumnWidth(c)) << "column " << c;
        for (int r = 0; r < a.RowCount(); ++r)
            EXPECT_EQ(a.Cell(c, r), b.Cell(c, r)) << "cell " << c << "," << r;
    }
}

// One malformed input. Label names the generated test instance, and Text is the whole file
// content, with its line endings written out.
struct MalformedCase {
    const char* Label;
    const char* Text;
    const char* Problem; // what follows "is malformed at line "
};

const MalformedCase MalformedCases[] = {
    {"Empty", "", "1: the first line must give the column and row counts separated by a comma."},
    {"NoComma", "3 12\r\n0,1,a\r\n", "1: the first line must give the column and row counts separated by a comma."},
    {"ZeroColumns", "0,12\r\n", "1: the column count \"0\" is not a number from 1 to 64."},
    {"ZeroRows", "3,0\r\n", "1: the row count \"0\" is not a number from 1 to 1000000."},
    {"ColumnsNotNumber", "x,5\r\n", "1: the column count \"x\" is not a number from 1 to 64."},
    {"RowsNotNumber", "3,1a\r\n", "1: the row count \"1a\" is not a number from 1 to 1000000."},
    {"ThirdField", "3,4,5\r\n", "1: the row count \"4,5\" is not a number from 1 to 1000000."},
    {"TooManyColumns", "65,2\r\n", "1: the column count \"65\" is not a number from 1 to 64."},
    {"TooManyRows", "3,1000001\r\n", "1: the row count \"1000001\" is not a number from 1 to 1000000."},
    {"HugeCount", "99999999999999999999,2\r\n",
     "1: the column count \"99999999999999999999\" is not a number from 1 to 64."},
    {"OneComma", "3,4\r\n0,1,a.jpg\r\n1,2\r\n",
     "3: a cell line must give a column, a row and a text separated by commas."},
    {"NoCommaCell", "3,4\n0,1,a\njunk\n", "3: a cell line must give a column, a row and a text separated by commas."},
    {"ColumnNotNumber", "3,4\n0,1,a\nz,1,b\n", "3: the column \"z\" is not a number."},
    {"RowNotNumber", "3,4\n0,y,b\n", "2: the row \"y\" is not a number."},
    {"ColumnOutside", "3,4\n3,1,b\n", "2: the cell at column 3, row 1 lies outside the grid of 3 columns and 4 rows."},
    {"RowOutside", "3,4\n0,4,b\n", "2: the cell at column 0, row 4 lies outside the grid of 3 columns and 4 rows."},
    {"LargestRowNumber", "3,4\n0,9223372036854775807,b\n",
     "2: the cell at column 0, row 9223372036854775807 lies outside the grid of 3 columns and 4 rows."},
    {"NegativeColumn", "3,4\n-1,1,b\n",
     "2: the cell at column -1, row 1 lies outside the grid of 3 columns and 4 rows."},
    {"BlankLinesCount", "3,4\r\n\r\n\r\n0,1,x\r\nbad\r\n",
     "5: a cell line must give a column, a row and a text separated by commas."},
    {"WidthWithoutValue", "3,4\ncw 0\n",
     "2: a column width line must be \"cw\", a separator, a column number, a comma and a width."},
    {"WidthNotNumber", "3,4\ncw:1,wide\n",
     "2: a column width line must be \"cw\", a separator, a column number, a comma and a width."},
    {"WidthColumnOutside", "3,4\ncw 5,40\n", "2: the width line's column 5 lies outside the grid of 3 columns."},
};

// Google Test calls PrintTo to show a parameter in failure output; printing only the Label keeps
// that output to one word.
void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.Label;
}

class MalformedList : public ::testing::TestWithParam<MalformedCase> {};

} // namespace

// Every message is the fixed prefix naming "bad.lst", followed by the line number and the problem
// from the table.
TEST_P(MalformedList, IsRefusedNamingFileAndLine)
{
    const MalformedCase& c = GetParam();
    EXPECT_EQ(ErrorOf(c.Text), std::string("The list file \"bad.lst\" is malformed at line ") + c.Problem);
}

// The name generator uses each Label as the test name, for example
// MalformedList.IsRefusedNamingFileAndLine/ZeroRows. Labels must therefore be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(PhotoListGrid, MalformedList, ::testing::ValuesIn(MalformedCases),
                         [](const auto& row) { return std::string(row.param.Label); });

// A short file declaring a huge count would otherwise hold a million empty
// rows, each a nameless photo to the libraries.
TEST(PhotoListGrid, DeclaredRowsAreCutToWhatTheLinesCanFill)
{
    // The four expectations all fit min(declared, max(cell lines + 2, highest row + 1)). With no
    // cells, that gives 2. With two cells up to row 2, it gives 4. With three cells under a
    // declared 3, it gives 3. With one cell at row 40, it gives max(3, 41) = 41.
    EXPECT_EQ(qx::PhotoListGrid::Parse("1,1000000\r\n", "huge.lst").RowCount(), 2);
    EXPECT_EQ(qx::PhotoListGrid::Parse("3,1000000\r\n0,1,a.jpg\r\n0,2,b.jpg\r\n", "huge.lst").RowCount(), 4);
    EXPECT_EQ(qx::PhotoListGrid::Parse("3,3\r\n0,1,a.jpg\r\n0,2,b.jpg\r\n0,2,c.jpg\r\n", "exact.lst").RowCount(), 3);
    EXPECT_EQ(qx::PhotoListGrid::Parse("3,50\r\n0,40,far.jpg\r\n", "reach.lst").RowCount(), 41);
}

// The upper bounds named in the malformed table, 64 columns and 1000000 rows, are themselves
// accepted. A cell on the last row (999999) or in the last column (63) keeps the full size and is
// readable there.
TEST(PhotoListGrid, LargestDeclaredSizesAreAccepted)
{
    const qx::PhotoListGrid tall = qx::PhotoListGrid::Parse("3,1000000\r\n0,999999,last\r\n", "tall.lst");
    EXPECT_EQ(tall.RowCount(), 1000000);
    EXPECT_EQ(tall.Cell(0, 999999), "last");
    const qx::PhotoListGrid wide = qx::PhotoListGrid::Parse("64,2\r\n63,1,edge\r\n", "wide.lst");
    EXPECT_EQ(wide.ColCount(), 64);
    EXPECT_EQ(wide.Cell(63, 1), "edge");
}

// Load takes the file name from the path, so the message carries the full path string rather than
// a short name. The file is written in binary mode so that CRLF reaches the disk unchanged.
TEST(PhotoListGrid, LoadNamesTheFileInItsError)
{
    const fs::path file = qx::test::FreshTestFolder("qx_photolistgrid_") / "filelist.lst";
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("3,4\r\n0,9,x\r\n", f);
    std::fclose(f);
    try {
        qx::PhotoListGrid::Load(file);
        FAIL() << "a cell outside the grid was accepted";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The list file \"" + file.string() +
                                             "\" is malformed at line 2: the cell at column 0, row 9 lies "
                                             "outside the grid of 3 columns and 4 rows.");
    }
}

// Only the first two commas split a cell line. Everything after them is kept verbatim, so "2,2,,,"
// gives the text "," and the spaces around " 12 KB " survive.
TEST(PhotoListGrid, CellTextRunsToTheEndOfTheLineCommasIncluded)
{
    const qx::PhotoListGrid grid =
        qx::PhotoListGrid::Parse("3,4\r\n0,1,a, b,,c.jpg\r\n2,2,,\r\n1,1, 12 KB \r\n", "l.lst");
    EXPECT_EQ(grid.Cell(0, 1), "a, b,,c.jpg");
    EXPECT_EQ(grid.Cell(2, 2), ",");
    EXPECT_EQ(grid.Cell(1, 1), " 12 KB ");
}

TEST(PhotoListGrid, CrLfAndLfReadAlike)
{
    // Each '|' becomes LF in one copy and CRLF in the other. The "cw 0,250" line sets column 0 to
    // 250, and column 1, which has no width line, keeps DefaultColumnWidth.
    const std::string body = "3,4|cw 0,250|0,0,Name|0,1,/p/a.jpg|1,1,3 KB|0,2,b c.bmp|2,2,BMP|";
    std::string lf = body;
    std::string crlf;
    for (char& ch : lf)
        if (ch == '|')
            ch = '\n';
    for (char ch : body)
        crlf += ch == '|' ? std::string("\r\n") : std::string(1, ch);
    const qx::PhotoListGrid a = qx::PhotoListGrid::Parse(lf, "lf.lst");
    const qx::PhotoListGrid b = qx::PhotoListGrid::Parse(crlf, "crlf.lst");
    ExpectSameGrid(a, b);
    EXPECT_EQ(b.Cell(0, 1), "/p/a.jpg");
    EXPECT_EQ(b.Cell(2, 2), "BMP");
    EXPECT_EQ(b.ColumnWidth(0), 250);
    EXPECT_EQ(b.ColumnWidth(1), qx::PhotoListGrid::DefaultColumnWidth);
}

// Row 0 starts with the headings "File Name", "Size" and "Type" for columns 0 to 2. A row-0 cell
// in the file replaces only its own column. In a two-column grid, Cell(2, 0) lies outside the grid
// and reads as empty instead of throwing.
TEST(PhotoListGrid, DefaultHeadingsGiveWayToRowZeroOfTheFile)
{
    const qx::PhotoListGrid grid = qx::PhotoListGrid::Parse("3,2\r\n1,0,Bytes\r\n", "h.lst");
    EXPECT_EQ(grid.Cell(0, 0), "File Name");
    EXPECT_EQ(grid.Cell(1, 0), "Bytes");
    EXPECT_EQ(grid.Cell(2, 0), "Type");
    const qx::PhotoListGrid narrow = qx::PhotoListGrid::Parse("2,2\r\n", "n.lst");
    EXPECT_EQ(narrow.Cell(1, 0), "Size");
    EXPECT_EQ(narrow.Cell(2, 0), "");
}

TEST(PhotoListGrid, MultiLineTextsAreDecodedFromTheirStandIns)
{
    // A text that contains character 8 is decoded as multi-line: a tab followed by character 8
    // becomes CR LF, and a lone character 8 becomes LF. So "one\t\btwo\b" reads as "one\r\ntwo\n".
    const qx::PhotoListGrid grid = qx::PhotoListGrid::Parse("3,4\r\n0,1,one\t\btwo\b\r\n0,2,tab\there\r\n", "m.lst");
    EXPECT_EQ(grid.Cell(0, 1), "one\r\ntwo\n");
    EXPECT_EQ(grid.Cell(0, 2), "tab\there") << "a text without character 8 keeps its tab";
}

TEST(PhotoListGrid, SaveAndLoadRoundTripExactly)
{
    // Width 320 and width 0 must both survive the round trip. Cells where (r + c) % 3 == 2 stay
    // unset, for example row 0, column 2. The other cells cycle through texts with commas, CRLF,
    // bare LF, a tab, a leading comma and a leading "cw", and some of them overwrite headings in
    // row 0.
    qx::PhotoListGrid grid(4, 7);
    grid.SetColumnWidth(0, 320);
    grid.SetColumnWidth(3, 0);
    const char* texts[] = {"",     "Photo, with, commas", "first\r\nsecond", "only\nfeeds\n",
                           "\r\n", "tab\tinside",         ",leading comma",  "cw looks like a width line"};
    int i = 0;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            if ((r + c) % 3 != 2)
                grid.SetCell(c, r, texts[i++ % std::size(texts)]);
    const fs::path file = qx::test::FreshTestFolder("qx_photolistgrid_") / "round.lst";
    grid.Save(file);
    ExpectSameGrid(qx::PhotoListGrid::Load(file), grid);

    // ToText gives the same text that Save writes. Every LF in it must follow a CR, so a bare line
    // feed inside a cell, as in "only\nfeeds\n", cannot appear raw in the file.
    const std::string text = grid.ToText(file);
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1))
        ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "a line ends without CR at offset " << p;
}

// Save must refuse a text it cannot encode, and it must do so before the file is created. A text
// without LF counts as single-line and may not hold CR or character 8. A text with LF may not hold
// a tab or character 8.
TEST(PhotoListGrid, TextsTheFormatCannotHoldAreRefusedBeforeWriting)
{
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"lone\rreturn", "a single-line text may hold neither a carriage return nor character 8."},
        {"back\bspace", "a single-line text may hold neither a carriage return nor character 8."},
        {"tab\tand\nfeed", "a multi-line text may hold neither a tab nor character 8."},
        {"back\band\nfeed", "a multi-line text may hold neither a tab nor character 8."},
    };
    const fs::path dir = qx::test::FreshTestFolder("qx_photolistgrid_");
    // Each case uses a fresh 3x3 grid and the same path. Because no save succeeds, the file must
    // still be absent after every case.
    for (const auto& c : cases) {
        qx::PhotoListGrid grid(3, 3);
        grid.SetCell(2, 1, c.Text);
        const fs::path file = dir / "refused.lst";
        try {
            grid.Save(file);
            ADD_FAILURE() << "saved " << c.Text;
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), "The list file \"" + file.string() +
                                                 "\" cannot hold the text of the cell at column 2, row 1: " + c.Reason);
        }
        EXPECT_FALSE(fs::exists(file));
    }
}

// Shrinking the grid drops the cells outside the new size, and growing it back brings empty cells,
// not the old texts. SetCell outside the grid throws std::out_of_range, while Cell outside the
// grid returns an empty string.
TEST(PhotoListGrid, ResizingKeepsCellsInsideAndDropsTheRest)
{
    qx::PhotoListGrid grid(3, 3);
    grid.SetCell(2, 2, "corner");
    grid.SetCell(0, 1, "kept");
    grid.SetColCount(2);
    grid.SetColCount(3);
    EXPECT_EQ(grid.Cell(2, 2), "");
    EXPECT_EQ(grid.Cell(0, 1), "kept");
    grid.SetRowCount(1);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.Cell(0, 1), "");
    EXPECT_THROW(grid.SetCell(3, 0, "x"), std::out_of_range);
    EXPECT_EQ(grid.Cell(5, 5), "");
}
