#include "library/PhotoLibrary.h"

#include "common/UserDataFolder.h"
#include "library/PhotoListGrid.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

bool IsInside(const std::vector<fs::path>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

void ResetToHeadings(PhotoListGrid& grid)
{
    grid.Clear();
    grid.SetColCount(static_cast<int>(PhotoListHeadings.size()));
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < PhotoListHeadings.size(); ++c)
        grid.SetCell(static_cast<int>(c), 0, std::string(PhotoListHeadings[c]));
}

} // namespace

void InitPhotoLibs(TPhotoLibState& state, const fs::path& appFolder, const EnvironmentLookup& environment)
{
    state.PhotoLibsFolder = appFolder / PhotoLibsFolderName;
    const std::optional<fs::path> user = FindUserDataFolder(appFolder, environment);
    state.UserPhotoLibsFolder = user ? *user / PhotoLibsFolderName : fs::path();
    state.LibraryPhotoCount = 0;
}

std::vector<fs::path> LibraryRoots(const TPhotoLibState& state)
{
    std::vector<fs::path> roots{state.PhotoLibsFolder};
    if (!state.UserPhotoLibsFolder.empty() &&
        state.UserPhotoLibsFolder.lexically_normal() != state.PhotoLibsFolder.lexically_normal())
        roots.push_back(state.UserPhotoLibsFolder);
    return roots;
}

fs::path UserPhotoLibsFolder(const fs::path& appFolder)
{
    return UserDataFolder(appFolder) / PhotoLibsFolderName;
}

void ListLibraries(const TPhotoLibState& state, std::vector<fs::path>& paths, int kindFilter)
{
    // Later roots replace earlier ones name by name; the map keeps name order.
    std::map<std::string, fs::path> byName;
    for (const fs::path& root : LibraryRoots(state)) {
        std::error_code ec;
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            if (!name.starts_with('.') && it->is_directory(typeError))
                byName[name] = root / name;
        }
    }
    for (const auto& [name, folder] : byName)
        if (kindFilter == -1 || LibraryKind(folder / LibraryConfigFileName) == kindFilter)
            paths.push_back(folder);
}

void LoadLibraryPhotoList(TPhotoLibState& state, const std::vector<fs::path>& libraries, int index, PhotoListGrid& grid)
{
    ResetToHeadings(grid);
    state.LibraryPhotoCount = 0;
    if (IsInside(libraries, index)) {
        const fs::path list = libraries[static_cast<std::size_t>(index)] / PhotoListFileName;
        std::error_code ec;
        if (fs::exists(list, ec))
            grid = PhotoListGrid::Load(list);
    }
    state.LibraryPhotoCount = ListedPhotoCount(grid);
}

int ListedPhotoCount(const PhotoListGrid& grid)
{
    int count = 0;
    for (int r = 1; r <= grid.RowCount() - 2; ++r)
        if (!grid.Cell(0, r).empty())
            ++count;
    return count;
}

fs::path ResolvePhotoName(const TPhotoLibState& state, const std::string& name)
{
    // A name with a leading separator stays inside the library folder, as it
    // would when joined as text, instead of replacing the folder.
    return fs::path(state.CurrentLibrary.Path) / fs::path(name).relative_path();
}

std::string PhotoDisplayName(const fs::path& path)
{
    return path.filename().string();
}

std::vector<fs::path> LibraryPhotoPaths(TPhotoLibState& state, const std::vector<fs::path>& libraries, int index)
{
    if (!IsInside(libraries, index))
        return {};
    state.CurrentLibrary = ReadLibraryConfig(libraries[static_cast<std::size_t>(index)] / LibraryConfigFileName);
    state.CurrentLibraryIndex = index;
    PhotoListGrid grid;
    LoadLibraryPhotoList(state, libraries, index, grid);
    std::vector<fs::path> photos;
    for (int r = 1; r <= grid.RowCount() - 2; ++r) {
        const std::string& name = grid.Cell(0, r);
        if (name.empty())
            continue;
        photos.push_back(state.CurrentLibrary.PathType == 1 ? ResolvePhotoName(state, name) : fs::path(name));
    }
    return photos;
}

} // namespace qx
