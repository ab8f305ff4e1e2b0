/*
 * Registers the export subcommand, which writes a project's finished mosaic either as one picture
 * file or, with --deep-zoom, as a Deep Zoom folder. CLI11 parses the command line into a shared
 * ExportOptions. The callback then resolves the project folder and hands over to
 * ExportProjectMosaic or to ExportDeepZoomFolder. The Deep Zoom path reports progress through a
 * CliReporter and can be stopped by a signal, in which case it sets kStoppedExitCode.
 */
#include "cli/CliContext.h"
#include "cli/CliReporter.h"
#include "cli/StopOnSignals.h"
#include "project/ProjectFiles.h"
#include "render/DeepZoomExport.h"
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
    bool DeepZoom = false;
};

// Runs the Deep Zoom export with a progress bar. A stopped export gives a message and
// kStoppedExitCode instead of the success line.
void ExportDeepZoomFolder(const ExportOptions& options, const std::filesystem::path& projectFolder,
                          CliContext& context)
{
    CliReporter reporter;
    bool finished = false;
    {
        // The inner block limits the signal watch to the export call, so it ends before the
        // reporter is finished and the outcome is printed.
        const StopOnSignals stopOnSignals;
        finished = ExportProjectDeepZoom(projectFolder, options.File, context.AppFolder() / kDeepZoomViewerFolderName,
                                         options.Quality, [&reporter](double done) {
                                             // done is a fraction of the whole; 0.425 becomes 42
                                             // percent, since the cast cuts off the remainder.
                                             reporter.SetProgress(static_cast<int>(done * 100));
                                             // Returns false once the reporter holds a stop
                                             // request.
                                             return !reporter.StopRequested();
                                         });
    }
    reporter.Finish();
    if (!finished) {
        std::cerr << "The Deep Zoom export was stopped; nothing of it was left in " << options.File << ".\n";
        context.ExitCode = kStoppedExitCode;
        return;
    }
    std::cerr << "Deep Zoom image written to " << options.File << " (open index.html in a browser)\n";
}

} // namespace

void AddExportCommand(CLI::App& app, CliContext& context)
{
    // Held by a shared pointer because CLI11 writes into its fields while parsing, after this
    // function has returned; the callback's copy of the pointer keeps it alive.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the finished mosaic of a project as one picture: BMP, PNG, JPEG or TIFF, chosen by the "
                  "file's extension (.bmp, .png, .jpg, .tif), carrying the project's print resolution. A mosaic "
                  "drawn on several pages is stitched together. With --deep-zoom, FILE is a folder that receives "
                  "a Deep Zoom image and a web page showing it.");
    command->add_option("PROJECT", options->Project, "The project.QX8 file or the project folder.")
        ->required()
        ->type_name("");
    command->add_option("FILE", options->File, "The picture to write, e.g. poster.png, or the folder for --deep-zoom.")
        ->required()
        ->type_name("");
    command->add_option("--quality", options->Quality,
                        "JPEG quality, a whole number from 1 (smallest file) to 100 (best picture); 90 when not "
                        "given. Also used for the tiles of --deep-zoom.")
        ->type_name("N");
    command->add_flag("--deep-zoom", options->DeepZoom,
                      "Write FILE as a folder holding mosaic.dzi, its tiles in mosaic_files/ and index.html, which "
                      "shows the mosaic at full detail in a browser without a network.");
    command->callback([options, &context] {
        // PROJECT may name the file or its folder; ProjectFileOf gives the file, and its parent is
        // the folder both exports read from.
        const std::filesystem::path folder = ProjectFileOf(options->Project).parent_path();
        if (options->DeepZoom) {
            ExportDeepZoomFolder(*options, folder, context);
            return;
        }
        ExportProjectMosaic(folder, options->File, options->Quality);
        std::cerr << "Mosaic written to " << options->File << "\n";
    });
}

} // namespace qx::cli
