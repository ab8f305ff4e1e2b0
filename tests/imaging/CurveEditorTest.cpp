/*
 * Drives the curve editor as mouse events would: a press grabs a nearby point, a move drags the
 * grabbed point or only hovers, and a release ends the drag. Each change is written back to the
 * store slot of the open mode. On the picture a point's y is 256 minus its value, so (50, 190)
 * sits at (50, 66). Further tests cover opening, loading, saving and applying curves, the drawn
 * polyline and preview heights, and the folder the file dialogs open in.
 */
#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/CurveEditor.h"
#include "imaging/CurveFile.h"
#include "imaging/CurveTable.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using qx::TCurveEditor;
using qx::TCurveEditorMode;
using qx::TCurvePoints;

namespace {

// On the picture the points sit at (10, 1), (50, 66), (100, 106), (150, 136), (200, 156).
const TCurvePoints kEnhance{{{10, 255}, {50, 190}, {100, 150}, {150, 120}, {200, 100}}};
// Two points 10 apart: a press between them is close to both.
const TCurvePoints kPair{{{0, 0}, {100, 100}, {110, 100}, {200, 50}, {255, 0}}};

fs::path FreshFolder()
{
    return qx::test::FreshTestFolder("qx_curveeditor_");
}

// Test names from the rows' descriptions.
std::string RowName(const auto& row)
{
    std::string name = row.param.name;
    // Google Test accepts only letters, digits and underscores in parameter names, so each space
    // becomes an underscore.
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

// The store is declared before the editor, so it is built first and the editor can hold it. The
// constructor fills the mode's slot before Open reads it.
struct EditorFixture {
    qx::CurveStore store;
    TCurveEditor editor{store};

    explicit EditorFixture(const TCurvePoints& points, TCurveEditorMode mode = TCurveEditorMode::Enhance)
    {
        store.Points(mode) = points;
        editor.Open(mode);
    }
};

struct PressCase {
    const char* name;
    TCurvePoints points;
    int X, Y;
    std::optional<int> grabbed;
};

// PrintTo makes Google Test show a row by its name in failure messages instead of dumping its
// bytes.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

// The distance is the sum of the horizontal and vertical gaps, and it must be below twenty. (69,
// 66) is 19 from (50, 66) and grabs point 1, (40, 57) is 10 + 9 = 19, and (40, 56) is 10 + 10 =
// 20, which grabs nothing. In kPair, (105, 156) is 5 from both (100, 156) and (110, 156), and the
// later index 2 wins.
const PressCase kPressCases[] = {
    {"On the point", kEnhance, 50, 66, 1},
    {"Nineteen to the right", kEnhance, 69, 66, 1},
    {"Twenty to the right", kEnhance, 70, 66, std::nullopt},
    {"Nineteen split over both axes", kEnhance, 40, 57, 1},
    {"Twenty split over both axes", kEnhance, 40, 56, std::nullopt},
    {"Nineteen below", kEnhance, 100, 125, 2},
    {"Close to two takes the later", kPair, 105, 156, 2},
    {"Far from all", kEnhance, 250, 250, std::nullopt},
};

class CurveEditorPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(CurveEditorPress, GrabsTheLastPointCloserThanTwenty)
{
    const PressCase& c = GetParam();
    EditorFixture f(c.points);
    f.editor.Press(c.X, c.Y);
    EXPECT_EQ(f.editor.Grabbed(), c.grabbed);
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveEditorPress, ::testing::ValuesIn(kPressCases),
                         RowName<::testing::TestParamInfo<PressCase>>);

struct HoverCase {
    const char* name;
    TCurvePoints points;
    int X, Y;
    std::optional<int> hovered;
};

void PrintTo(const HoverCase& c, std::ostream* os)
{
    *os << c.name;
}

// Hovering uses the same distance with a limit below ten: (150, 145) is 9 from (150, 136), while
// 146 is 10.
const HoverCase kHoverCases[] = {
    {"Nine away", kEnhance, 150, 145, 3},
    {"Ten away", kEnhance, 150, 146, std::nullopt},
    {"Close to two takes the later", kPair, 105, 156, 2},
};

class CurveEditorHover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(CurveEditorHover, HoversTheLastPointCloserThanTen)
{
    const HoverCase& c = GetParam();
    EditorFixture f(c.points);
    f.editor.Move(c.X, c.Y);
    EXPECT_EQ(f.editor.Hovered(), c.hovered);
    // A move with nothing grabbed must leave every point where it was.
    EXPECT_EQ(f.editor.Points(), c.points) << "a move without a grab moved a point";
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveEditorHover, ::testing::ValuesIn(kHoverCases),
                         RowName<::testing::TestParamInfo<HoverCase>>);

} // namespace

TEST(CurveEditor, DragMovesTheGrabbedPointAndTheStoreFollows)
{
    EditorFixture f(kEnhance);
    f.editor.Press(100, 106);
    f.editor.Move(90, 56);
    TCurvePoints expected = kEnhance;
    // Pressing at (100, 106) grabs point 2, and Move(90, 56) gives it x 90 and value 256 − 56 =
    // 200. The store's enhance slot gets the same points, while the alpha slot keeps its empty
    // value.
    expected[2] = {90, 200};
    EXPECT_EQ(f.editor.Points(), expected);
    EXPECT_EQ(f.store.EnhancePoints, expected);
    EXPECT_EQ(f.store.AlphaPoints, TCurvePoints{}) << "the other mode's store was touched";

    f.editor.Release();
    // After Release a move only hovers, so the points stay put.
    f.editor.Move(120, 56);
    EXPECT_EQ(f.editor.Points(), expected) << "a move after the release dragged the point";
}

// The grab holds the second position in x order: once the dragged point
// passes its neighbour, the neighbour sits there and follows the mouse.
TEST(CurveEditor, DragAcrossANeighbourLeapfrogs)
{
    EditorFixture f(kEnhance);
    f.editor.Press(50, 66);
    // Points stay sorted by x. Moving point 1 to x 120 puts it after (100, 150), and index 1 then
    // holds that neighbour. The next Move(125, 66) therefore drags (100, 150) to (125, 190),
    // leaving {120, 190} and {125, 190}.
    f.editor.Move(120, 66);
    EXPECT_EQ(f.editor.Points(), (TCurvePoints{{{10, 255}, {100, 150}, {120, 190}, {150, 120}, {200, 100}}}));
    EXPECT_EQ(f.editor.Grabbed(), 1);

    f.editor.Move(125, 66);
    EXPECT_EQ(f.editor.Points(), (TCurvePoints{{{10, 255}, {120, 190}, {125, 190}, {150, 120}, {200, 100}}}));
}

TEST(CurveEditor, PointDraggedOffThePictureIsClampedInPointsStoreAndDrawing)
{
    EditorFixture f(kEnhance);
    f.editor.Press(10, 1);
    // (-30, -40) would give x −30 and value 296, which clamp to 0 and 255. The point is drawn at y
    // 1, and the polyline one pixel above it at y 0.
    f.editor.Move(-30, -40);
    const TCurvePoints expected{{{0, 255}, {50, 190}, {100, 150}, {150, 120}, {200, 100}}};
    EXPECT_EQ(f.editor.Points(), expected);
    EXPECT_EQ(f.store.EnhancePoints, expected);
    EXPECT_EQ(qx::PointOnCurvePicture(f.editor.Points()[0]), (qx::TPicturePoint{0, 1}));
    EXPECT_EQ(qx::CurvePolyline(f.editor.Points())[1], (qx::TPicturePoint{0, 0}));

    // The same grabbed point, dragged to (400, 300), clamps to (255, 0) and after sorting by x
    // ends at index 4.
    f.editor.Move(400, 300);
    EXPECT_EQ(f.editor.Points()[4], (qx::TCurvePoint{255, 0}));
}

TEST(CurveEditor, OpeningStartsFromTheModesStoreSortedAndClamped)
{
    qx::CurveStore store;
    store.EnhancePoints = kEnhance;
    // Opening clamps (300, 5) to (255, 5) and (20, −4) to (20, 0), sorts all five by x, and writes
    // the result back to the store.
    store.AlphaPoints = {{{300, 5}, {20, -4}, {10, 10}, {0, 0}, {0, 0}}};
    TCurveEditor editor(store);
    editor.Open(TCurveEditorMode::Alpha);
    const TCurvePoints expected{{{0, 0}, {0, 0}, {10, 10}, {20, 0}, {255, 5}}};
    EXPECT_EQ(editor.Points(), expected);
    EXPECT_EQ(store.AlphaPoints, expected);
    editor.Open(TCurveEditorMode::Enhance);
    EXPECT_EQ(editor.Points(), kEnhance);
}

TEST(CurveEditor, LoadThenApplyAppliesTheLoadedPointsClamped)
{
    const fs::path file = FreshFolder() / "mine.amc";
    qx::ByteWriter w;
    // The ten values read as five x and value pairs: (5, 7), (20, 300), (40, 30), (−9, 60) and
    // (90, 10). After clamping and sorting, (−9, 60) becomes the first point (0, 60) and 300
    // becomes 255.
    for (std::int32_t v : {5, 7, 20, 300, 40, 30, -9, 60, 90, 10})
        w.I32(v);
    qx::WriteFileAtomically(file, w.Data());

    EditorFixture f(kEnhance, TCurveEditorMode::Alpha);
    f.editor.Load(file);
    const TCurvePoints expected{{{0, 60}, {5, 7}, {20, 255}, {40, 30}, {90, 10}}};
    EXPECT_EQ(f.store.AlphaPoints, expected);

    TCurvePoints enhance = kPair;
    TCurvePoints alpha{};
    // In alpha mode ApplyTo replaces only the alpha points, so alpha receives the loaded curve and
    // enhance keeps kPair.
    f.editor.ApplyTo(enhance, alpha);
    EXPECT_EQ(alpha, expected);
    EXPECT_EQ(enhance, kPair) << "alpha mode wrote the enhance curve";
}

TEST(CurveEditor, SaveThenLoadRoundTripsAndAMissingFileIsRefused)
{
    const fs::path dir = FreshFolder();
    EditorFixture f(kEnhance);
    f.editor.Save(dir / "saved.ehc");
    EXPECT_EQ(fs::file_size(dir / "saved.ehc"), qx::kCurveFileSize);

    EditorFixture other(kPair);
    other.editor.Load(dir / "saved.ehc");
    EXPECT_EQ(other.store.EnhancePoints, kEnhance);

    // Loading a missing file throws an error that names the file, and the editor keeps the points
    // it loaded before.
    try {
        other.editor.Load(dir / "none.ehc");
        FAIL() << "a missing curve file was loaded";
    } catch (const qx::QuiltixError& e) {
        EXPECT_NE(std::string(e.what()).find("none.ehc"), std::string::npos) << e.what();
    }
    EXPECT_EQ(other.editor.Points(), kEnhance);
}

TEST(CurveEditor, DefaultReadsTheModesFileAndAMissingOneChangesNothing)
{
    const fs::path app = FreshFolder();
    fs::create_directories(qx::CurveFolder(app));
    qx::WriteCurveFile(qx::DefaultAlphaCurveFile(app), kPair);

    EditorFixture enhance(kEnhance);
    // Only the alpha default exists. In enhance mode LoadDefault returns false and keeps the
    // points, while alpha mode loads kPair into both the editor and the store.
    EXPECT_FALSE(enhance.editor.LoadDefault(app));
    EXPECT_EQ(enhance.editor.Points(), kEnhance);

    EditorFixture alpha(kEnhance, TCurveEditorMode::Alpha);
    EXPECT_TRUE(alpha.editor.LoadDefault(app));
    EXPECT_EQ(alpha.editor.Points(), kPair);
    EXPECT_EQ(alpha.store.AlphaPoints, kPair);
}

TEST(CurveEditor, PolylineRunsFromEdgeToEdgeOnePixelAboveThePoints)
{
    const auto line = qx::CurvePolyline(kEnhance);
    const std::array<qx::TPicturePoint, 7> expected{
        {{0, 0}, {10, 0}, {50, 65}, {100, 105}, {150, 135}, {200, 155}, {255, 155}}};
    EXPECT_EQ(line, expected);
}

TEST(CurveEditor, PreviewShowsTheCorrectionInEnhanceModeAndTheTableInAlphaMode)
{
    const qx::TCurveTable table = qx::BuildCurveTable(kEnhance);
    // The enhance preview height at entry i is i × table[i] / 255, so entry 0 is 0 and entry 255
    // is the table's 100. The alpha preview shows the table itself.
    const auto enhance = qx::CurvePreviewHeights(table, TCurveEditorMode::Enhance);
    const auto alpha = qx::CurvePreviewHeights(table, TCurveEditorMode::Alpha);
    EXPECT_EQ(enhance[0], 0);
    EXPECT_EQ(enhance[30], 26); // 30 * 222 / 255, truncated
    EXPECT_EQ(enhance[255], 100);
    EXPECT_EQ(alpha[0], 255);
    EXPECT_EQ(alpha[30], 222);
    EXPECT_EQ(alpha[255], 100);
}

TEST(CurveEditor, DialogsOpenInTheUsersCurveFolderMadeWhenMissing)
{
    const fs::path root = FreshFolder();
    const fs::path app = root / "share" / "quiltix";
    fs::create_directories(qx::CurveFolder(app));
    // This builds an environment lookup that answers only HOME, with the given value or with
    // nothing.
    auto home = [&](std::optional<std::string> value) {
        return [value](std::string_view name) { return name == "HOME" ? value : std::nullopt; };
    };
    const fs::path user = root / ".local" / "share" / "quiltix" / "config" / "enhance";
    // For an application folder ending in share/quiltix with HOME set, the dialog folder lies
    // under HOME/.local/share/quiltix and is created. Without HOME it falls back to the
    // application's own curve folder.
    EXPECT_EQ(qx::CurveDialogFolder(app, home(root.string())), user);
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_EQ(qx::CurveDialogFolder(app, home(std::nullopt)), qx::CurveFolder(app));

    const fs::path buildTree = root / "bin";
    // A folder not ending in share/quiltix, such as a build tree's bin, uses its own curve folder
    // even with HOME set, and that folder gets created.
    EXPECT_EQ(qx::CurveDialogFolder(buildTree, home(root.string())), qx::CurveFolder(buildTree));
    EXPECT_TRUE(fs::is_directory(qx::CurveFolder(buildTree)));
}
