/*
 * Registers the info subcommand, which loads a project file together with its photo list and
 * prints name = value lines. It prints first the fields ListProjectFields gives for the loaded
 * record, then the size of the photo list, then the number CountLeftOutPhotos finds in the project
 * folder.
 */
#include "cli/CliContext.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "project/ProjectFiles.h"
#include "project/ProjectListing.h"
#include "render/LeftOutPhotos.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace qx::cli {

namespace {

namespace fs = std::filesystem;

} // namespace

// The context parameter is unnamed because this command needs nothing from it.
void AddInfoCommand(CLI::App& app, CliContext&)
{
    auto project = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("info", "Print the paths and settings of a project, as loading it gives them, then "
                                   "how many photos it lists and how many of them its last render left out "
                                   "because they could not be read.");
    command->add_option("PROJECT", *project, "A project.QX8 file or the project folder that holds it.")
        ->required()
        ->type_name("");
    command->callback([project] {
        const fs::path file = ProjectFileOf(*project);
        TqxProject07 record;
        std::vector<std::string> cellImages;
        // LoadProjectFiles fills both record and cellImages; a false result becomes a QuiltixError
        // naming the file.
        if (!LoadProjectFiles(record, file, cellImages))
            throw QuiltixError("The project file " + QuotedPath(file) + " does not exist.");
        for (const ProjectListingLine& line : ListProjectFields(record))
            std::cout << line.Name << " = " << line.Value << "\n";
        // The photos its list names, and those its last render left out.
        std::cout << "Photos = " << cellImages.size() << "\n";
        std::cout << "PhotosLeftOut = " << CountLeftOutPhotos(file.parent_path()) << "\n";
    });
}

} // namespace qx::cli
