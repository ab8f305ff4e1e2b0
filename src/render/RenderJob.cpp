#include "render/RenderJob.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "common/StopCheckingReporter.h"
#include "imaging/BmpCodec.h"
#include "imaging/CurveTable.h"
#include "layout/LayerBuilder.h"
#include "layout/LayerWeights.h"
#include "library/LibraryFeatureCaches.h"
#include "library/LibraryIndexing.h"
#include "library/PhotoMeasure.h"
#include "matching/TileAssignment.h"
#include "project/LayerFile.h"
#include "project/PageGrid.h"
#include "project/ProjectFiles.h"
#include "project/ProjectLayout.h"
#include "project/ProjectLock.h"
#include "render/Canvas.h"
#include "render/LeftOutPhotos.h"
#include "render/MosaicOutput.h"
#include "render/ProjectRecords.h"
#include "render/RenderChecks.h"
#include "render/Reports.h"
#include "session/Session.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace qx {

namespace fs = std::filesystem;

namespace {

// Runs one step; a failure inside it is re-raised naming the step, so the
// user learns both what the job was doing and which file was at fault.
void Step(const char* what, const std::function<void()>& body)
{
    try {
        body();
    } catch (const QuiltixError& e) {
        throw QuiltixError(std::string(what) + " failed: " + e.what());
    } catch (const std::bad_alloc&) {
        throw QuiltixError(std::string(what) + " failed: there is not enough memory.");
    }
}

void BuildCurveTables(TqxProject07& project)
{
    project.EnhanceTable = BuildCurveTable(project.EnhanceCurve);
    project.AlphaTable = BuildCurveTable(project.AlphaCurve);
}

// For each photo the last index build could not read, the sentence that
// names it and says why: the decoder's own, where it refused the photo now
// or when the library's cache remembered it.
std::vector<std::string> LeftOutSentences(const Session& session)
{
    std::vector<std::string> sentences;
    for (int p : session.PhotoIndex.UnreadablePhotos()) {
        const std::string reason = session.PhotoIndex.UnreadableReason(p);
        sentences.push_back(reason.empty() ? "The photo " +
                                                 QuotedPath(session.RenderCellImgList[static_cast<std::size_t>(p)]) +
                                                 " could not be read and was left out."
                                           : reason + " The photo was left out.");
    }
    return sentences;
}

// Photos deleted or damaged since the project was made are left out of the
// matching; the user learns how many and which.
void ReportUnreadablePhotos(const Session& session, RenderReporter& reporter)
{
    const std::vector<std::string> sentences = LeftOutSentences(session);
    if (sentences.empty())
        return;
    reporter.AddLogLine(std::to_string(sentences.size()) + " photos could not be read and were left out");
    for (const std::string& sentence : sentences)
        reporter.NoteSkippedFile(sentence);
}

// A finished project loaded again tells what its render left out, from the
// report that render wrote.
void ReportLeftOutWhenMade(const TqxProject07& project, RenderReporter& reporter)
{
    const int count = CountLeftOutPhotos(project.Projectpath);
    if (count > 0)
        reporter.AddLogLine(PhotoCountText(count) +
                            " could not be read when the mosaic was made and " + (count == 1 ? "was" : "were") +
                            " left out; " + std::string(kLeftOutPhotosFileName) + " names them");
}

// A cache that cannot be written costs only time: its photos are decoded
// again next time.
void NoteUnwrittenCaches(const std::vector<fs::path>& libraries, RenderReporter& reporter)
{
    if (libraries.empty())
        return;
    std::string names;
    for (const fs::path& library : libraries)
        names += (names.empty() ? "\"" : ", \"") + PhotoDisplayName(library) + "\"";
    reporter.AddLogLine(libraries.size() == 1
                            ? "The feature cache of the photo library " + names +
                                  " cannot be written; its photos will be decoded again next time."
                            : "The feature caches of the photo libraries " + names +
                                  " cannot be written; their photos will be decoded again next time.");
}

// Photos of the libraries come from the libraries' feature caches where
// those hold them; what was decoded goes into the caches also when the step
// is stopped or fails, so the work is not lost.
void BuildPlainIndex(Session& session, RenderReporter& reporter)
{
    const std::uint32_t ground = PhotoFeatureGround();
    LibraryFeatureCaches caches = LibraryFeatureCaches::ForPhotoList(session.PhotoLibs, session.RenderCellImgList);
    try {
        session.PhotoIndex.BuildTileIndex(session.RenderCellImgList, ground, reporter, &caches);
    } catch (...) {
        NoteUnwrittenCaches(caches.Save(), reporter);
        throw;
    }
    NoteUnwrittenCaches(caches.Save(), reporter);
}

// A mosaic without a single photo is no mosaic: the user is told so rather
// than given a picture of the ground colour.
void CheckSomePhotoReadable(const TileIndex& index)
{
    const int count = index.TileInfoCount();
    if (count == 0 || static_cast<int>(index.UnreadablePhotos().size()) < count)
        return;
    throw QuiltixError((count == 1 ? std::string("The project's one photo cannot be read")
                                   : "None of the project's " + std::to_string(count) + " photos can be read") +
                       ", so no cell can show a photo; check that the photos still exist and are pictures.");
}

void InitImageLibrary(Session& session, RenderReporter& reporter)
{
    reporter.AddLogLine("Initalize image lib.............Start");
    const TqxProject07& project = session.CurrentProject;
    Step("Indexing the photos", [&] {
        if (project.RotateTiles)
            session.PhotoIndex.BuildRotatedTileIndex(session.RenderCellImgList, project.BorderColor, reporter);
        else
            BuildPlainIndex(session, reporter);
    });
    reporter.HideJobLabel();
    reporter.SetProgress(0);
    reporter.AddLogLine("Initalize image lib.............Done");
    ReportUnreadablePhotos(session, reporter);
    Step("Indexing the photos", [&] { CheckSomePhotoReadable(session.PhotoIndex); });
}

void ApplyPattern(Session& session, RenderReporter& reporter)
{
    TqxProject07& project = session.CurrentProject;
    reporter.AddLogLine("apply pattern");
    Step("Laying out the cells", [&] { BuildLayers(session.CurrentProject, session.MainImageBitmap, &reporter); });
    reporter.AddLogLine("apply pattern..............DONE");
    reporter.AddLogLine("============rendering pattern============");
    AssignTiles(session, reporter);
    reporter.AddLogLine("============Pattern Rendered============");
    reporter.AddLogLine("============saving pattern============");
    // The cells go to disk before the record that says they are there, so a
    // write that fails (a full disk) leaves a project that starts over
    // rather than one that draws no cells.
    project.ProjectStage = 1;
    Step("Saving the project", [&] {
        SaveLayerFile(project);
        SaveProjectFiles(project);
    });
    reporter.AddLogLine("============Project Saved============");
}

// The project is marked finished only once the pictures, the cells and the
// photo index it will be loaded from are all on disk.
void DrawAndSave(Session& session, RenderReporter& reporter)
{
    Step("Drawing the mosaic", [&] { DrawAndWriteMosaic(session, reporter); });
    Step("Saving the cells and the photo index", [&] {
        SaveCellsAndPhotoIndex(session);
        session.CurrentProject.ProjectStage = 2;
        SaveProjectFiles(session.CurrentProject);
    });
}

int PatternCellCount(const TqxProject07& project)
{
    int cells = 0;
    for (const TQXLayer& layer : project.Layers)
        if (layer.InUse())
            cells += layer.CellCount();
    return cells;
}

void ClosingBlock(Session& session, RenderReporter& reporter)
{
    reporter.AddLogLine("     Pattern cells count: " + std::to_string(PatternCellCount(session.CurrentProject)));
    reporter.AddLogLine("     Pictures count: " + std::to_string(session.PhotoIndex.TileInfoCount()));
    reporter.AddLogLine("usedpic " + std::to_string(session.PhotoIndex.UsedPhotoCount()));
    Step("Writing the reports", [&] {
        WriteReportsAndTilePlan(session);
        WriteLeftOutPhotos(session.CurrentProject, LeftOutSentences(session));
    });
    reporter.AddLogLine("Project Rendered");
    reporter.AddLogLine("All Job Done");
}

void RenderNew(Session& session, RenderReporter& reporter)
{
    TqxProject07& project = session.CurrentProject;
    InitImageLibrary(session, reporter);
    BuildCurveTables(project);
    project.CurrentPattern = ProjectPattern(project, session.Masks);
    Step("Reading the cell masks", [&] { PrepareLayerWeights(project.CurrentPattern, session.LayerWeights); });
    EnlargeMainImage(session.CurrentProject, session.MainImageBitmap);
    ApplyPattern(session, reporter);
    DrawAndSave(session, reporter);
    ClosingBlock(session, reporter);
}

// The cell tools search candidates after a job; they weigh the blocks as
// the render did, so a resumed or reloaded layout needs its pattern's
// weights too.
void ReadLayout(Session& session)
{
    Step("Reading the cell layout", [&] {
        LoadLayerFile(session.CurrentProject, session.MainImageBitmap, session.Masks,
                      static_cast<int>(session.RenderCellImgList.size()));
    });
    Step("Reading the cell masks",
         [&] { PrepareLayerWeights(session.CurrentProject.CurrentPattern, session.LayerWeights); });
}

void RenderAssigned(Session& session, RenderReporter& reporter)
{
    EnlargeMainImage(session.CurrentProject, session.MainImageBitmap);
    InitImageLibrary(session, reporter);
    BuildCurveTables(session.CurrentProject);
    ReadLayout(session);
    // A resumed layout counts the photos its cells show, so the reports and
    // the tile plan describe the cells as they are.
    RecountUsedPhotos(session);
    DrawAndSave(session, reporter);
    ClosingBlock(session, reporter);
}

// Every file the mosaic was written to is there: "output.bmp" for one page,
// each page file for several.
bool MosaicOnDisk(const TqxProject07& project)
{
    const fs::path folder(project.Projectpath);
    std::error_code ec;
    if (SinglePageMosaic(project))
        return fs::exists(folder / "output.bmp", ec);
    const TPageGrid grid = PageGridOf(project);
    for (int i = 0; i < grid.Columns; ++i)
        for (int j = 0; j < grid.Rows; ++j)
            if (!fs::exists(folder / PageFileName(grid, i, j), ec))
                return false;
    return true;
}

// The reports are written after the project is marked finished, so a job
// that failed there (a full disk) leaves them to the next load.
bool ReportsOnDisk(const TqxProject07& project)
{
    std::error_code ec;
    for (const char* report : {"FileUsageCounter.txt", "stat.bmp", "TilePlan.txt"})
        if (!fs::exists(fs::path(project.Projectpath) / report, ec))
            return false;
    return true;
}

// The photo index is derived from the photos, so one that is missing or
// damaged (a disk that filled while it was saved) is built again rather than
// ending every later load. Returns whether it was.
bool ReadOrRebuildPhotoIndex(Session& session, RenderReporter& reporter)
{
    try {
        session.PhotoIndex.LoadTileIndex(session.CurrentProject.Projectpath);
        return false;
    } catch (const QuiltixError& e) {
        reporter.AddLogLine(e.what());
        reporter.AddLogLine("The photos are indexed again.");
    }
    InitImageLibrary(session, reporter);
    return true;
}

void ReloadFinished(Session& session, RenderReporter& reporter)
{
    TqxProject07& project = session.CurrentProject;
    EnlargeMainImage(session.CurrentProject, session.MainImageBitmap);
    const bool rebuilt = ReadOrRebuildPhotoIndex(session, reporter);
    BuildCurveTables(project);
    ReadLayout(session);
    if (rebuilt) {
        RecountUsedPhotos(session);
        Step("Saving the photo index", [&] {
            session.PhotoIndex.SaveTileIndex(project.Projectpath);
            WriteLeftOutPhotos(project, LeftOutSentences(session));
        });
    } else if (!project.Projectpath.empty()) {
        ReportLeftOutWhenMade(project, reporter);
    }
    if (!MosaicOnDisk(project)) {
        Step("Drawing the mosaic", [&] { DrawAndWriteMosaic(session, reporter); });
    } else if (SinglePageMosaic(project)) {
        // The canvas goes first, so a big mosaic is never held twice.
        session.MosaicBitmap = TBitmap32();
        Step("Reading the mosaic",
             [&] { session.MosaicBitmap = LoadBmpFile(fs::path(project.Projectpath) / "output.bmp"); });
        reporter.MosaicChanged();
    } else {
        // The pages are read as the view and the cell tools need them.
        session.MosaicBitmap = TBitmap32();
        Step("Reading the mosaic", [&] { session.MosaicPages.emplace(project); });
    }
    if (!ReportsOnDisk(project))
        Step("Writing the reports", [&] { WriteReportsAndTilePlan(session); });
    reporter.AddLogLine("Project Loaded");
    reporter.AddLogLine("All Job Done");
}

// A project whose record is ahead of its files (a write that failed, a file
// removed by hand) resumes from the stage the files support: without its
// cells it is matched again instead of drawn as empty cells.
void FallBackToTheFilesOnDisk(TqxProject07& project, RenderReporter& reporter)
{
    std::error_code ec;
    const fs::path cells = fs::path(project.Projectpath) / kLayerFileName;
    if (project.ProjectStage < 1 || project.ProjectStage > 2 || fs::is_regular_file(cells, ec))
        return;
    reporter.AddLogLine("The cell layout " + QuotedPath(cells) +
                        " is missing; the photos are matched to the cells again.");
    project.ProjectStage = 0;
}

} // namespace

