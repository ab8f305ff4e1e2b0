/*
 * Gathers, as sentences, the photos a library's projects leave out and what a finished job left
 * out, and checks names for new libraries. LeftOutPhotos reads the library's list and reports
 * missing files at once. It then asks a single-library LibraryFeatureCaches about the remaining
 * photos, so only the records the cache kept as unreadable are reported. JobLeftOutPhotos puts
 * those remembered sentences after a job's own notes, without naming a photo twice.
 */
#include "library/LibraryLeftOut.h"

#include "common/FileIO.h"
#include "library/LibraryFeatureCaches.h"
#include "library/LibraryIndexing.h"

#include <algorithm>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

// The decoder's own sentence, which names the photo, when the cache kept it.
std::string UndecodableSentence(const std::string& photo, const std::string& refusal)
{
    // An empty refusal means the cache held no decoder text, so a general sentence names the photo
    // instead.
    if (refusal.empty())
        return "The photo " + QuotedPath(photo) +
               " could not be decoded when it was indexed; it is left out until it changes.";
    return refusal + " It is left out until it changes.";
}

std::vector<std::string> LeftOutPhotos(const TPhotoLibState& state, const fs::path& folder)
{
    // Works on a copy, because reading a list makes its library the current one in the state it is
    // given.
    TPhotoLibState reading = state;
    std::vector<std::string> sentences;
    std::vector<std::string> existing;
    for (const fs::path& photo : LibraryPhotoPaths(reading, {folder}, 0)) {
        std::error_code ec;
        // With an error_code, a path that cannot be checked counts as missing instead of throwing.
        if (fs::is_regular_file(photo, ec))
            existing.push_back(photo.string());
        else
            sentences.push_back("The photo " + QuotedPath(photo) + " no longer exists.");
    }
    // Only existing files go to the cache, so index i of existing is photo i of the cache.
    const LibraryFeatureCaches caches = LibraryFeatureCaches::ForLibrary(folder, existing);
    for (std::size_t i = 0; i < existing.size(); ++i) {
        const TCacheLookup lookup = caches.Look(static_cast<int>(i), PhotoFeatureGround());
        // A photo not indexed yet has no record and is not reported.
        if (lookup.Cached && !lookup.Cached->Readable)
            sentences.push_back(UndecodableSentence(existing[i], lookup.Cached->Refusal));
    }
    return sentences;
}

std::vector<std::string> JobLeftOutPhotos(const std::vector<std::string>& notes,
                                          const std::vector<std::string>& remembered)
{
    std::vector<std::string> sentences = notes;
    for (const std::string& sentence : remembered) {
        // Every sentence names its photo first, quoted.
        const std::size_t open = sentence.find('"');
        const std::size_t close = open == std::string::npos ? open : sentence.find("\" ", open + 1);
        const std::string photo = close == std::string::npos ? sentence : sentence.substr(open, close + 1 - open);
        // A remembered sentence is kept only when no note contains its quoted path.
        if (std::none_of(notes.begin(), notes.end(),
                         [&](const std::string& note) { return note.find(photo) != std::string::npos; }))
            sentences.push_back(sentence);
    }
    return sentences;
}

std::string LeftOutSentences(const TLibraryJobOutcome& outcome)
{
    std::string text;
    if (outcome.LeftOutFiles == 1)
        text += " 1 file of the folder was left out.";
    else if (outcome.LeftOutFiles > 1)
        text += " " + std::to_string(outcome.LeftOutFiles) + " files of the folder were left out.";
    if (outcome.Undecodable == 1)
        text += " 1 photo could not be decoded and is left out of projects.";
    else if (outcome.Undecodable > 1)
        text += " " + std::to_string(outcome.Undecodable) +
                " photos could not be decoded and are left out of projects.";
    return text;
}

std::string NewLibraryNameProblem(const TPhotoLibState& state, const std::string& name)
{
    // Refuses an empty name, a name starting with a dot, and any name holding / or \.
    if (name.empty() || name.starts_with('.') || name.find_first_of("/\\") != std::string::npos)
        return "The library name \"" + name +
               "\" must be a plain folder name: not empty, without path separators and not starting with a dot.";
    std::vector<fs::path> libraries;
    ListLibraries(state, libraries, -1);
    // Compares with the folder's file name, so a new name clashes with a user library and a
    // shipped one alike.
    for (const fs::path& library : libraries)
        if (library.filename() == name)
            return "A library named \"" + name + "\" exists already; choose another name.";
    return {};
}

} // namespace qx
