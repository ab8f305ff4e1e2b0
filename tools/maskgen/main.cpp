// Writes the shipped mask library into a folder: the mask pictures, the
// overview pictures of every mask and pattern, and patterndefine.ini.

#include "DefinitionWriter.h"
#include "MaskCatalogue.h"
#include "ShapePainter.h"

#include "imaging/BmpCodec.h"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

// Edge length in pixels for every picture written below, overviews and mask pictures alike.
constexpr int kPictureSize = 128;

// Returns the number of files written.
int WriteLibrary(const std::filesystem::path& folder)
{
    using namespace qx::maskgen;
    // Creates the folder and any missing parents; a folder that already exists is left as it is.
    std::filesystem::create_directories(folder);
    // Names of mask pictures already saved, so a picture used by several layers, patterns or masks
    // is painted and written only once.
    std::set<std::string> maskPictures;
    int written = 0;
    const std::vector<MaskDef>& masks = ShippedMasks();
    for (const MaskDef& mask : masks) {
        qx::SaveBmp24(folder / MaskOverviewFile(mask), PaintMaskOverview(mask, kPictureSize));
        ++written;
        for (std::size_t p = 0; p < mask.Patterns.size(); ++p) {
            const PatternDef& pattern = mask.Patterns[p];
            // Pattern overview files are numbered from 1, in the order the patterns appear in the
            // mask.
            qx::SaveBmp24(folder / PatternOverviewFile(mask, static_cast<int>(p) + 1),
                          PaintPatternOverview(pattern, kPictureSize));
            ++written;
            for (const LayerDef& layer : pattern.Layers) {
                const char* picture = MaskPictureFile(layer.Mask);
                // The insert's second value is true only for a name not yet in the set, and that
                // gates the write.
                if (maskPictures.insert(picture).second) {
                    qx::SaveBmp24(folder / picture, PaintMaskPicture(layer.Mask, kPictureSize));
                    ++written;
                }
            }
        }
    }
    WriteDefinitions(masks, folder / "patterndefine.ini");
    // The extra one counts patterndefine.ini, written just above.
    return written + 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Only one argument, the output folder, is accepted; anything else exits with status 2, while
    // a caught exception exits with 1.
    if (argc != 2) {
        std::cerr << "Usage: quiltix-maskgen <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        const int written = WriteLibrary(folder);
        std::cout << "Wrote " << written << " files to " << folder.string() << ".\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