TRenderResult RunRenderJob(Session& session, RenderReporter& watcher)
{
    TqxProject07& project = session.CurrentProject;
    StopCheckingReporter reporter(watcher);
    watcher.SetProgress(0);
    session.MosaicPages.reset();
    try {
        reporter.AddLogLine("Processing Project: " + project.Projectname);
        CheckRenderSizes(project);
        // Held to the end of the job: a second job on the same project is
        // refused, and temporary files left by a killed one can go.
        std::optional<ProjectLock> lock;
        if (!project.Projectpath.empty()) {
            lock.emplace(project.Projectpath);
            RemoveStaleTemporaryFiles(project.Projectpath);
        }
        Step("Preparing the canvas", [&] { PrepareCanvas(session, reporter); });
        reporter.SetProgress(0);
        reporter.AddLogLine("Step3 -- Rendering Mosaic ");
        if (!project.Projectpath.empty())
            FallBackToTheFilesOnDisk(project, reporter);
        switch (project.ProjectStage) {
        case 0:
            RenderNew(session, reporter);
            return {TRenderOutcome::Created, {}};
        case 1:
            RenderAssigned(session, reporter);
            return {TRenderOutcome::Created, {}};
        case 2:
            ReloadFinished(session, reporter);
            return {TRenderOutcome::Loaded, {}};
        default:
            throw QuiltixError("The project \"" + project.Projectname + "\" has the unknown stage " +
                               std::to_string(project.ProjectStage) + ".");
        }
    } catch (const RenderStopped&) {
        watcher.AddLogLine("Render stopped");
        return {TRenderOutcome::Stopped, {}};
    } catch (const QuiltixError& e) {
        return {TRenderOutcome::Failed, e.what()};
    } catch (const std::exception& e) {
        return {TRenderOutcome::Failed, std::string("The render job failed: ") + e.what()};
    }
}

} // namespace qx
