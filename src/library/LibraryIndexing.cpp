/*
 * Runs a library cache update for the photo feature ground and turns a stop into an empty result,
 * then puts an update's counts into words for the user.
 */
#include "library/LibraryIndexing.h"

#include "common/StopCheckingReporter.h"
#include "library/PhotoMeasure.h"

namespace qx {

namespace {

// Counted(1, "photo", "photos") gives "1 photo"; 0 and 2 take the plural, as in "0 photos".
std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::optional<TLibraryCacheUpdate> IndexPhotoLibrary(const TPhotoLibState& state, const std::filesystem::path& folder,
                                                     RenderReporter& watcher, bool full)
{
    // A RenderStopped thrown during the update becomes nullopt; QuiltixError and every other
    // exception pass to the caller.
    StopCheckingReporter reporter(watcher);
    try {
        return UpdateLibraryCache(state, folder, PhotoFeatureGround(), reporter, {}, full);
    } catch (const RenderStopped&) {
        return std::nullopt;
    }
}

std::string CacheUpdateSummary(const std::string& name, const TLibraryCacheUpdate& update)
{
    std::string summary = "Library \"" + name + "\": " + PhotoCountText(update.GoodPhotos()) + ", " +
                          std::to_string(update.Indexed) + " indexed now, " + std::to_string(update.FromCache) +
                          " from the cache, " + Counted(update.Vanished, "no longer exists", "no longer exist");
    // The undecodable clause appears only when at least one photo was refused.
    if (update.Undecodable > 0)
        summary += ", " + std::to_string(update.Undecodable) + " could not be decoded";
    return summary + ".";
}

std::string PhotoCountText(int count)
{
    return Counted(count, "photo", "photos");
}

} // namespace qx
