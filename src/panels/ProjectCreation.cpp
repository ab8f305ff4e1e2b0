#include "panels/ProjectCreation.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "layout/CountPatternCells.h"
#include "library/LibraryConfig.h"
#include "library/PhotoLibrary.h"
#include "library/PhotoListGrid.h"
#include "library/TileIndex.h"
#include "panels/SelectedPhotos.h"
#include "project/ImageListFile.h"
#include "project/ProjectFiles.h"
#include "project/ProjectLayout.h"
#include "render/RenderChecks.h"
#include "session/Session.h"

#include <system_error>
#include <unordered_set>

namespace qx {

namespace fs = std::filesystem;

namespace {

bool KnownPicture(const fs::path& file)
{
    return DetectImageType(file) != TImageType::Other;
}

void CheckMainImage(const TqxProject07& project)
{
    const fs::path mainImage = project.OrgMainimageFilename;
    std::error_code ec;
    if (project.OrgMainimageFilename.empty() || !fs::is_regular_file(mainImage, ec))
        throw QuiltixError(project.OrgMainimageFilename.empty()
                               ? "No main image has been chosen; please load a " + std::string(kKnownPictureFormats) +
                                     " picture as the main image."
                               : "The main image " + QuotedPath(mainImage) + " does not exist.");
    if (!KnownPicture(mainImage))
        throw QuiltixError("The main image " + QuotedPath(mainImage) + " is not a " + kKnownPictureFormats +
                           " picture.");
}

void CheckCellCount(const Session& session, const TqxProject07& project)
{
    const TQXPattern pattern = ProjectPattern(project, session.Masks);
    const std::int64_t cells = CountPatternCells(pattern, project.MosaicWidth, project.MosaicHeight,
                                                 project.CellWidth, project.CellHeight);
    // A pattern that gives no cell would render a plain ground-coloured
    // page; at creation that is a choice to correct, not a mosaic to make.
    if (cells <= 0)
        throw QuiltixError("The pattern gives " + std::to_string(cells) + " cells on a mosaic of " +
                           std::to_string(project.MosaicWidth) + " x " + std::to_string(project.MosaicHeight) +
                           " pixels with cells of " + std::to_string(project.CellWidth) + " x " +
                           std::to_string(project.CellHeight) + " pixels; choose a larger mosaic or smaller cells.");
    if (cells > kMaxMosaicCells)
        throw QuiltixError("The mosaic would have " + std::to_string(cells) + " cells, more than the " +
                           std::to_string(kMaxMosaicCells) +
                           " that can be matched in reasonable time; please choose larger cells or a smaller "
                           "mosaic.");
}

struct TFileNameParts {
    std::string Base;
    std::string Extension; // with its dot, in the letter case of the name
};

// The extension runs from the last dot of the file name on, also when that
// dot starts the name (".jpg" has an empty base), where path::stem() would
// take the whole name as the base and leave no extension.
TFileNameParts SplitFileName(const fs::path& file)
{
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {name, ""};
    return {name.substr(0, dot), name.substr(dot)};
}

// A second creation within one second gets a fresh folder rather than the
// previous project's.
fs::path FreshFolder(const fs::path& parent, const std::string& name, std::string& finalName)
{
    std::error_code ec;
    finalName = name;
    for (int n = 2; fs::exists(parent / finalName, ec); ++n)
        finalName = name + "-" + std::to_string(n);
    return parent / finalName;
}

void MakeFolderWithMainImage(const fs::path& folder, const fs::path& mainImage, const fs::path& copy)
{
    std::error_code ec;
    if (!fs::create_directory(folder, ec))
        throw QuiltixError("The project folder " + QuotedPath(folder) + " cannot be created" +
                           (ec ? ": " + ec.message() : std::string()) + ".");
    fs::copy_file(mainImage, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove_all(folder, ec);
        throw QuiltixError("The main image " + QuotedPath(mainImage) + " cannot be copied into the project folder.");
    }
}

// Made with its parents, as the default projects folder is.
void MakeProjectsFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw QuiltixError("The projects folder " + QuotedPath(folder) + " cannot be created: " + ec.message() + ".");
}

} // namespace

