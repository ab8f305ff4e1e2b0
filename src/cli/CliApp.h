#pragma once

namespace CLI {
class App;
}

namespace qx::cli {

struct CliContext;

// The whole command line: the program's own options and every subcommand
// with its options. main() parses with it; tools/clidoc writes the man page
// and the shell completion from the same table, so they never drift.
void BuildCliApp(CLI::App& app, CliContext& context);

} // namespace qx::cli
