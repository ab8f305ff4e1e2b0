/*
 * Runs a render job to completion on the console, reporting through a CliReporter, and turns the
 * outcome into a message and an exit code.
 */
#include "cli/CliRender.h"

#include "cli/CliContext.h"
#include "cli/CliReporter.h"
#include "cli/RunSummary.h"
#include "cli/StopOnSignals.h"
#include "render/RenderRunner.h"
#include "session/Session.h"

#include <iostream>

namespace qx::cli {

void RenderAndReport(Session& session, CliContext& context, std::optional<TSizeUnit> wallUnit)
{
    CliReporter reporter;
    RenderRunner runner;
    TRenderResult result;
    {
        // The guard lives only for the Start/Wait span, so its signal handling covers just the
        // running job.
        const StopOnSignals stopOnSignals;
        // The callback copies the outcome; it is read only after Wait has returned.
        runner.Start(session, reporter, [&result](const TRenderResult& r) { result = r; });
        runner.Wait();
    }
    // The progress bar is cleared before any stderr sentence, so text does not land on the bar's
    // line.
    reporter.Finish();
    if (result.Outcome == TRenderOutcome::Failed) {
        std::cerr << result.Message << "\n";
        context.ExitCode = 1;
    } else if (result.Outcome == TRenderOutcome::Stopped) {
        std::cerr << "The render was stopped. Run quiltix-cli render \"" << session.CurrentProject.Projectpath
                  << "\" to go on from where it stopped.\n";
        // A stopped job gets its own exit code, which is distinct from failure's 1.
        context.ExitCode = kStoppedExitCode;
    } else {
        std::cerr << RunSummary(session.CurrentProject, result.Outcome == TRenderOutcome::Loaded, wallUnit);
    }
}

} // namespace qx::cli
