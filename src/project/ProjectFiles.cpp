/*
 * Saves and loads a project as the text "project.ini" beside the binary "project.QX8", with the
 * image list also read on load. Saving loads any existing ini, writes the paths, version, edge
 * choice and placement into it, saves it, and then writes the binary file. Loading reads every ini
 * value, the image list and the binary file before it assigns anything else to the record. A
 * missing key for edges or placement means the old default, so projects without them still load.
 */
#include "project/ProjectFiles.h"

#include "common/FileIO.h"
#include "common/IniFile.h"
#include "common/QuiltixError.h"
#include "project/ImageListFile.h"
#include "project/ProjectBinaryFile.h"
#include "project/ProjectFileNames.h"

#include <optional>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPathSection = "pathpara";
constexpr const char* kRenderSection = "renderpara";
constexpr const char* kVersionKey = "ver";
constexpr const char* kMissingValue = "N/A";
constexpr const char* kEdgesKey = "edges";
constexpr const char* kPlacementKey = "placement";

// Stored paths may come from a system with either separator, so both end
// the folder part; "N/A" thereby has no extension.
std::string ExtensionOf(std::string_view path)
{
    // Only the part after the last separator is searched, so a dot in a folder name is ignored.
    // For example, "C:\imgs\main.photo.jpg" gives ".jpg".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::optional<std::vector<std::string>> ReadImageListIfPresent(const fs::path& file)
{
    std::error_code ec;
    // An error while checking makes exists return false, so the list then counts as absent.
    if (!fs::exists(file, ec))
        return std::nullopt;
    return ReadImageListFile(file);
}

// Projects that keep their edges carry no key, so they read as before in
// every version of the program.
void WriteEdgeFit(IniFile& ini, TEdgeFit fit)
{
    // Deleting rather than writing the keep word also clears a stale key carried over from a
    // loaded ini.
    if (fit == TEdgeFit::Keep)
        ini.DeleteKey(kRenderSection, kEdgesKey);
    else
        ini.WriteString(kRenderSection, kEdgesKey, EdgeFitName(fit));
}

TEdgeFit ReadEdgeFit(const IniFile& ini, const fs::path& iniFile)
{
    // The default is the keep word itself, so only a present but unknown word reaches the throw.
    const std::string word = ini.ReadString(kRenderSection, kEdgesKey, EdgeFitName(TEdgeFit::Keep));
    if (const std::optional<TEdgeFit> fit = ParseEdgeFit(word))
        return *fit;
    throw QuiltixError("The project file " + QuotedPath(iniFile) + " gives the edges as \"" + word +
                       "\", which is none of keep, centre and trim.");
}

// Projects placed in scan order carry no key, as every project did before
// the choice existed.
void WritePlacement(IniFile& ini, TPlacement placement)
{
    // As with edges, deleting the key also clears a stale one left in a loaded ini.
    if (placement == TPlacement::ScanOrder)
        ini.DeleteKey(kRenderSection, kPlacementKey);
    else
        ini.WriteString(kRenderSection, kPlacementKey, PlacementName(placement));
}

TPlacement ReadPlacement(const IniFile& ini, const fs::path& iniFile)
{
    // A missing key parses as scan order; only an unknown word throws.
    const std::string word = ini.ReadString(kRenderSection, kPlacementKey, PlacementName(TPlacement::ScanOrder));
    if (const std::optional<TPlacement> placement = ParsePlacement(word))
        return *placement;
    throw QuiltixError("The project file " + QuotedPath(iniFile) + " gives the placement as \"" + word +
                       "\", which is neither scan nor best.");
}

} // namespace

void SaveProjectFiles(const TqxProject07& project)
{
    // This is checked before any file is touched.
    if (project.Projectpath.empty())
        throw QuiltixError("The project has no project folder, so its files cannot be saved.");
    const fs::path folder(project.Projectpath);
    const fs::path iniFile = folder / kProjectIniFileName;
    IniFile ini = IniFile::Load(iniFile);
    ini.WriteString(kPathSection, "Projectpath", project.Projectpath);
    ini.WriteString(kPathSection, "Projectname", project.Projectname);
    ini.WriteString(kPathSection, "MainimageFilename", project.MainimageFilename);
    ini.WriteString(kPathSection, "OrgMainimageFilename", project.OrgMainimageFilename);
    ini.WriteInteger(kRenderSection, kVersionKey, kProjectFormatVersion);
    WriteEdgeFit(ini, project.EdgeFit);
    WritePlacement(ini, project.Placement);
    // The ini is saved before the binary file, so a failed binary write leaves the new ini beside
    // the old "project.QX8".
    ini.Save(iniFile);
    WriteProjectBinaryFile(folder / kProjectBinaryFileName, project);
}

bool LoadProjectFiles(TqxProject07& project, const fs::path& projectFile, std::vector<std::string>& cellImageList)
{
    std::error_code ec;
    if (!fs::exists(projectFile, ec))
        return false;
    // Making the path absolute and normal keeps Projectpath stable for relative input:
    // "./p/../q/project.QX8" gives the absolute path of "q".
    const fs::path folder = fs::absolute(projectFile).lexically_normal().parent_path();

    // Everything that can fail is read before the record changes, so a bad
    // file leaves the loaded project as it was.
    const IniFile ini = IniFile::Load(folder / kProjectIniFileName);
    std::string projectname = ini.ReadString(kPathSection, "Projectname", kMissingValue);
    std::string orgMainimage = ini.ReadString(kPathSection, "OrgMainimageFilename", kMissingValue);
    const std::string storedMainimage = ini.ReadString(kPathSection, "MainimageFilename", kMissingValue);
    // A malformed edge or placement word throws here, before the record is touched.
    const TEdgeFit edgeFit = ReadEdgeFit(ini, folder / kProjectIniFileName);
    const TPlacement placement = ReadPlacement(ini, folder / kProjectIniFileName);
    std::optional<std::vector<std::string>> imageList = ReadImageListIfPresent(folder / kImageListFileName);
    // This is the last step that can throw, and it writes runs R1..R7 straight into the record. It
    // must therefore stay after every other read.
    ReadProjectBinaryFile(projectFile, project);

    project.Projectpath = folder.string();
    project.EdgeFit = edgeFit;
    project.Placement = placement;
    project.Projectname = std::move(projectname);
    project.OrgMainimageFilename = std::move(orgMainimage);
    // Only the stored extension is used, because the main image is expected as "mainimage" in the
    // project's own folder. Stored "/old/photo.png" gives "<folder>/mainimage.png", and "N/A"
    // gives just "<folder>/mainimage".
    project.MainimageFilename = (folder / ("mainimage" + ExtensionOf(storedMainimage))).string();
    // Without a list file, the caller's list keeps its contents.
    if (imageList)
        cellImageList = std::move(*imageList);
    return true;
}

bool ProjectVersionAccepted(const fs::path& projectFile)
{
    const IniFile ini = IniFile::Load(projectFile.parent_path() / kProjectIniFileName);
    // A missing key reads as 0 and passes; a value of -1 or 101 fails.
    const int version = ini.ReadInteger(kRenderSection, kVersionKey, 0);
    return version >= 0 && version <= 100;
}

std::filesystem::path ProjectFileOf(const std::filesystem::path& fileOrFolder)
{
    std::error_code ec;
    // An error from is_directory reads as false, so a path that cannot be inspected is taken as
    // the file itself.
    return std::filesystem::is_directory(fileOrFolder, ec) ? fileOrFolder / kProjectBinaryFileName : fileOrFolder;
}

} // namespace qx
