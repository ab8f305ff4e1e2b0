#pragma once

#include <array>
#include <filesystem>

namespace qx {

// What a Deep Zoom export puts into its folder, beside the marker that tells
// a later export the folder is its own.
inline constexpr const char* kDeepZoomDescriptorName = "mosaic.dzi";
inline constexpr const char* kDeepZoomTilesFolderName = "mosaic_files";
inline constexpr const char* kDeepZoomPageName = "index.html";
inline constexpr const char* kDeepZoomViewerScriptName = "openseadragon.min.js";
inline constexpr const char* kDeepZoomViewerImagesName = "images";
inline constexpr const char* kDeepZoomMarkerName = ".quiltix-deep-zoom";
inline constexpr std::array<const char*, 6> kDeepZoomOwnedNames{
    kDeepZoomDescriptorName, kDeepZoomTilesFolderName, kDeepZoomPageName, kDeepZoomViewerScriptName,
    kDeepZoomViewerImagesName, kDeepZoomMarkerName};

// The folder of a Deep Zoom export is the user's, so an export writes only
// into a new or empty folder or into one an earlier export wrote (it holds
// the marker, or exactly the five files of an export made before the marker
// existed). The new export is built in a hidden folder inside it and swapped
// in once complete: until then the earlier export stays as it was, and a
// failed or stopped export leaves nothing of itself.
class DeepZoomFolder {
public:
    // Makes the folder when it is new and the hidden building folder inside
    // it. Throws QuiltixError naming the folder when it holds anything else,
    // or when it cannot be made or written.
    explicit DeepZoomFolder(const std::filesystem::path& folder);
    // Without Commit(), removes what was built.
    ~DeepZoomFolder();
    DeepZoomFolder(const DeepZoomFolder&) = delete;
    DeepZoomFolder& operator=(const DeepZoomFolder&) = delete;

    // Where the new export is written.
    const std::filesystem::path& Building() const { return building_; }
    // Writes the marker, moves the earlier export out and the new one in.
    void Commit();

private:
    std::filesystem::path folder_;
    std::filesystem::path building_;
    bool committed_ = false;
};

} // namespace qx
