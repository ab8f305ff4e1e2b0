/*
 * Makes new photo library folders from a photo folder and adds photos to existing ones. Both paths
 * scan the photo folder by file content across threads, filter the result with SelectPhotos, and
 * write "filelist.lst" through PhotoListGrid. That list has a heading row, one row per photo and a
 * closing empty row. A library of copies (relative) also gets copies of the photo files.
 * BuildPhotoLibrary assembles everything in a hidden per-process folder guarded by UndoFiles and
 * renames it into place. AddToPhotoLibrary works in the live folder under LibraryLock, lists only
 * photos not already listed, and guards its new copies until the list is saved.
 */
#include "library/LibraryBuilder.h"

#include "common/FileIO.h"
#include "common/ParallelInOrder.h"
#include "common/IniFile.h"
#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"
#include "library/FeatureCacheFile.h"
#include "library/LibraryConfig.h"
#include "library/LibraryLock.h"
#include "library/LibraryLookup.h"
#include "library/PhotoListGrid.h"
#include "library/StaleWorkFolders.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

namespace {

struct TPhotoFile {
    fs::path Source;
    std::string RelativeName; // generic form, relative to the photo folder
    TImageType Type = TImageType::Other;
};

// Widths of the three list columns that SetPhotoRow fills: name or path, size text, and type name;
// the array's size is also the column count MakePhotoList and AppendPhotoRows use.
constexpr int ListColumnWidths[] = {300, 80, 60};

// Telling a file's type takes a few microseconds, about what handing a
// result from thread to thread costs, so files go over in groups.
constexpr int kFilesPerHandOver = 64;

// Removes the files and folders it was given unless Release() is called, so
// an unfinished library, or a failed addition's copies, never stay behind.
class UndoFiles {
public:
    UndoFiles() = default;
    // Removal errors are ignored, so the destructor never throws while an exception unwinds; each
    // path goes with everything below it.
    ~UndoFiles()
    {
        for (const fs::path& path : paths_) {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    }
    UndoFiles(const UndoFiles&) = delete;
    UndoFiles& operator=(const UndoFiles&) = delete;
    void Add(fs::path path) { paths_.push_back(std::move(path)); }
    void Release() { paths_.clear(); }

private:
    std::vector<fs::path> paths_;
};

fs::path AbsoluteFolder(const fs::path& folder)
{
    // Same normalizing as in the cache placement: absolute, lexically normal, with a trailing
    // separator dropped.
    fs::path p = fs::absolute(folder).lexically_normal();
    return p.has_filename() ? p : p.parent_path();
}

void CheckPhotoFolder(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw QuiltixError("The photo folder " + QuotedPath(folder) + " does not exist or is not a folder.");
}

void CheckRequest(const fs::path& photoLibsFolder, const TLibraryBuildRequest& request)
{
    const std::string& name = request.Name;
    // Rejects "", ".x", "a/b" and "a\\b", so the name is always one folder directly under
    // photoLibsFolder.
    if (name.empty() || name.starts_with('.') || name.find_first_of("/\\") != std::string::npos)
        throw QuiltixError("The library name \"" + name +
                           "\" must be a plain folder name: not empty, without path separators and not "
                           "starting with a dot.");
    CheckPhotoFolder(request.PhotoFolder);
    std::error_code ec;
    // symlink_status makes even a dangling link of that name count as taken; a status error reads
    // as not existing, so the build goes on.
    if (fs::exists(fs::symlink_status(photoLibsFolder / name, ec)))
        throw QuiltixError("The photo library \"" + name + "\" already exists in " + QuotedPath(photoLibsFolder) +
                           ".");
}

template <typename Iterator>
std::vector<fs::path> RegularFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // Iteration stops at the first directory error, which is thrown below; an entry whose type
    // cannot be read is skipped without a note.
    for (Iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    if (ec)
        throw QuiltixError("The photo folder " + QuotedPath(folder) + " cannot be read: " + ec.message() + ".");
    return files;
}

// Every file of the folder in name order, each with its type by content.
// Telling the type opens every file, which for thousands of photos is worth
// sharing among the cores as the indexing after it is.
std::vector<TPhotoFile> ScanPhotoFolder(const fs::path& folder, bool recursive)
{
    const std::vector<fs::path> files = recursive ? RegularFiles<fs::recursive_directory_iterator>(folder)
                                                  : RegularFiles<fs::directory_iterator>(folder);
    std::vector<TPhotoFile> scanned;
    scanned.reserve(files.size());
    // Type detection runs per index on several threads, grouped by kFilesPerHandOver; the sort
    // after it fixes the final order whatever order rows arrive in.
    RunParallelInOrder<TImageType>(
        static_cast<int>(files.size()), [&](int i) { return DetectImageType(files[static_cast<std::size_t>(i)]); },
        [&](int i, TImageType type) {
            const fs::path& file = files[static_cast<std::size_t>(i)];
            scanned.push_back({file, file.lexically_relative(folder).generic_string(), type});
        },
        0, kFilesPerHandOver);
    // Byte-wise order on generic relative names: "a/b.jpg" sorts before "a2.jpg" because '/' is
    // below '2', and upper case sorts before lower case.
    std::sort(scanned.begin(), scanned.end(),
              [](const TPhotoFile& a, const TPhotoFile& b) { return a.RelativeName < b.RelativeName; });
    return scanned;
}

bool IsReservedName(const std::string& relativeName)
{
    // Only names at the top of the photo folder can match, since RelativeName keeps sub-folders:
    // "sub/libcfg.cfg" is kept.
    return relativeName == LibraryConfigFileName || relativeName == PhotoListFileName ||
           relativeName == FeatureCacheFileName;
}

// Keeps the photos a library can list and notes every file left out.
// Throws QuiltixError when no photo is left.
std::vector<TPhotoFile> SelectPhotos(const fs::path& folder, bool recursive, bool relative,
                                     std::vector<std::string>& notes)
{
    std::vector<TPhotoFile> scanned = ScanPhotoFolder(folder, recursive);
    std::vector<TPhotoFile> photos;
    for (TPhotoFile& file : scanned) {
        // A null type name marks content of no known picture format.
        if (!ImageTypeName(file.Type))
            notes.push_back("The file " + QuotedPath(file.Source) + " is not a " + kKnownPictureFormats +
                            " picture and is left out.");
        else if (relative && IsReservedName(file.RelativeName))
            notes.push_back("The photo " + QuotedPath(file.Source) +
                            " is left out: its name is reserved for the library's own files.");
        else if (file.Source.string().find_first_of("\r\n") != std::string::npos)
            // Photo lists hold one path a line.
            notes.push_back("The photo " + QuotedPath(file.Source) +
                            " is left out: its name holds a line break, which a photo list cannot store; rename "
                            "it to use it.");
        else
            photos.push_back(std::move(file));
    }
    if (photos.empty())
        throw QuiltixError("The photo folder " + QuotedPath(folder) + " holds no " + kKnownPictureFormats + " photos.");
    return photos;
}

void CopyPhoto(const TPhotoFile& photo, const fs::path& libraryFolder)
{
    // The relative name keeps sub-folders, so the copies mirror the photo folder's tree.
    const fs::path target = libraryFolder / fs::path(photo.RelativeName);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        throw QuiltixError("The folder " + QuotedPath(target.parent_path()) + " cannot be created: " +
                           ec.message() + ".");
    WriteFileAtomically(target, ReadWholeFile(photo.Source));
}

void SetPhotoRow(PhotoListGrid& grid, int row, const TPhotoFile& photo, const fs::path& photoFolder, bool relative)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(photo.Source, ec);
    if (ec)
        throw QuiltixError("The photo " + QuotedPath(photo.Source) + " cannot be read: " + ec.message() + ".");
    // Column 0 holds the relative name for a library of copies and otherwise the full path under
    // the absolute photo folder.
    grid.SetCell(0, row, relative ? photo.RelativeName : (photoFolder / fs::path(photo.RelativeName)).string());
    grid.SetCell(1, row, PhotoSizeText(size));
    grid.SetCell(2, row, ImageTypeName(photo.Type));
}

PhotoListGrid MakePhotoList(const std::vector<TPhotoFile>& photos, const fs::path& photoFolder, bool relative)
{
    // One heading row, one row per photo and one closing empty row: 10 photos give 12 rows.
    PhotoListGrid grid(static_cast<int>(std::size(ListColumnWidths)), static_cast<int>(photos.size()) + 2);
    for (int c = 0; c < grid.ColCount(); ++c) {
        grid.SetColumnWidth(c, ListColumnWidths[c]);
        grid.SetCell(c, 0, std::string(PhotoListHeadings[static_cast<std::size_t>(c)]));
    }
    for (std::size_t i = 0; i < photos.size(); ++i)
        SetPhotoRow(grid, static_cast<int>(i) + 1, photos[i], photoFolder, relative);
    return grid;
}

fs::path CreateBuildFolder(const fs::path& photoLibsFolder, const std::string& name)
{
    // The process id keeps two processes building the same name apart; the remove_all error is
    // overwritten by create_directories, so only a failed creation throws.
    const fs::path folder = photoLibsFolder / ("." + name + ".building-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec)
        throw QuiltixError("The folder " + QuotedPath(folder) + " cannot be created: " + ec.message() + ".");
    return folder;
}

// The text that identifies a listed photo: the name inside the library for
// a library of copies, the full path otherwise.
std::string PhotoKey(const fs::path& name)
{
    // Normalizing makes "a/./b.jpg" and "a/b.jpg" one key, so a photo listed in either spelling
    // counts as known.
    return name.lexically_normal().generic_string();
}

std::set<std::string> ListedKeys(const PhotoListGrid& list)
{
    std::set<std::string> keys;
    // Row 0 is the heading; rows with an empty first cell, such as the closing row, give no key.
    for (int r = 1; r < list.RowCount(); ++r)
        if (!list.Cell(0, r).empty())
            keys.insert(PhotoKey(list.Cell(0, r)));
    return keys;
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    std::error_code ecA;
    std::error_code ecB;
    const std::uintmax_t sizeA = fs::file_size(a, ecA);
    const std::uintmax_t sizeB = fs::file_size(b, ecB);
    // Different or unreadable sizes decide without reading either file; only equal sizes lead to a
    // full byte comparison.
    return !ecA && !ecB && sizeA == sizeB && ReadWholeFile(a) == ReadWholeFile(b);
}

struct TNewPhotos {
    std::vector<TPhotoFile> ToCopy; // into a library of copies
    std::vector<TPhotoFile> ToList;
};

// Sorts the folder's photos into those the library lacks and those it
// already has. A library of copies never has a file replaced: a photo whose
// name is taken by another picture there is left out with a note.
TNewPhotos NewPhotos(const std::vector<TPhotoFile>& photos, const PhotoListGrid& list, const fs::path& photoFolder,
                     bool relative, TLibraryAddResult& result)
{
    const std::set<std::string> listed = ListedKeys(list);
    TNewPhotos fresh;
    for (const TPhotoFile& photo : photos) {
        const fs::path name(photo.RelativeName);
        // Built in the same form as column 0: relative name for copies, full path otherwise.
        const bool known = listed.contains(PhotoKey(relative ? name : photoFolder / name));
        if (relative) {
            const fs::path target = result.Folder / name;
            std::error_code ec;
            // An error here reads as absent, so the photo is queued for copying.
            const bool there = fs::exists(target, ec);
            // A target with identical bytes is neither copied nor noted; it still gets listed
            // below when the list lacks it.
            if (there && !SameBytes(photo.Source, target)) {
                result.Notes.push_back("The photo " + QuotedPath(photo.Source) +
                                       " is left out: the library already holds another picture named \"" +
                                       photo.RelativeName + "\".");
                continue;
            }
            if (!there)
                fresh.ToCopy.push_back(photo);
        }
        if (known)
            ++result.AlreadyIn;
        else
            fresh.ToList.push_back(photo);
    }
    return fresh;
}

PhotoListGrid LoadOrStartList(const fs::path& file)
{
    std::error_code ec;
    // A library without a list starts from a heading row and a closing empty row (2 rows, no
    // photos).
    return fs::exists(file, ec) ? PhotoListGrid::Load(file) : MakePhotoList({}, {}, false);
}

// New rows take the list's closing empty row and get a new one after them.
void AppendPhotoRows(PhotoListGrid& list, const std::vector<TPhotoFile>& photos, const fs::path& photoFolder,
                     bool relative)
{
    // Example: heading, 3 photos and an empty closing row make 5 rows; row 4 is empty, so 2 new
    // photos go into rows 4 and 5, and row 6 becomes the new empty row. A filled last row starts
    // new rows at RowCount; an empty list starts at row 1.
    int row = list.RowCount() - 1;
    if (row < 1 || !list.Cell(0, row).empty())
        row = std::max(list.RowCount(), 1);
    // Widens a narrower list so the size and type columns can be set.
    list.SetColCount(std::max(list.ColCount(), static_cast<int>(std::size(ListColumnWidths))));
    list.SetRowCount(row + static_cast<int>(photos.size()) + 1);
    for (const TPhotoFile& photo : photos)
        SetPhotoRow(list, row++, photo, photoFolder, relative);
}

void WritePhotoCount(const fs::path& cfgFile, int count)
{
    // Loads the whole file first so the other keys and sections survive the save.
    IniFile config = IniFile::Load(cfgFile);
    config.WriteInteger(LibraryConfigSection, "PhotoCount", count);
    config.Save(cfgFile);
}

} // namespace

std::string PhotoSizeText(std::uintmax_t bytes)
{
    // 0 bytes give "0 KB", 1024 give "1 KB", 1025 give "2 KB".
    return std::to_string(bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0)) + " KB";
}

