#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace qx {

class TqxProject07;
struct Session;

// The most cells a new mosaic may have: matching grows with cells times
// photos, and beyond this a render would keep the user waiting too long.
inline constexpr std::int64_t kMaxMosaicCells = 500'000;

// What the create button hands over besides the panel project.
struct TProjectCreation {
    // The folder under which the project folder is made.
    std::filesystem::path ProjectsDirectory;
    // The checked photo libraries (library folders), in list order.
    std::vector<std::filesystem::path> Libraries;
    // The user's own photos, in list order.
    std::vector<std::string> OwnPhotos;
    // Local time of the creation; the project's name carries it.
    std::tm LocalTime{};
};

// "2012-3-7-9-5-42": year, month, day, hour, minute, second without
// leading zeros.
std::string CreationTimeStamp(const std::tm& localTime);

// The photo count the create button tests: the good photos the libraries'
// lists and the user's own photos name, each once (SelectedPhotoCounter).
int SelectedPhotoCount(const TProjectCreation& request);

struct TRenderList {
    std::vector<std::string> Photos;
    // Photos the checked libraries list whose files no longer exist.
    int VanishedLibraryPhotos = 0;
};

// The render list: every photo of the checked libraries, then the user's
// photos, keeping only pictures of a known type, each photo once.
TRenderList BuildRenderList(Session& session, const TProjectCreation& request);

// The sentence that tells the user how many library photos were left out
// because their files no longer exist.
std::string VanishedPhotosNote(int count);

// Turns the panel project (already updated from the panel's options) into a
// new project on disk and into the session's CurrentProject: makes the
// project folder (main image base name + "-" + time stamp, with "-2", "-3"
// ... when that folder exists), copies the main image into it as
// "mainimage" + extension, writes "imglist.lst", copies the settings into
// CurrentProject and saves "project.ini" and "project.QX8". The caller then
// starts the render. Makes the projects folder with its parents when it is
// missing. Refuses with QuiltixError, before anything is written, when no
// photos are selected, no usable main image is chosen, the list holds more
// photos than a project can use, the mosaic would have more than
// kMaxMosaicCells cells, CheckRenderSizes refuses the sizes, or the pattern
// gives no cell on the mosaic. Returns the project folder. Sentences the
// user should read, such as VanishedPhotosNote, go to `notes` when given.
std::filesystem::path CreateProject(Session& session, TqxProject07& panelProject, const TProjectCreation& request,
                                    std::vector<std::string>* notes = nullptr);

} // namespace qx
