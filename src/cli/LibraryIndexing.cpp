/*
 * Runs a library's feature-cache update with progress on the terminal and Ctrl-C handling, and
 * words the result. IndexLibrary wraps a CliReporter in a StopCheckingReporter. RenderStopped is
 * caught and yields nullopt, while other exceptions close the progress display and pass on.
 * CacheUpdateSummary builds the one-line result from the update's counts.
 */
#include "cli/LibraryIndexing.h"

#include "cli/CliReporter.h"
#include "cli/StopOnCtrlC.h"
#include "imaging/ColorValue.h"
#include "project/TqxProject07.h"
#include "render/StopCheckingReporter.h"

#include <iostream>

namespace qx::cli {

namespace {

std::string Counted(int count, const char* one, const char* many)
{
    // For example, a count of 1 gives "1 photo", and any other count gives the plural.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::optional<TLibraryCacheUpdate> IndexLibrary(const TPhotoLibState& state, const std::filesystem::path& folder)
{
    CliReporter watcher;
    StopCheckingReporter reporter(watcher);
    // A new project's ground; it matters only for photos with transparent
    // pixels, whose records then serve only projects of that ground.
    const std::uint32_t ground = ColorValueToPixel(TqxProject07{}.BorderColor);
    std::optional<TLibraryCacheUpdate> update;
    {
        // The inner scope ends the Ctrl-C guard before the bar is finished and the notes are
        // printed.
        const StopOnCtrlC stopOnCtrlC;
        try {
            update = UpdateLibraryCache(state, folder, ground, reporter);
        } catch (const RenderStopped&) {
        } catch (...) {
            // Finishes the progress display before rethrowing, so the bar is closed on every path.
            watcher.Finish();
            throw;
        }
    }
    watcher.Finish();
    if (update)
        for (const std::string& note : update->Notes)
            std::cerr << note << "\n";
    return update;
}

std::string CacheUpdateSummary(const std::string& name, const TLibraryCacheUpdate& update)
{
    std::string summary = "Library \"" + name + "\": " + Counted(update.PhotoCount, "photo", "photos") + ", " +
                          std::to_string(update.Indexed) + " indexed now, " + std::to_string(update.FromCache) +
                          " from the cache, " + Counted(update.Vanished, "no longer exists", "no longer exist");
    // The undecodable count is added only when it is above zero.
    if (update.Undecodable > 0)
        summary += ", " + std::to_string(update.Undecodable) + " could not be decoded";
    return summary + ".";
}

} // namespace qx::cli
