/*
 * Registers the feature subcommand. It checks that FILE is a known picture type, decodes it scaled
 * to 64 x 64 and prints the feature ComputeTileFeature computes from it, one word per line on
 * stdout.
 */
#include "cli/CliContext.h"
#include "common/FileIO.h"
#include "imaging/ImageFunctions.h"
#include "library/TileFeature.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

namespace qx::cli {

namespace {

// The feature needs only 64 x 64 pixels, so pictures are decoded at the
// reduced size the photo index uses.
constexpr int kFeatureDecodeSize = 64;

// Word 0 is printed as the cube index. Each later word is led by its position and split into
// luminance, red, green and blue, so the second line reads "1 L R G B".
void PrintFeature(const TTileFeature& feature, std::ostream& out)
{
    out << "cube " << feature.Words[0] << "\n";
    for (std::size_t i = 1; i < feature.Words.size(); ++i) {
        const TBlockColor word = feature.Words[i];
        out << i << " " << LuminanceOf(word) << " " << BlockRedOf(word) << " " << BlockGreenOf(word) << " "
            << BlockBlueOf(word) << "\n";
    }
}

} // namespace

void AddFeatureCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "feature", "Print the 86 words of a picture's colour feature: the cube index, then L R G B per block.");
    auto file = std::make_shared<std::string>();
    command->add_option("FILE", *file, "A JPEG, BMP, PNG, WebP, TIFF or HEIF picture.")
        ->required()
        ->type_name("");
    command->callback([&context, file] {
        // The type is found from the file before any decoding. An unknown type ends the command
        // with exit code 2 and nothing on stdout.
        if (DetectImageType(*file) == TImageType::Other) {
            std::cerr << "The file " << QuotedPath(*file) << " is not a " << kKnownPictureFormats << " picture.\n";
            context.ExitCode = 2;
            return;
        }
        TBitmap32 picture;
        LoadImageFileScaled(picture, *file, kFeatureDecodeSize, kFeatureDecodeSize);
        PrintFeature(ComputeTileFeature(picture), std::cout);
    });
}

} // namespace qx::cli
