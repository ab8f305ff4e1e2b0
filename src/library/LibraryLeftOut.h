#pragma once

#include "library/LibraryJobs.h"
#include "library/PhotoLibrary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qx {

// The photos of the library that projects leave out, one sentence each
// naming the photo and why, as the library knows them without decoding
// anything: listed photos whose files no longer exist, and those its
// feature cache remembers the decoder refused (until the file changes).
// Photos not indexed yet are not known to be bad. Throws QuiltixError for a
// photo list that cannot be read.
std::vector<std::string> LeftOutPhotos(const TPhotoLibState& state, const std::filesystem::path& folder);

// What a job that just ended says it left out (its notes, which name the
// files of a folder it did not take, and the decoder's own words) and then
// what the library remembers of photos none of those notes names.
std::vector<std::string> JobLeftOutPhotos(const std::vector<std::string>& notes,
                                          const std::vector<std::string>& remembered);

// What a job's outcome adds about what it left out: the files of the
// folder it did not take, and the photos it took that could not be decoded
// (projects leave those out). Empty when it left nothing out.
std::string LeftOutSentences(const TLibraryJobOutcome& outcome);

// Why `name` cannot name a new library, in a sentence; empty when it can.
// The names BuildPhotoLibrary refuses, and the name of a library the lists
// show already (the user's, or one that came with the program, which a new
// one would hide).
std::string NewLibraryNameProblem(const TPhotoLibState& state, const std::string& name);

} // namespace qx
