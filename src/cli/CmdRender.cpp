/*
 * Registers the render subcommand. It checks that the project file has an accepted version, builds
 * a Session with a seed, loads the project and its cell image list into that session and hands the
 * session to RenderAndReport.
 */
#include "cli/CliContext.h"
#include "cli/CliRender.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "project/ProjectFiles.h"
#include "session/Session.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace qx::cli {

namespace {

struct RenderOptions {
    std::string Project;
    // Empty unless --seed is given, in which case the session uses the clock seed.
    std::optional<std::uint64_t> Seed;
};

void RunRender(const RenderOptions& options, CliContext& context)
{
    const std::filesystem::path file = ProjectFileOf(options.Project);
    // The version is checked before anything is loaded, so a file of another kind fails with its
    // own message rather than a load error.
    if (!ProjectVersionAccepted(file))
        throw QuiltixError("This is not a Quiltix project: " + QuotedPath(file) + ".");
    Session session(context.AppFolder(), options.Seed.value_or(TRandom::ClockSeed()));
    // The session's masks are required before the project is loaded into CurrentProject and
    // RenderCellImgList.
    session.Masks.Require();
    if (!LoadProjectFiles(session.CurrentProject, file, session.RenderCellImgList))
        throw QuiltixError("The project file " + QuotedPath(file) + " does not exist.");
    RenderAndReport(session, context);
}

} // namespace

void AddRenderCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<RenderOptions>();
    CLI::App* render = app.add_subcommand(
        "render", "Load a project (a project.QX8 file or its folder) and run its render job: a new project is "
                  "rendered, an assigned one is drawn, a finished one is reloaded without writing a file.");
    render->add_option("PROJECT", options->Project, "The project.QX8 file or the project folder.")
        ->required()
        ->type_name("");
    render->add_option("--seed", options->Seed,
                       "A whole number that starts the random choices, so that a render can be repeated exactly "
                       "(default: taken from the clock).")
        ->type_name("N");
    render->callback([options, &context] { RunRender(*options, context); });
}

} // namespace qx::cli
