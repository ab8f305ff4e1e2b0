#include "cli/CliContext.h"
#include "cli/OptionChecks.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryConfig.h"
#include "library/PhotoLibrary.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace qx::cli {

namespace {

// The kind as a word, turned into the number the library file stores; a
// number is taken as it is.
CLI::Validator LibraryKindWords()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string word = CLI::detail::to_lower(text);
            for (const int kind : {PhotoLibraryKind, TileLibraryKind})
                if (word == LibraryKindName(kind)) {
                    text = std::to_string(kind);
                    return {};
                }
            if (WholeNumberIn(0)(text).empty())
                return {};
            return "\"" + text + "\" is not a library kind: give photos or tiles.";
        },
        "");
}

} // namespace

void AddLibraryCommand(CLI::App& app, CliContext& context)
{
    CLI::App* library = app.add_subcommand("library", "Maintain the photo libraries.");
    library->require_subcommand(1);
    CLI::App* create = library->add_subcommand(
        "create", "Make the photo library NAME from the JPEG and BMP files of DIR (files of other "
                  "types are reported on stderr and left out).");
    auto request = std::make_shared<TLibraryBuildRequest>();
    create->add_option("NAME", request->Name, "Folder name of the new library.")
        ->required()
        ->type_name("");
    create->add_option("DIR", request->PhotoFolder, "Folder that holds the photos.")
        ->required()
        ->type_name("");
    create->add_option("--kind", request->Kind,
                       "What the library holds: photos (the default) or tiles, photographed tiles that the tile "
                       "mode offers (stored as the kinds 0 and 30).")
        ->transform(LibraryKindWords())
        ->type_name("photos|tiles");
    create->add_flag("--relative", request->Relative,
                     "Copy the photos into the library and list their names instead of full paths.");
    create->add_flag("--recursive", request->Recursive, "Also take the photos of DIR's sub-folders.");
    create->callback([request, &context] {
        const TLibraryBuildResult result =
            BuildPhotoLibrary(UserPhotoLibsFolder(context.AppFolder()), *request);
        for (const std::string& note : result.Notes)
            std::cerr << note << "\n";
        std::cout << "Created the photo library " << result.Folder.string() << " with " << result.PhotoCount
                  << (result.PhotoCount == 1 ? " photo.\n" : " photos.\n");
    });
}

} // namespace qx::cli
