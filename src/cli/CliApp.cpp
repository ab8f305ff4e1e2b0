/*
 * Builds the whole CLI11 command line: the program's description, version flag and --app-folder
 * option, then each subcommand through its registration function. All of them share one CliContext
 * for the data folder and the exit code.
 */
#include "cli/CliApp.h"

#include "cli/CliContext.h"
#include "common/QuiltixVersion.h"

#include <CLI/CLI.hpp>

#include <string>

namespace qx::cli {

void BuildCliApp(CLI::App& app, CliContext& context)
{
    app.description("Quiltix photo-mosaic maker, command line.");
    // Exactly one subcommand must be given; zero or two makes the parse fail.
    app.require_subcommand(1);
    // Options of the program itself, such as --app-folder, may follow the
    // subcommand too.
    app.fallthrough();
    app.set_version_flag("--version", std::string("quiltix-cli ") + qx::QuiltixVersion);

    // Stored raw in AppFolderOption; AppFolder() resolves it, or the default, later.
    app.add_option("--app-folder", context.AppFolderOption,
                   "The data folder that holds masks/, config/ and PhotoLibs/ (default: the one beside the "
                   "program, or ../share/quiltix for an installed copy, which keeps your own libraries under "
                   "$XDG_DATA_HOME/quiltix).")
        ->type_name("DIR");
    AddMasksCommand(app, context);
    AddLibraryCommand(app, context);
    AddLibrariesCommand(app, context);
    AddInfoCommand(app, context);
    AddFeatureCommand(app, context);
    AddRenderCommand(app, context);
    AddCreateCommand(app, context);
    AddDemoCommand(app, context);
    AddExportCommand(app, context);
}

} // namespace qx::cli
