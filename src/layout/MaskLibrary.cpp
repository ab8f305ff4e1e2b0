/*
 * Reads the mask library's definitions from an ini file in the masks folder under the application
 * folder. Sections are named by mask, pattern and layer number, and every reader falls back to a
 * default when a key is missing. Open loads the file once, and Require checks that the file exists
 * and defines at least one mask. ReadPattern fills a copy of the target from the layer sections
 * and assigns it back only at the end. File names are resolved inside the masks folder.
 */
#include "layout/MaskLibrary.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qx {

namespace {

std::string MaskSection(int m) { return "mask" + std::to_string(m); }

// For example, mask 2 and pattern 3 give the section "mask2,pat3".
std::string PatternSection(int m, int p) { return MaskSection(m) + ",pat" + std::to_string(p); }

std::string LayerSection(int m, int p, int k) { return PatternSection(m, p) + ",layer" + std::to_string(k); }

bool IsExistingFile(const std::filesystem::path& file)
{
    std::error_code ignored;
    // The error_code overload makes a filesystem error count as a missing file instead of
    // throwing.
    return !file.empty() && std::filesystem::is_regular_file(file, ignored);
}

} // namespace

MaskLibrary MaskLibrary::Open(const std::filesystem::path& appFolder)
{
    MaskLibrary library;
    library.masksFolder_ = appFolder / "masks";
    library.definitions_ = IniFile::Load(library.masksFolder_ / DefinitionFileName);
    return library;
}

void MaskLibrary::Require() const
{
    const std::filesystem::path file = masksFolder_ / DefinitionFileName;
    if (!IsExistingFile(file))
        throw QuiltixError("The mask library " + QuotedPath(file) +
                           " is missing, so no mosaic can be made; the program's data folder is incomplete.");
    if (MaskCount() <= 0)
        throw QuiltixError("The mask library " + QuotedPath(file) + " defines no masks, so no mosaic can be made.");
}

// A missing key gives 0, which Require rejects.
int MaskLibrary::MaskCount() const { return definitions_.ReadInteger("brief", "maskcount", 0); }

std::string MaskLibrary::MaskName(int m) const { return definitions_.ReadString(MaskSection(m), "maskname", ""); }

std::filesystem::path MaskLibrary::MaskOverviewFile(int m) const
{
    return InMasksFolder(definitions_.ReadString(MaskSection(m), "maskov", ""));
}

int MaskLibrary::PatternCount(int m) const { return definitions_.ReadInteger(MaskSection(m), "patterncount", 0); }

std::string MaskLibrary::PatternName(int m, int p) const
{
    return definitions_.ReadString(PatternSection(m, p), "patternname", "");
}

std::filesystem::path MaskLibrary::PatternOverviewFile(int m, int p) const
{
    return InMasksFolder(definitions_.ReadString(PatternSection(m, p), "patov", ""));
}

int MaskLibrary::PatternLayerCount(int m, int p) const
{
    return definitions_.ReadInteger(PatternSection(m, p), "layercount", 0);
}

void MaskLibrary::ReadPattern(int m, int p, TQXPattern& target) const
{
    const int n = PatternLayerCount(m, p);
    // A count of zero or below leaves the target unchanged.
    if (n <= 0)
        return;
    // A count above the record's capacity is a fault in the definitions;
    // the record never claims more layers than it can hold.
    const int layers = std::min(n, TQXPattern::MaxLayers);
    // Working on a copy means that when ReadLayer throws on a non-finite value, the target keeps
    // its old contents.
    TQXPattern read = target;
    read.MaskName = MaskName(m);
    read.PatternName = PatternName(m, p);
    read.LayerCount = layers;
    for (int k = 1; k <= layers; ++k)
        ReadLayer(m, p, k, read.Layer(k));
    target = std::move(read);
}

void MaskLibrary::ReadLayer(int m, int p, int k, TLayerPattern& layer) const
{
    const std::string section = LayerSection(m, p, k);
    // Every layer that is read becomes enabled.
    layer.Enabled = true;
    const std::filesystem::path maskImage = InMasksFolder(definitions_.ReadString(section, "maskimage", ""));
    // HasMaskImage is only ever set to true here, so without an existing file the layer keeps the
    // mask settings it already held.
    if (IsExistingFile(maskImage)) {
        layer.HasMaskImage = true;
        layer.MaskImageFile = maskImage;
    }
    // The error message quotes the raw text of the key, since the parsed value cannot show what
    // was written.
    const auto finite = [&](const char* key, double fallback) {
        const double value = definitions_.ReadFloat(section, key, fallback);
        if (!std::isfinite(value))
            throw QuiltixError("The mask library " + QuotedPath(masksFolder_ / DefinitionFileName) + " gives " +
                               key + " of layer " + std::to_string(k) + " of pattern " + std::to_string(p) +
                               " of mask " + std::to_string(m) + " the value " + definitions_.ReadString(section, key, "") +
                               ", which is not a finite number.");
        return value;
    };
    // Missing keys give factors of 1.0 and offsets of 0.0.
    layer.HorzFactor = finite("HorzFactor", 1.0);
    layer.VertFactor = finite("VertFactor", 1.0);
    layer.HorzOffset = finite("HorzOffset", 0.0);
    layer.VertOffset = finite("VertOffset", 0.0);
}

std::filesystem::path MaskLibrary::InMasksFolder(const std::string& fileName) const
{
    // An empty name gives an empty path, which IsExistingFile rejects.
    if (fileName.empty())
        return {};
    // Definitions written on Windows separate sub-folders with backslashes.
    std::string portable = fileName;
    // For example, "shapes\round.png" becomes masks/shapes/round.png.
    std::replace(portable.begin(), portable.end(), '\\', '/');
    return masksFolder_ / portable;
}

} // namespace qx
