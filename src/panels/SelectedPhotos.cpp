#include "panels/SelectedPhotos.h"

#include "library/LibraryFeatureCaches.h"
#include "library/LibraryConfig.h"
#include "library/PhotoLibrary.h"

#include <algorithm>
#include <climits>
#include <system_error>
#include <unordered_set>

namespace qx {

namespace fs = std::filesystem;

std::string PhotoKey(const fs::path& photo)
{
    return photo.lexically_normal().string();
}

// A library is read again when its list or its settings (where a library
// of copies names its folder) change, and every time while it has no list.
const std::vector<std::string>& SelectedPhotoCounter::KeysOf(const fs::path& library)
{
    std::error_code ec;
    const fs::path list = library / PhotoListFileName;
    const fs::file_time_type time = fs::last_write_time(list, ec);
    const std::uintmax_t size = ec ? 0 : fs::file_size(list, ec);
    std::error_code configError;
    const fs::file_time_type configTime = fs::last_write_time(library / LibraryConfigFileName, configError);
    const auto known = lists_.find(library);
    if (known != lists_.end() && !ec && known->second.Time == time && known->second.Size == size &&
        known->second.ConfigTime == configTime)
        return known->second.Keys;
    TPhotoLibState reading;
    TList read{time, size, configTime, {}};
    // Photos the library's feature cache remembers the decoder refused are
    // left out of every project, so they are not counted.
    const std::optional<fs::path> cacheFile = FeatureCacheFile(library);
    const PhotoFeatureCache cache = cacheFile ? LoadFeatureCache(*cacheFile) : PhotoFeatureCache{};
    for (const fs::path& photo : LibraryPhotoPaths(reading, {library}, 0))
        if (!cache.RemembersUnreadable(FeatureCacheKey(photo)))
            read.Keys.push_back(PhotoKey(photo));
    TList& kept = lists_[library];
    kept = std::move(read);
    return kept.Keys;
}

SelectedPhotoCounter::TCount SelectedPhotoCounter::Count(const std::vector<fs::path>& libraries,
                                                         const std::vector<std::string>& ownPhotos)
{
    std::unordered_set<std::string> seen;
    for (const fs::path& library : libraries)
        for (const std::string& key : KeysOf(library))
            seen.insert(key);
    TCount count;
    count.Libraries = static_cast<int>(std::min<std::size_t>(seen.size(), INT_MAX));
    for (const std::string& photo : ownPhotos)
        seen.insert(PhotoKey(photo));
    count.Total = static_cast<int>(std::min<std::size_t>(seen.size(), INT_MAX));
    return count;
}

} // namespace qx
