/*
 * Builds the command-line app, parses and runs it, and turns each kind of failure into a message
 * on stderr and an exit code.
 */
#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "common/QuiltixError.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    CLI::App app;
    qx::cli::CliContext context;
    qx::cli::BuildCliApp(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const qx::QuiltixError& e) {
        std::cerr << e.what() << "\n";
        // A program error keeps any nonzero exit code the run already set, and otherwise exits
        // with 1.
        return context.ExitCode != 0 ? context.ExitCode : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return context.ExitCode;
}
