/*
 * Loads and saves the input as a project's layer file, against one session built once for the
 * process. The session has a single-layer grid pattern, a 96 x 96 mosaic of 16 x 16 cells and
 * three cell photos. Before each load the project stage is set back to 1 and the main image to a
 * fresh 64 x 64 bitmap, so every input starts from the same state.
 */
#include "FuzzInput.h"

#include "project/LayerFile.h"
#include "session/Session.h"

#include <memory>

namespace {

// A project of the plain grid: a 96 x 96 mosaic of 16 x 16 cells (36 cells
// in layer 1) over a small main image, with three cell photos.
std::unique_ptr<qx::Session> MakeSession()
{
    // One mask holding one pattern of one layer. It is written under app/masks before the session
    // is made on that app folder.
    const std::string grid = "[brief]\nmaskcount=1\n[mask1]\nmaskname=square\npatterncount=1\n"
                             "[mask1,pat1]\npatternname=grid\nlayercount=1\n"
                             "[mask1,pat1,layer1]\nHorzFactor=1\nVertFactor=1\n";
    qx::fuzz::WriteInput({reinterpret_cast<const std::uint8_t*>(grid.data()), grid.size()},
                         "app/masks/patterndefine.ini");
    auto session = std::make_unique<qx::Session>(qx::fuzz::ScratchFolder() / "app", 1);
    qx::TqxProject07& project = session->CurrentProject;
    project.MosaicWidth = project.MosaicHeight = 96;
    project.CellWidth = project.CellHeight = 16;
    project.MaskIndex = project.PatternIndex = 1;
    // The input is written to project.LYS inside this project folder on every run.
    project.Projectpath = (qx::fuzz::ScratchFolder() / "project").string();
    session->RenderCellImgList = {"a.jpg", "b.jpg", "c.jpg"};
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so the pattern file and the session are set up once and reused for every input.
    static const std::unique_ptr<qx::Session> session = MakeSession();
    return qx::fuzz::Refusable([&] {
        qx::fuzz::WriteInput(qx::fuzz::Bytes(data, size), "project/project.LYS");
        session->CurrentProject.ProjectStage = 1;
        session->MainImageBitmap = qx::TBitmap32(64, 64);
        // The photo count passed is the three names of the render list.
        qx::LoadLayerFile(session->CurrentProject, session->MainImageBitmap, session->Masks,
                          static_cast<int>(session->RenderCellImgList.size()));
        qx::SaveLayerFile(session->CurrentProject);
    });
}
