#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qx {

// The text a photo is known by when counting: its path made plain, so
// "a/./b.jpg" and "a/b.jpg" are one photo.
std::string PhotoKey(const std::filesystem::path& photo);

// Counts the photos a panel's choice selects, each once however many of
// the checked libraries and the user's own photos name it. The libraries
// are counted by what their photo lists hold, less the photos their feature
// caches remember as unreadable, as the Photo Libraries window counts them,
// not by the figure their settings state. A list read is kept
// while its file stays unchanged, so recounting after every check mark
// reads only what changed.
class SelectedPhotoCounter {
public:
    struct TCount {
        int Libraries = 0; // the photos of the checked libraries
        int Total = 0;     // those and the user's own photos
    };

    // Throws QuiltixError for a photo list that cannot be read.
    TCount Count(const std::vector<std::filesystem::path>& libraries, const std::vector<std::string>& ownPhotos);

private:
    struct TList {
        std::filesystem::file_time_type Time;
        std::uintmax_t Size = 0;
        std::filesystem::file_time_type ConfigTime;
        std::vector<std::string> Keys;
    };
    const std::vector<std::string>& KeysOf(const std::filesystem::path& library);

    std::map<std::filesystem::path, TList> lists_;
};

} // namespace qx