TLibraryBuildResult BuildPhotoLibrary(const fs::path& photoLibsFolder, const TLibraryBuildRequest& request)
{
    // The request is checked before stale work folders are removed or any file is read.
    CheckRequest(photoLibsFolder, request);
    RemoveStaleWorkFolders(photoLibsFolder);
    // Absolute, so full paths written to the list do not depend on the current directory.
    const fs::path photoFolder = AbsoluteFolder(request.PhotoFolder);
    TLibraryBuildResult result;
    result.Folder = photoLibsFolder / request.Name;
    const std::vector<TPhotoFile> photos =
        SelectPhotos(photoFolder, request.Recursive, request.Relative, result.Notes);
    const fs::path building = CreateBuildFolder(photoLibsFolder, request.Name);
    UndoFiles guard;
    guard.Add(building);
    if (request.Relative)
        for (const TPhotoFile& photo : photos)
            CopyPhoto(photo, building);
    MakePhotoList(photos, photoFolder, request.Relative).Save(building / PhotoListFileName);

    Tlibcfg config;
    config.colname = request.Name;
    config.coltype = request.Kind;
    config.PhotoCount = static_cast<int>(photos.size());
    config.PathType = request.Relative ? 1 : 0;
    // For copies Path names the final library folder, not the build folder it is written in.
    config.Path = request.Relative ? AbsoluteFolder(result.Folder).string() : photoFolder.string();
    WriteLibraryConfig(building / LibraryConfigFileName, config);

    std::error_code ec;
    // Until this rename succeeds, any throw lets the guard remove the build folder with its
    // copies, list and config.
    fs::rename(building, result.Folder, ec);
    if (ec)
        throw QuiltixError("The photo library folder " + QuotedPath(result.Folder) + " cannot be created: " +
                           ec.message() + ".");
    guard.Release();
    result.PhotoCount = config.PhotoCount;
    return result;
}

