#include "cli/CliContext.h"
#include "cli/CliRender.h"
#include "cli/CreateModeCheck.h"
#include "cli/CreateOptions.h"
#include "cli/CreateRun.h"
#include "common/FileIO.h"
#include "panels/TileSettings.h"
#include "project/LayerFile.h"
#include "session/Session.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace qx::cli {

namespace {

namespace fs = std::filesystem;

// The tile mode's wall is stated in the unit it was given in; the project
// files keep no unit for a later render to find.
std::optional<TSizeUnit> WallUnitOf(const TCreateOptions& options)
{
    if (options.Mode != TPanelKind::Tile)
        return std::nullopt;
    return options.WallUnit.value_or(TTileWallControls{}.Unit);
}

// A create whose render failed before the cells were matched leaves no
// project worth keeping: the folder goes, so a retry does not leave one
// more half project behind.
void RemoveIfNothingRendered(const std::filesystem::path& folder, const CliContext& context)
{
    std::error_code ec;
    if (context.ExitCode != 1 || fs::exists(folder / kLayerFileName, ec))
        return;
    fs::remove_all(folder, ec);
    if (!ec)
        std::cerr << "Nothing was rendered, so the project folder " << QuotedPath(folder) << " was removed.\n";
}

void RunCreate(const TCreateOptions& options, CliContext& context)
{
    CheckOptionsOffered(options);
    Session session(context.AppFolder(), options.Seed.value_or(TRandom::ClockSeed()));
    session.Masks.Require();
    const std::filesystem::path folder = CreateProjectFromOptions(session, options);
    if (options.NoRender) {
        std::cout << folder.string() << "\n";
        return;
    }
    RenderAndReport(session, context, WallUnitOf(options));
    RemoveIfNothingRendered(folder, context);
}

} // namespace

void AddCreateCommand(CLI::App& app, CliContext& context)
{
    auto options = std::make_shared<TCreateOptions>();
    CLI::App* create = app.add_subcommand(
        "create", "Set up a mosaic project as a mode control panel does (\"Create Photo Mosaic\") and render it. "
                  "Each option is offered by the modes its group names; an option the chosen mode does not offer "
                  "is refused.");
    RegisterCreateOptions(*create, *options);
    create->callback([options, &context] { RunCreate(*options, context); });
}

} // namespace qx::cli
