#pragma once

namespace qx {
struct Session;
}

namespace qx::cli {

struct CliContext;

// Runs the render job on the session's CurrentProject on a worker thread,
// printing the log to stdout. A failed job prints its sentence to stderr
// and sets exit code 1.
void RenderAndReport(Session& session, CliContext& context);

} // namespace qx::cli