TLibraryAddResult AddToPhotoLibrary(const TPhotoLibState& state, const TLibraryAddRequest& request)
{
    TLibraryAddResult result;
    result.Folder = ChangeableLibrary(state, request.Name);
    CheckPhotoFolder(request.PhotoFolder);
    // The lock is taken before the config and the list are read, so another job's rows written
    // meanwhile are in the list saved here.
    const LibraryLock lock(result.Folder, request.Waiting);
    const fs::path photoFolder = AbsoluteFolder(request.PhotoFolder);
    const fs::path cfgFile = result.Folder / LibraryConfigFileName;
    // Whether photos are copied follows the library's own config, not the request.
    const bool relative = ReadLibraryConfig(cfgFile).PathType == 1;
    const std::vector<TPhotoFile> photos = SelectPhotos(photoFolder, request.Recursive, relative, result.Notes);
    PhotoListGrid list = LoadOrStartList(result.Folder / PhotoListFileName);
    const TNewPhotos fresh = NewPhotos(photos, list, photoFolder, relative, result);

    UndoFiles copies;
    for (const TPhotoFile& photo : fresh.ToCopy) {
        // The path joins the guard before the copy, so a failure in this copy or any later one, or
        // in saving the list, removes it.
        copies.Add(result.Folder / fs::path(photo.RelativeName));
        CopyPhoto(photo, result.Folder);
    }
    AppendPhotoRows(list, fresh.ToList, photoFolder, relative);
    list.Save(result.Folder / PhotoListFileName);
    // Released only once the list naming the copies is saved; a later failure writing the count
    // keeps copies and list.
    copies.Release();
    // Counts rows added, including photos already present as identical files but not listed
    // before.
    result.Added = static_cast<int>(fresh.ToList.size());
    // Taken from the saved list itself, not from the count the config held before.
    result.PhotoCount = ListedPhotoCount(list);
    WritePhotoCount(cfgFile, result.PhotoCount);
    return result;
}

} // namespace qx
