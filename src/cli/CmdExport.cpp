#include "cli/CliContext.h"
#include "project/ProjectFiles.h"
#include "render/MosaicExport.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace qx::cli {

namespace {

struct ExportOptions {
    std::string Project;
    std::string File;
    int Quality = kDefaultJpegQuality;
};

} // namespace

void AddExportCommand(CLI::App& app, CliContext&)
{
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the finished mosaic of a project as one picture: BMP, PNG or JPEG, chosen by the "
                  "file's extension (.bmp, .png, .jpg). A mosaic drawn on several pages is stitched together.");
    command->add_option("PROJECT", options->Project, "The project.QX8 file or the project folder.")
        ->required()
        ->type_name("");
    command->add_option("FILE", options->File, "The picture to write, e.g. poster.png.")
        ->required()
        ->type_name("");
    command->add_option("--quality", options->Quality,
                        "JPEG quality, a whole number from 1 (smallest file) to 100 (best picture); 90 when not "
                        "given.")
        ->type_name("N");
    command->callback([options] {
        const std::filesystem::path folder = ProjectFileOf(options->Project).parent_path();
        ExportProjectMosaic(folder, options->File, options->Quality);
        std::cerr << "Mosaic written to " << options->File << "\n";
    });
}

} // namespace qx::cli
