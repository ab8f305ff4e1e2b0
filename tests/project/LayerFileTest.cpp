/*
 * Tests SaveLayerFile and LoadLayerFile, which store a project's built cell layers in one file in
 * the project folder and restore them. MakeSession gives each test a session whose project stage
 * and folder decide whether saving and loading act at all. SavedSession builds the layers, stamps
 * fields into every cell and saves them. The file is checked as seven 32-bit block sizes, one per
 * layer, followed by the cells in the byte form WriteMosaicCell gives. A table of damaged files
 * checks that each is refused with its own sentence, and checks whether the layout had already
 * been rebuilt when the refusal came.
 */
#include "project/LayerFile.h"
#include "common/ByteIO.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "layout/LayerBuilder.h"
#include "layout/LayoutTestFolder.h"
#include "layout/MosaicCellCodec.h"
#include "project/ProjectLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qx {
namespace {

namespace fs = std::filesystem;

// The plain grid of a 1024 x 1024 mosaic with 48 x 48 cells: 441 cells in
// layer 1, measured on a generated main image, in a project folder of the
// test's own.
class LayerFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.WritePatterns({{{1, 1, 0, 0}}});
        // Created here because MakeSession only names the folder in the project, and saving needs
        // it to exist.
        fs::create_directories(ProjectFolder());
    }

    fs::path ProjectFolder() const { return folder_.Path() / "project"; }
    fs::path LayerFile() const { return ProjectFolder() / kLayerFileName; }

    // A session on the test's folder with the project set up at `stage`.
    std::unique_ptr<Session> MakeSession(int stage) const
    {
        auto session = std::make_unique<Session>(folder_.Path(), 1);
        test::UsePattern(*session, 1, 1024, 1024, 48, 48);
        session->CurrentProject.ProjectStage = stage;
        session->CurrentProject.Projectpath = ProjectFolder().string();
        session->MainImageBitmap = test::GradientPicture(200, 200);
        // Seventeen photo names make 0 to 16 the valid photo indexes, the range loading checks
        // cells against.
        session->RenderCellImgList.assign(17, "photo.jpg");
        return session;
    }

    // A built layout whose cells carry what an assignment and a drawing
    // would have left in them, saved to the layer file.
    std::unique_ptr<Session> SavedSession() const
    {
        auto session = MakeSession(1);
        // Layer 1 is built, then each cell gets values drawn from its index so that neighbouring
        // cells differ. The photo index is i mod 17 and stays within the 17 names, FlipH
        // alternates, CorrRed falls from 0, and FinalDifference wraps at 256.
        BuildLayers(session->CurrentProject, session->MainImageBitmap);
        int i = 0;
        for (TMosaicCell& cell : session->CurrentProject.Layers[0].Cells) {
            cell.PhotoIndex = i % 17;
            cell.HasPhoto = true;
            cell.FlipH = i % 2 == 0;
            cell.CorrRed = -i;
            cell.FinalDifference = i % 256;
            ++i;
        }
        SaveLayerFile(session->CurrentProject);
        return session;
    }

    test::LayoutTestFolder folder_;
};

// Encodes every cell of a layer in the same form the file stores after its header, so file bytes
// and layer bytes can be compared directly.
std::vector<std::uint8_t> CellBytes(const TQXLayer& layer)
{
    ByteWriter out;
    for (const TMosaicCell& cell : layer.Cells)
        WriteMosaicCell(out, cell);
    return out.Data();
}

TEST_F(LayerFileTest, StageZeroNeitherWritesNorReads)
{
    auto session = MakeSession(0);
    BuildLayers(session->CurrentProject, session->MainImageBitmap);
    // At stage 0 saving writes nothing. Even after SavedSession leaves a file in the same folder,
    // loading returns false and layer 1 stays empty.
    SaveLayerFile(session->CurrentProject);
    EXPECT_FALSE(fs::exists(LayerFile()));

    SavedSession();
    auto fresh = MakeSession(0);
    EXPECT_FALSE(LoadLayerFile(fresh->CurrentProject, fresh->MainImageBitmap, fresh->Masks,
                               static_cast<int>(fresh->RenderCellImgList.size())));
    EXPECT_EQ(fresh->CurrentProject.Layers[0].CellCount(), 0);
}