std::string CreationTimeStamp(const std::tm& t)
{
    return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) +
           "-" + std::to_string(t.tm_hour) + "-" + std::to_string(t.tm_min) + "-" + std::to_string(t.tm_sec);
}

int SelectedPhotoCount(const TProjectCreation& request)
{
    return SelectedPhotoCounter().Count(request.Libraries, request.OwnPhotos).Total;
}

// A photo two libraries list, or a library and the user's own photos,
// would be two photos to the matching, which would then put it beside
// itself; it is taken once, where it comes first.
TRenderList BuildRenderList(Session& session, const TProjectCreation& request)
{
    TRenderList list;
    std::unordered_set<std::string> taken;
    const auto take = [&](const fs::path& photo) {
        if (taken.insert(PhotoKey(photo)).second)
            list.Photos.push_back(photo.string());
    };
    for (std::size_t i = 0; i < request.Libraries.size(); ++i)
        for (const fs::path& photo : LibraryPhotoPaths(session.PhotoLibs, request.Libraries, static_cast<int>(i))) {
            std::error_code ec;
            if (KnownPicture(photo))
                take(photo);
            else if (!fs::exists(photo, ec) && taken.insert(PhotoKey(photo)).second)
                ++list.VanishedLibraryPhotos;
        }
    for (const std::string& photo : request.OwnPhotos)
        if (KnownPicture(photo))
            take(photo);
    return list;
}

std::string VanishedPhotosNote(int count)
{
    return count == 1 ? "1 photo of the chosen libraries no longer exists and was left out."
                      : std::to_string(count) + " photos of the chosen libraries no longer exist and were left out.";
}

fs::path CreateProject(Session& session, TqxProject07& panelProject, const TProjectCreation& request,
                       std::vector<std::string>* notes)
{
    if (SelectedPhotoCount(request) <= 0)
        throw QuiltixError("You have not load any images for cells");
    CheckMainImage(panelProject);
    TRenderList built = BuildRenderList(session, request);
    std::vector<std::string>& renderList = built.Photos;
    if (renderList.empty())
        throw QuiltixError("None of the chosen cell photos is a " + std::string(kKnownPictureFormats) + " picture.");
    TileIndex::CheckPhotoCount(static_cast<int>(renderList.size()));
    CheckRenderSizes(panelProject);
    CheckCellCount(session, panelProject);
    MakeProjectsFolder(request.ProjectsDirectory);

    const fs::path mainImage = panelProject.OrgMainimageFilename;
    const TFileNameParts parts = SplitFileName(mainImage);
    std::string name;
    const fs::path folder =
        FreshFolder(request.ProjectsDirectory, parts.Base + "-" + CreationTimeStamp(request.LocalTime), name);
    const fs::path copy = folder / ("mainimage" + parts.Extension);
    MakeFolderWithMainImage(folder, mainImage, copy);
    panelProject.MainimageFilename = copy.string();
    panelProject.Projectpath = folder.string();
    panelProject.Projectname = name;
    panelProject.ProjectStage = 0;
    try {
        WriteImageListFile(folder / "imglist.lst", renderList);
        session.CurrentProject.CopySettingsFrom(panelProject);
        SaveProjectFiles(session.CurrentProject);
    } catch (const QuiltixError&) {
        // A folder without its record is no project: nothing could open it.
        std::error_code ec;
        fs::remove_all(folder, ec);
        throw;
    }
    session.RenderCellImgList = std::move(renderList);
    if (notes && built.VanishedLibraryPhotos > 0)
        notes->push_back(VanishedPhotosNote(built.VanishedLibraryPhotos));
    return folder;
}

} // namespace qx
