/*
 * Registers the libraries subcommand. It reads the photo library settings from the application
 * folder and prints a heading, then one tab-separated line for each entry DescribeLibraries
 * returns.
 */
#include "cli/CliContext.h"
#include "library/LibraryConfig.h"
#include "library/LibraryTable.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace qx::cli {

void AddLibrariesCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand(
        "libraries", "List the photo libraries in name order: a heading line, then one line per library "
                     "with its name, kind (photos or tiles), the number of good photos its list names (those that "
                     "could not be decoded when it was indexed are not counted) and its folder, "
                     "separated by tabs.");
    command->callback([&context] {
        TPhotoLibState state;
        InitPhotoLibs(state, context.AppFolder());
        std::cout << "Name\tKind\tPhotos\tFolder\n";
        // Folder is written through string(), in the platform's native form.
        for (const TLibraryEntry& entry : DescribeLibraries(state, -1))
            std::cout << entry.Name << "\t" << LibraryKindName(entry.Kind) << "\t" << PhotoCountCell(entry) << "\t"
                      << entry.Folder.string() << "\n";
    });
}

} // namespace qx::cli
