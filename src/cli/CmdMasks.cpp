/*
 * Registers the masks subcommand. It opens the mask library from the application folder, calls
 * Require on it, then prints each mask's number and name followed by its patterns, indented by two
 * spaces, with their layer counts.
 */
#include "cli/CliContext.h"
#include "layout/MaskLibrary.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace qx::cli {

namespace {

void PrintMasks(const MaskLibrary& library, std::ostream& out)
{
    // Masks and patterns are numbered from 1, the same numbers --mask and --pattern take.
    for (int m = 1; m <= library.MaskCount(); ++m) {
        out << m << " " << library.MaskName(m) << "\n";
        for (int p = 1; p <= library.PatternCount(m); ++p) {
            const int layers = library.PatternLayerCount(m, p);
            out << "  " << p << " " << library.PatternName(m, p) << " (" << layers
                << (layers == 1 ? " layer)" : " layers)") << "\n";
        }
    }
}

} // namespace

void AddMasksCommand(CLI::App& app, CliContext& context)
{
    CLI::App* command = app.add_subcommand("masks", "List the cell shapes (masks) and their patterns.");
    command->callback([&context] {
        const MaskLibrary library = MaskLibrary::Open(context.AppFolder());
        library.Require();
        PrintMasks(library, std::cout);
    });
}

} // namespace qx::cli
