/*
 * Writes the mask definitions as an INI file built in memory and saved once. A "brief" section
 * holds the mask count. Each mask gets a section "maskN", each of its patterns "maskN,patP" and
 * each layer of a pattern "maskN,patP,layerK", all numbered from 1.
 */
#include "DefinitionWriter.h"

#include "common/IniFile.h"

#include <charconv>
#include <string>

namespace qx::maskgen {

namespace {

// Shortest text that reads back as the same number, always with a point.
std::string DecimalText(double value)
{
    char text[32];
    // The 32-character buffer holds the shortest form to_chars produces for any double; result.ptr
    // marks where the written text ends.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void WriteLayer(IniFile& ini, const std::string& section, const LayerDef& layer)
{
    // The layer's Shape is written as the file name of that shape's mask picture.
    ini.WriteString(section, "maskimage", MaskPictureFile(layer.Mask));
    ini.WriteString(section, "HorzFactor", DecimalText(layer.HorzFactor));
    ini.WriteString(section, "VertFactor", DecimalText(layer.VertFactor));
    ini.WriteString(section, "HorzOffset", DecimalText(layer.HorzOffset));
    ini.WriteString(section, "VertOffset", DecimalText(layer.VertOffset));
}

void WriteMask(IniFile& ini, const MaskDef& mask, int m)
{
    const std::string maskSection = "mask" + std::to_string(m);
    ini.WriteString(maskSection, "maskname", mask.Name);
    ini.WriteString(maskSection, "maskov", MaskOverviewFile(mask));
    ini.WriteInteger(maskSection, "patterncount", static_cast<int>(mask.Patterns.size()));
    for (std::size_t p = 0; p < mask.Patterns.size(); ++p) {
        const PatternDef& pattern = mask.Patterns[p];
        // The number from 1 is shared by the section name and the overview file name: the second
        // pattern of mask 3 becomes "mask3,pat2".
        const int patternNumber = static_cast<int>(p) + 1;
        const std::string patternSection = maskSection + ",pat" + std::to_string(patternNumber);
        ini.WriteString(patternSection, "patternname", DisplayName(pattern));
        ini.WriteString(patternSection, "patov", PatternOverviewFile(mask, patternNumber));
        ini.WriteInteger(patternSection, "layercount", static_cast<int>(pattern.Layers.size()));
        for (std::size_t k = 0; k < pattern.Layers.size(); ++k)
            WriteLayer(ini, patternSection + ",layer" + std::to_string(k + 1), pattern.Layers[k]);
    }
}

} // namespace

void WriteDefinitions(const std::vector<MaskDef>& masks, const std::filesystem::path& file)
{
    IniFile ini;
    // With no masks, only a mask count of 0 is written.
    ini.WriteInteger("brief", "maskcount", static_cast<int>(masks.size()));
    for (std::size_t m = 0; m < masks.size(); ++m)
        WriteMask(ini, masks[m], static_cast<int>(m) + 1);
    ini.Save(file);
}

} // namespace qx::maskgen
