/*
 * Runs the library jobs the user starts: making a library, adding a folder to one, or updating a
 * library's index, each ending in a summary for the user. The make and add jobs share Index, which
 * shows a job label around IndexPhotoLibrary, copies its notes and undecodable count into the
 * outcome, and marks a stop. EndSummary then appends the stop sentence once the summary is
 * written. UpdateLibraryIndex runs the indexing itself, because its summary comes from
 * CacheUpdateSummary.
 */
#include "library/LibraryJobs.h"

#include "common/RenderReporter.h"
#include "library/LibraryIndexing.h"
#include "library/LibraryLookup.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

const char* const kStoppedSentence =
    " Indexing was stopped: the photos indexed so far are kept, and the others are indexed when the library is "
    "next used.";

fs::path OwnLibrariesFolder(const TPhotoLibState& state)
{
    // An empty UserPhotoLibsFolder falls back to the folder UserPhotoLibsFolder derives from the
    // parent of PhotoLibsFolder.
    return state.UserPhotoLibsFolder.empty() ? UserPhotoLibsFolder(state.PhotoLibsFolder.parent_path())
                                             : state.UserPhotoLibsFolder;
}

// Indexes the library; a stop ends the outcome's summary with what that
// means. The good photos when it finished, nullopt after a stop.
std::optional<int> Index(const TPhotoLibState& state, const fs::path& folder, RenderReporter& watcher,
                         TLibraryJobOutcome& outcome)
{
    watcher.ShowJobLabel("Indexing the photos of " + PhotoDisplayName(folder));
    const std::optional<TLibraryCacheUpdate> update = IndexPhotoLibrary(state, folder, watcher);
    // The label comes down after a finished run and after a stopped one alike.
    watcher.HideJobLabel();
    if (!update) {
        outcome.Stopped = true;
        return std::nullopt;
    }
    // Decoder notes go after the builder's left-out notes, which the caller put in first.
    outcome.Notes.insert(outcome.Notes.end(), update->Notes.begin(), update->Notes.end());
    outcome.Undecodable = update->Undecodable;
    return update->GoodPhotos();
}

void EndSummary(TLibraryJobOutcome& outcome)
{
    if (outcome.Stopped)
        outcome.Summary += kStoppedSentence;
}

} // namespace

// The counts are of the good photos once indexing has told them apart from
// those the decoder refuses, of the listed photos after a stop.
TLibraryJobOutcome MakeLibraryAndIndex(const TPhotoLibState& state, const TLibraryBuildRequest& request,
                                       RenderReporter& watcher)
{
    watcher.ShowJobLabel("Looking for photos in " + request.PhotoFolder.string());
    const TLibraryBuildResult built = BuildPhotoLibrary(OwnLibrariesFolder(state), request);
    TLibraryJobOutcome outcome;
    outcome.Notes = built.Notes;
    // Each builder note stands for one left-out file, so this count is taken before Index appends
    // the decoder's notes.
    outcome.LeftOutFiles = static_cast<int>(built.Notes.size());
    // With 100 photos found and 3 refused by the decoder, good is 97; after a stop, good is empty
    // and the summary falls back to 100.
    const std::optional<int> good = Index(state, built.Folder, watcher, outcome);
    outcome.Summary = "Made the " + std::string(request.Kind == TileLibraryKind ? "tile" : "photo") +
                      " library \"" + request.Name + "\" with " + PhotoCountText(good.value_or(built.PhotoCount)) +
                      ".";
    // Must follow the summary's assignment, which would otherwise overwrite the stop sentence.
    EndSummary(outcome);
    return outcome;
}

TLibraryJobOutcome AddFolderAndIndex(const TPhotoLibState& state, const TLibraryAddRequest& request,
                                     RenderReporter& watcher)
{
    watcher.ShowJobLabel("Looking for photos in " + request.PhotoFolder.string());
    const TLibraryAddResult added = AddToPhotoLibrary(state, request);
    TLibraryJobOutcome outcome;
    outcome.Notes = added.Notes;
    outcome.LeftOutFiles = static_cast<int>(added.Notes.size());
    const std::optional<int> good = Index(state, added.Folder, watcher, outcome);
    outcome.Summary = "Added " + PhotoCountText(added.Added) + " to the library \"" + request.Name +
                      "\", which now holds " + PhotoCountText(good.value_or(added.PhotoCount)) + ".";
    // The sentence appears only when some photos of the folder were already in the library.
    if (added.AlreadyIn > 0)
        outcome.Summary += " " + PhotoCountText(added.AlreadyIn) + " of the folder " +
                           (added.AlreadyIn == 1 ? "was" : "were") + " in it already.";
    EndSummary(outcome);
    return outcome;
}

TLibraryJobOutcome UpdateLibraryIndex(const TPhotoLibState& state, const std::string& name, RenderReporter& watcher)
{
    const fs::path folder = FindLibrary(state, name);
    watcher.ShowJobLabel("Indexing the photos of " + name);
    const std::optional<TLibraryCacheUpdate> update = IndexPhotoLibrary(state, folder, watcher);
    watcher.HideJobLabel();
    TLibraryJobOutcome outcome;
    if (!update) {
        outcome.Stopped = true;
        // A stopped update reports neither notes nor counts, only the stop.
        outcome.Summary =
            "The update of the photo library \"" + name + "\" was stopped; the photos indexed so far are kept.";
        return outcome;
    }
    outcome.Summary = CacheUpdateSummary(name, *update);
    // The outcome still succeeds; only the summary says the cache was not written.
    if (!update->Written)
        outcome.Summary += " Its feature cache cannot be written, so its photos will be decoded again next time.";
    // The summary counts the photos that could not be decoded; their notes
    // name them.
    outcome.Notes = update->Notes;
    return outcome;
}

} // namespace qx
