#include "cli/CliRender.h"

#include "cli/CliContext.h"
#include "cli/CliReporter.h"
#include "cli/RunSummary.h"
#include "render/RenderRunner.h"
#include "render/Session.h"

#include <csignal>
#include <iostream>

namespace qx::cli {

namespace {

// Ctrl-C asks the job to stop at its next photo, cell or page instead of
// killing the process in the middle of a file.
void RequestStop(int)
{
    CliReporter::RequestStop();
}

// The shell's convention for a program ended by SIGINT.
constexpr int kStoppedExitCode = 130;

} // namespace

void RenderAndReport(Session& session, CliContext& context, std::optional<TSizeUnit> wallUnit)
{
    CliReporter reporter;
    RenderRunner runner;
    TRenderResult result;
    const auto previous = std::signal(SIGINT, RequestStop);
    runner.Start(session, reporter, [&result](const TRenderResult& r) { result = r; });
    runner.Wait();
    std::signal(SIGINT, previous);
    reporter.Finish();
    if (result.Outcome == TRenderOutcome::Failed) {
        std::cerr << result.Message << "\n";
        context.ExitCode = 1;
    } else if (result.Outcome == TRenderOutcome::Stopped) {
        std::cerr << "The render was stopped. Run quiltix-cli render \"" << session.CurrentProject.Projectpath
                  << "\" to go on from where it stopped.\n";
        context.ExitCode = kStoppedExitCode;
    } else {
        std::cerr << RunSummary(session.CurrentProject, result.Outcome == TRenderOutcome::Loaded, wallUnit);
    }
}

} // namespace qx::cli
