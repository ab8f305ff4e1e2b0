/*
 * Turns the parsed options of `create` into a new project folder. CreateProjectFromOptions gathers
 * the request (local time, main image, checked libraries, own photos, projects directory), then
 * picks the update function for the chosen mode from a table. That function builds the panel's
 * settings from the options and applies them to a fresh TqxProject07. The size-limit notes are
 * collected before the creation, which may add its own notes, and all of them go to stderr once
 * the folder has been made.
 */
#include "cli/CreateRun.h"

#include "cli/CellPhotoChoice.h"
#include "cli/CreateOptions.h"
#include "cli/CreateSettings.h"
#include "cli/MainImageLoad.h"
#include "panels/ProjectCreation.h"
#include "project/ProjectsFolder.h"
#include "session/Session.h"

#include <array>
#include <ctime>
#include <iostream>

namespace qx::cli {

namespace {

using TPanelUpdate = void (*)(const TCreateOptions&, Session&, const TMainImageChoice&, TqxProject07&);

void UpdateBeginner(const TCreateOptions& o, Session& session, const TMainImageChoice& main, TqxProject07& project)
{
    UpdateBeginnerProject(BeginnerSettingsFrom(o, main, session.Masks), project);
}

void UpdateAdvanced(const TCreateOptions& o, Session& session, const TMainImageChoice& main, TqxProject07& project)
{
    UpdateAdvancedProject(AdvancedSettingsFrom(o, main, session.Masks, session.Curves), project);
}

void UpdateTile(const TCreateOptions& o, Session& session, const TMainImageChoice& main, TqxProject07& project)
{
    UpdateTileProject(TileSettingsFrom(o, main, session.Masks), project);
}

// In TPanelKind order.
constexpr std::array<TPanelUpdate, 3> kPanelUpdates{&UpdateBeginner, &UpdateAdvanced, &UpdateTile};

std::tm LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the reentrant POSIX form: it fills `local` instead of a shared static buffer.
    localtime_r(&now, &local);
    return local;
}

} // namespace

std::filesystem::path CreateProjectFromOptions(Session& session, const TCreateOptions& options)
{
    TProjectCreation request;
    request.LocalTime = LocalTimeNow();
    // The main image is loaded first, so an empty --main is refused before the libraries and
    // photos are checked.
    const TMainImageChoice mainImage = LoadMainImage(options.MainImage, options.MonoMain);
    request.Libraries = CheckedLibraries(session.PhotoLibs, options.Libraries, options.Mode);
    request.OwnPhotos = OwnPhotos(options.PhotoList, options.Photos, options.Recursive);
    // The project's paths are stored and reloaded from any folder, so they
    // must not depend on the folder the command ran in.
    request.ProjectsDirectory = options.ProjectsDir.empty()
                                    ? ProjectsFolder()
                                    : std::filesystem::absolute(options.ProjectsDir).lexically_normal();

    TqxProject07 panelProject;
    // The cast to an index works only while the table's order matches TPanelKind's values.
    kPanelUpdates[static_cast<std::size_t>(options.Mode)](options, session, mainImage, panelProject);
    std::vector<std::string> notes = SizeLimitNotes(options);
    // CreateProject gets the notes through a pointer and may add to them, so printing waits until
    // it returns.
    const std::filesystem::path folder = CreateProject(session, panelProject, request, &notes);
    for (const std::string& note : notes)
        std::cerr << note << "\n";
    return folder;
}

} // namespace qx::cli
