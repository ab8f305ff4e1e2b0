#pragma once

#include "library/LibraryBuilder.h"
#include "library/PhotoLibrary.h"

#include <string>
#include <vector>

namespace qx {

class RenderReporter;

// What making a library or adding a folder to one came to, in words.
struct TLibraryJobOutcome {
    std::string Summary;            // one or two sentences for the user
    std::vector<std::string> Notes; // files left out, photos the decoder refused
    bool Stopped = false;           // indexing was stopped; the library and the photos indexed so far stay
    int LeftOutFiles = 0;           // files of the folder not taken into the library
    int Undecodable = 0;            // making or adding: photos of the library the decoder refused
};

// Makes the library among the user's own libraries (see UserPhotoLibsFolder)
// and indexes its photos at once, so the first project from it starts as
// quickly as the later ones. Progress and stops go through the watcher; a
// stop ends the indexing at the next photo and keeps the library. Throws
// QuiltixError for what BuildPhotoLibrary refuses; runs on any one thread.
TLibraryJobOutcome MakeLibraryAndIndex(const TPhotoLibState& state, const TLibraryBuildRequest& request,
                                       RenderReporter& watcher);

// Adds the folder's new photos to the library (AddToPhotoLibrary) and
// indexes them, as MakeLibraryAndIndex does.
TLibraryJobOutcome AddFolderAndIndex(const TPhotoLibState& state, const TLibraryAddRequest& request,
                                     RenderReporter& watcher);

// Brings the feature cache of the library `name` (as FindLibrary finds it)
// up to date, as the command line's "library update" does, and sums up
// what it did in CacheUpdateSummary's words.
TLibraryJobOutcome UpdateLibraryIndex(const TPhotoLibState& state, const std::string& name, RenderReporter& watcher);

} // namespace qx