TEST_F(LayerFileTest, HoldsSevenBlockSizesAndThenEveryCell)
{
    const auto session = SavedSession();
    const std::vector<std::uint8_t> bytes = ReadWholeFile(LayerFile());
    // Seven block sizes of 4 bytes make a 28-byte header, and 441 cells of 576 bytes make 254,016
    // bytes, so the file holds 254,044 bytes.
    ASSERT_EQ(bytes.size(), 254'044u);
    ByteReader reader(bytes);
    EXPECT_EQ(reader.I32(), 441 * 576);
    for (int k = 2; k <= 7; ++k)
        EXPECT_EQ(reader.I32(), 0) << "layer " << k;
    // Layers 2 to 7 have empty blocks, so the bytes after the header are layer 1's cells alone.
    const std::vector<std::uint8_t> cells(bytes.begin() + 28, bytes.end());
    EXPECT_EQ(cells, CellBytes(session->CurrentProject.Layers[0]));
}

TEST_F(LayerFileTest, LoadRebuildsThePatternAndRestoresTheCells)
{
    const auto saved = SavedSession();
    auto loaded = MakeSession(1);
    // The pattern is cleared so that the equality below can hold only if loading rebuilt it.
    loaded->CurrentProject.CurrentPattern = TQXPattern{};
    ASSERT_TRUE(LoadLayerFile(loaded->CurrentProject, loaded->MainImageBitmap, loaded->Masks,
                              static_cast<int>(loaded->RenderCellImgList.size())));
    EXPECT_EQ(loaded->CurrentProject.CurrentPattern, saved->CurrentProject.CurrentPattern);
    // All seven layers are compared, so the empty layers must come back empty too.
    for (std::size_t k = 0; k < 7; ++k)
        EXPECT_EQ(CellBytes(loaded->CurrentProject.Layers[k]), CellBytes(saved->CurrentProject.Layers[k]))
            << "layer " << k + 1;
}

TEST_F(LayerFileTest, MissingFileChangesNothing)
{
    auto session = MakeSession(2);
    // Three placeholder cells mark the layer. A missing file must return false and leave them as
    // they are.
    session->CurrentProject.Layers[0].Cells.resize(3);
    EXPECT_FALSE(LoadLayerFile(session->CurrentProject, session->MainImageBitmap, session->Masks,
                               static_cast<int>(session->RenderCellImgList.size())));
    EXPECT_EQ(session->CurrentProject.Layers[0].CellCount(), 3);
}

// A damaged or foreign layer file, made from a good one.
struct TBadFile {
    const char* Name;
    std::function<void(std::vector<std::uint8_t>&)> Damage;
    std::string Fault; // the sentence after the file's name
    // True when the refusal comes after the layout was rebuilt, which the test sees as layer 1
    // holding 441 cells instead of the 3 it set.
    bool LayoutRebuilt;
};

// Writes v little-endian into the four bytes at `at`. A negative value such as -576 goes in as its
// two's-complement bytes through the unsigned cast.
void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Rewrites cell `index` (counted over all layers) of a layer file's bytes.
std::function<void(std::vector<std::uint8_t>&)> EditCell(std::size_t index, std::function<void(TMosaicCell&)> edit)
{
    return [index, edit](std::vector<std::uint8_t>& bytes) {
        // Cell k starts after the 28-byte header, k whole cells in.
        const std::size_t at = 28 + index * kMosaicCellBytes;
        ByteReader reader(std::span<const std::uint8_t>(bytes).subspan(at, kMosaicCellBytes));
        // The cell is decoded, edited and encoded again, so each edit names a field and the rest
        // of the cell keeps the codec's byte form.
        TMosaicCell cell = ReadMosaicCell(reader);
        edit(cell);
        ByteWriter out;
        WriteMosaicCell(out, cell);
        std::copy(out.Data().begin(), out.Data().end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    };
}

TEST_F(LayerFileTest, RefusesAFileThatDoesNotFitItselfOrTheLayout)
{
    // Rows marked false are refused from the file's own sizes. Rows marked true are consistent in
    // themselves and are refused against the rebuilt layout. Sentences count cells from 1: index
    // 22 is cell 23, which with 441 cells as 21 rows of 21 sits at (48, 48, 96, 96).
    const TBadFile rows[] = {
        {"truncated",
         [](auto& b) { b.pop_back(); },
         " is 254043 bytes long, but its block sizes announce 254044.",
         false},
        {"longer than announced",
         [](auto& b) { b.push_back(0); },
         " is 254045 bytes long, but its block sizes announce 254044.",
         false},
        {"header cut short",
         [](auto& b) { b.resize(10); },
         " is 10 bytes long, too short for its 28-byte header.",
         false},
        {"block of part of a cell",
         [](auto& b) { PutI32(b, 0, 100); },
         " gives layer 1 a block of 100 bytes, which is not a whole number of 576-byte cells.",
         false},
        {"negative block",
         [](auto& b) { PutI32(b, 8, -576); },
         " gives layer 3 a block of -576 bytes, which is not a whole number of 576-byte cells.",
         false},
        {"one cell fewer than the layout",
         [](auto& b) {
             // Dropping the last cell and lowering layer 1's size keeps the length equal to what
             // the sizes announce, so only the layout comparison can catch it.
             b.resize(b.size() - 576);
             PutI32(b, 0, 440 * 576);
         },
         " does not match the project: layer 1 holds 440 cells in the file but 441 in the layout.",
         true},
        {"cells moved to layer 7",
         [](auto& b) {
             // Layer 1's size moves into layer 7's slot at offset 24, so the total still matches
             // and only the per-layer cell count differs.
             PutI32(b, 0, 0);
             PutI32(b, 24, 441 * 576);
         },
         " does not match the project: layer 1 holds 0 cells in the file but 441 in the layout.",
         true},
        {"rectangle spanning every int",
         EditCell(0, [](TMosaicCell& c) { c.CellRect = {INT_MIN, 0, INT_MAX, 24}; }),
         " does not match the project: cell 1 of layer 1 has the rectangle (-2147483648, 0, 2147483647, 24) "
         "where the layout has (0, 0, 48, 48).",
         true},
        {"rectangle moved by a pixel",
         EditCell(22, [](TMosaicCell& c) { c.CellRect.Left += 1; }),
         " does not match the project: cell 23 of layer 1 has the rectangle (49, 48, 96, 96) "
         "where the layout has (48, 48, 96, 96).",
         true},
        {"photo past the list",
         EditCell(440, [](TMosaicCell& c) { c.PhotoIndex = 17; }),
         " does not match the project: cell 441 of layer 1 shows photo 17, but the project has photos 0 to 16.",
         true},
        {"negative photo",
         EditCell(3, [](TMosaicCell& c) { c.PhotoIndex = INT_MIN; }),
         " does not match the project: cell 4 of layer 1 shows photo -2147483648, but the project has photos 0 "
         "to 16.",
         true},
        {"photo flag without a photo",
         EditCell(5, [](TMosaicCell& c) { c.PhotoIndex = -1; }),
         " does not match the project: cell 6 of layer 1 is marked as showing a photo but names none.",
         true},
        {"turn off the steps",
         EditCell(6, [](TMosaicCell& c) { c.RotationAngle = 7; }),
         " does not match the project: cell 7 of layer 1 is turned by 7 degrees, which is not a multiple of 15 "
         "from 0 to 345.",
         true},
        {"full turn",
         EditCell(6, [](TMosaicCell& c) { c.RotationAngle = 360; }),
         " does not match the project: cell 7 of layer 1 is turned by 360 degrees, which is not a multiple of 15 "
         "from 0 to 345.",
         true},
    };
    // The good file is saved once. Each row damages a fresh copy and writes it over the layer file
    // before loading.
    SavedSession();
    const std::vector<std::uint8_t> good = ReadWholeFile(LayerFile());
    for (const TBadFile& row : rows) {
        std::vector<std::uint8_t> bytes = good;
        row.Damage(bytes);
        WriteFileAtomically(LayerFile(), bytes);
        auto session = MakeSession(1);
        // Three placeholder cells show whether loading reached the rebuild before it threw.
        session->CurrentProject.Layers[0].Cells.resize(3);
        try {
            LoadLayerFile(session->CurrentProject, session->MainImageBitmap, session->Masks,
                          static_cast<int>(session->RenderCellImgList.size()));
            ADD_FAILURE() << row.Name << ": accepted";
        } catch (const QuiltixError& e) {
            EXPECT_EQ(e.what(), "The layer file " + QuotedPath(LayerFile()) + row.Fault) << row.Name;
        }
        // 441 means the layout was rebuilt before the refusal; 3 means it was never touched.
        EXPECT_EQ(session->CurrentProject.Layers[0].CellCount(), row.LayoutRebuilt ? 441 : 3) << row.Name;
    }
}

TEST_F(LayerFileTest, SavingWithoutAProjectFolderIsRefused)
{
    auto session = MakeSession(1);
    // With no project folder the save throws instead of writing anywhere.
    session->CurrentProject.Projectpath.clear();
    EXPECT_THROW(SaveLayerFile(session->CurrentProject), QuiltixError);
}

} // namespace
} // namespace qx
