/*
 * Decides where a library's photo feature cache file lives, and reads and writes that file.
 * FeatureCacheFile prefers the library folder itself unless the library belongs to an installed
 * copy or the placer's writability test refuses the folder. It then falls back to a per-library
 * name in the user's cache folder, and gives nullopt when no such folder is known.
 * LoadFeatureCache turns a missing or rejected file into an empty cache. SaveFeatureCache makes
 * the parent folders before it writes.
 */
#include "library/FeatureCacheFile.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/UserDataFolder.h"

#include <cstdio>
#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

namespace {

// Drops a trailing separator so both spellings of a folder give the same name and digest:
// "/libs/A/" stays "/libs/A/" after normalizing, has no filename, and parent_path gives "/libs/A".
fs::path NormalFolder(const fs::path& folder)
{
    fs::path normal = fs::absolute(folder).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

std::optional<fs::path> UserCacheFolder(const EnvironmentLookup& environment)
{
    // The base directory specification tells programs to ignore a relative path.
    const auto cacheHome = NonEmptyVariable(environment, "XDG_CACHE_HOME");
    if (cacheHome && fs::path(*cacheHome).is_absolute())
        return fs::path(*cacheHome) / "quiltix";
    if (auto home = NonEmptyVariable(environment, "HOME"))
        return fs::path(*home) / ".cache" / "quiltix";
    return std::nullopt;
}

// Libraries of one name in different roots must not share a cache, so the
// name carries a digest of the whole folder path.
std::string CacheNameFor(const fs::path& folder)
{
    // Each byte of the path string is xored into the 64-bit hash, which is then multiplied; the
    // result is printed as 16 lower-case hex digits, e.g. "photofeatures-Holiday-<16 hex
    // digits>.cache" for /x/Holiday.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : folder.string()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    return "photofeatures-" + folder.filename().string() + "-" + digest + ".cache";
}

// An installed copy's libraries belong to the package, whoever runs the
// program.
bool ShippedWithInstallation(const fs::path& folder)
{
    // Tests the folder two levels up, the one holding the folder that holds the libraries.
    return IsInstalledAppFolder(folder.parent_path().parent_path());
}

} // namespace

bool FolderWritable(const fs::path& folder)
{
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing; such a folder
    // counts as not writable.
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

std::optional<fs::path> FeatureCacheFile(const fs::path& libraryFolder, const TFeatureCachePlacer& placer)
{
    const fs::path folder = NormalFolder(libraryFolder);
    if (!ShippedWithInstallation(folder) && placer.MayWrite(folder))
        return folder / FeatureCacheFileName;
    if (auto cacheFolder = UserCacheFolder(placer.Environment))
        return *cacheFolder / CacheNameFor(folder);
    return std::nullopt;
}

PhotoFeatureCache LoadFeatureCache(const fs::path& file)
{
    std::error_code ec;
    // A missing path or a directory gives an empty cache without any read.
    if (!fs::is_regular_file(file, ec))
        return {};
    try {
        // Only QuiltixError from reading or parsing is turned into an empty cache; any other
        // exception passes through.
        return PhotoFeatureCache::FromBytes(ReadWholeFile(file), file);
    } catch (const QuiltixError&) {
        return {};
    }
}

void SaveFeatureCache(const fs::path& file, const PhotoFeatureCache& cache)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        throw QuiltixError("The folder " + QuotedPath(file.parent_path()) + " cannot be created: " + ec.message() +
                           ".");
    WriteFileAtomically(file, cache.ToBytes());
}

} // namespace qx
