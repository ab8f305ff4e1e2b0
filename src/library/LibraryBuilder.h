#pragma once

#include "library/PhotoLibrary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qx {

struct TLibraryBuildRequest {
    std::string Name;                  // the library's folder name
    std::filesystem::path PhotoFolder; // where the photos are taken from
    int Kind = 0;                      // coltype
    bool Relative = false;  // copy the photos into the library and list their names
    bool Recursive = false; // also take the photos of sub-folders
};

struct TLibraryBuildResult {
    std::filesystem::path Folder; // the finished library folder
    int PhotoCount = 0;
    std::vector<std::string> Notes; // one sentence per file left out
};

// Makes photoLibsFolder/Name with "libcfg.cfg" and "filelist.lst" listing
// every picture of a known type (JPEG, BMP, PNG, WebP, TIFF, HEIF) in the
// photo folder, by content whatever the extension, in name order. The library is assembled in a hidden sibling
// folder and renamed into place at the end, so a failure leaves no library
// behind. Throws QuiltixError for a name that is not a plain folder name,
// a library that already exists, a photo folder that is not a folder or
// holds no photos, and any file that cannot be read or written. Work folders
// killed runs left behind go first (RemoveStaleWorkFolders).
TLibraryBuildResult BuildPhotoLibrary(const std::filesystem::path& photoLibsFolder,
                                      const TLibraryBuildRequest& request);

struct TLibraryAddRequest {
    std::string Name;                  // the library, as ListLibraries lists it
    std::filesystem::path PhotoFolder; // where the photos are taken from
    bool Recursive = false;            // also take the photos of sub-folders
    // Told when another job is changing the library and this one waits.
    std::function<void()> Waiting;
};

struct TLibraryAddResult {
    std::filesystem::path Folder; // the library's folder
    int Added = 0;
    int AlreadyIn = 0;  // photos of the folder the library listed already
    int PhotoCount = 0; // the photos the library lists afterwards
    std::vector<std::string> Notes; // one sentence per file left out
};

// Adds the pictures of the photo folder that the library does not
// list yet, by the rules BuildPhotoLibrary takes photos by, at the end of
// its "filelist.lst", and sets PhotoCount in its "libcfg.cfg" to the photos
// the list then holds; each file is replaced atomically. A library of copies
// (PathType 1) gets copies of the new photos under their names relative to
// the photo folder. Throws QuiltixError for a library ChangeableLibrary
// refuses, a photo folder that is not a folder or holds no photos, and any
// file that cannot be read or written; copies made before a failure are
// removed. Holds the library's lock (LibraryLock) throughout, so additions
// of two jobs at once both stay.
TLibraryAddResult AddToPhotoLibrary(const TPhotoLibState& state, const TLibraryAddRequest& request);

// "123 KB": the size in kilobytes, rounded up.
std::string PhotoSizeText(std::uintmax_t bytes);

} // namespace qx
