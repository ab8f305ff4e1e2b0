/*
 * Registers the library subcommand and its four subcommands create, add, remove and update, which
 * build, extend, delete and re-index photo libraries under the application folder. Each command
 * reads a fresh TPhotoLibState through PhotoLibs, calls the matching library routine, prints that
 * routine's notes on stderr and prints a summary on stdout. Create and update share IndexLibrary,
 * which runs the feature-cache indexing under a progress reporter and a signal watch. A stopped
 * run sets kStoppedExitCode, and a cache that cannot be written sets exit code 1.
 */
#include "cli/CliContext.h"
#include "cli/CliReporter.h"
#include "cli/OptionChecks.h"
#include "cli/StopOnSignals.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryConfig.h"
#include "library/LibraryIndexing.h"
#include "library/LibraryLookup.h"
#include "library/LibraryRemoval.h"
#include "library/LibraryTable.h"
#include "library/PhotoLibrary.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace qx::cli {

namespace {

// The kind as a word, turned into the number the library file stores; a
// number is taken as it is.
CLI::Validator LibraryKindWords()
{
    // The text is lower-cased only for the comparison. "Tiles" matches the name of TileLibraryKind
    // and is replaced by that kind's number. "7" matches no name but passes WholeNumberIn(0), so
    // it is kept as given. A word such as "abc" fails both tests and gets the error.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::string word = CLI::detail::to_lower(text);
            for (const int kind : {PhotoLibraryKind, TileLibraryKind})
                if (word == LibraryKindName(kind)) {
                    text = std::to_string(kind);
                    return {};
                }
            // A validator returns an empty string on success, so an empty result means the text is
            // a whole number from 0 up.
            if (WholeNumberIn(0)(text).empty())
                return {};
            return "\"" + text + "\" is not a library kind: give photos or tiles.";
        },
        "");
}

void PrintNotes(const std::vector<std::string>& notes)
{
    for (const std::string& note : notes)
        std::cerr << note << "\n";
}

// Brings the library's feature cache up to date with a progress bar on
// stderr when it is a terminal and the decoder's sentences for refused
// photos on stderr. Ctrl-C, SIGTERM or SIGHUP stops it at the next photo,
// keeping what was finished, and gives nullopt.
std::optional<TLibraryCacheUpdate> IndexLibrary(const TPhotoLibState& state, const std::filesystem::path& folder,
                                                bool full = false)
{
    // The same reporter is passed to IndexPhotoLibrary as its progress sink.
    CliReporter watcher;
    std::optional<TLibraryCacheUpdate> update;
    try {
        const StopOnSignals stopOnSignals;
        update = IndexPhotoLibrary(state, folder, watcher, full);
    } catch (...) {
        watcher.Finish();
        throw;
    }
    watcher.Finish();
    // A stopped run gives nullopt and prints no notes.
    if (update)
        PrintNotes(update->Notes);
    return update;
}

// Builds a new state from the application folder on every call; nothing is kept between calls.
TPhotoLibState PhotoLibs(const CliContext& context)
{
    TPhotoLibState state;
    InitPhotoLibs(state, context.AppFolder());
    return state;
}

void AddCreate(CLI::App& library, CliContext& context)
{
    CLI::App* create = library.add_subcommand(
        "create", "Make the photo library NAME from the pictures of DIR: JPEG, BMP, PNG, WebP, TIFF "
                  "and HEIF, known by their content (files of other types are reported on stderr and left "
                  "out).");
    // Shared, so that the request outlives this function and CLI11 can fill it during parsing.
    auto request = std::make_shared<TLibraryBuildRequest>();
    create->add_option("NAME", request->Name, "Folder name of the new library.")
        ->required()
        ->type_name("");
    create->add_option("DIR", request->PhotoFolder, "Folder that holds the photos.")
        ->required()
        ->type_name("");
    create->add_option("--kind", request->Kind,
                       "What the library holds: photos (the default) or tiles, photographed tiles that the tile "
                       "mode offers (stored as the kinds 0 and 30).")
        ->transform(LibraryKindWords())
        ->type_name("photos|tiles");
    create->add_flag("--relative", request->Relative,
                     "Copy the photos into the library and list their names instead of full paths.");
    create->add_flag("--recursive", request->Recursive, "Also take the photos of DIR's sub-folders.");
    create->callback([request, &context] {
        const TLibraryBuildResult result =
            BuildPhotoLibrary(UserPhotoLibsFolder(context.AppFolder()), *request);
        PrintNotes(result.Notes);
        // Indexed at once, so the first project from the library is as quick
        // as the later ones, and the count says how many photos it can use.
        const std::optional<TLibraryCacheUpdate> indexed = IndexLibrary(PhotoLibs(context), result.Folder);
        std::cout << "Created the photo library " << result.Folder.string() << " with "
                  << PhotoCountText(indexed ? indexed->GoodPhotos() : result.PhotoCount);
        if (indexed && indexed->Undecodable > 0)
            std::cout << "; " << PhotoCountText(indexed->Undecodable) << " that could not be decoded "
                      << (indexed->Undecodable == 1 ? "is" : "are") << " left out";
        // Flushing stdout here puts the summary out before any of the stderr messages below.
        std::cout << ".\n" << std::flush;
        // A stopped index takes precedence over an unwritable cache, so only one of the two exit
        // codes is set.
        if (!indexed) {
            std::cerr << "Indexing the photos of the library was stopped; run quiltix-cli library update \""
                      << request->Name << "\" to finish it.\n";
            context.ExitCode = kStoppedExitCode;
        } else if (!indexed->Written) {
            std::cerr << "The feature cache of the photo library \"" << request->Name
                      << "\" cannot be written, so its photos will be decoded again when it is used.\n";
            context.ExitCode = 1;
        }
    });
}

void AddAdd(CLI::App& library, CliContext& context)
{
    CLI::App* add = library.add_subcommand(
        "add", "Add the pictures of DIR (JPEG, BMP, PNG, WebP, TIFF, HEIF) to the photo library NAME (files of "
               "other types are reported on stderr and left out; a photo the library already lists is not added again). A library made "
               "with --relative gets copies of the new photos.");
    auto request = std::make_shared<TLibraryAddRequest>();
    add->add_option("NAME", request->Name, "Name of the library, as the libraries command lists it.")
        ->required()
        ->type_name("");
    add->add_option("DIR", request->PhotoFolder, "Folder that holds the photos to add.")->required()->type_name("");
    add->add_flag("--recursive", request->Recursive, "Also take the photos of DIR's sub-folders.");
    add->callback([request, &context] {
        // Set inside the callback, after parsing has filled request->Name, and holding its own
        // copy of the name.
        request->Waiting = [name = request->Name] {
            std::cerr << "The photo library \"" << name
                      << "\" is being changed by another job; waiting until it has finished.\n";
        };
        const TLibraryAddResult result = AddToPhotoLibrary(PhotoLibs(context), *request);
        PrintNotes(result.Notes);
        std::cout << "Added " << PhotoCountText(result.Added) << " to the photo library " << result.Folder.string()
                  << ", which now holds " << PhotoCountText(CountGoodPhotos(PhotoLibs(context), result.Folder))
                  << ".";
        // The count of photos already listed is mentioned only when there are any; 1 takes "was",
        // more take "were".
        if (result.AlreadyIn > 0)
            std::cout << " " << PhotoCountText(result.AlreadyIn) << " of the folder "
                      << (result.AlreadyIn == 1 ? "was" : "were") << " in it already.";
        std::cout << "\n";
    });
}

void AddRemove(CLI::App& library, CliContext& context)
{
    CLI::App* remove = library.add_subcommand(
        "remove", "Delete the photo library NAME at once, without asking: its folder with its photo list and "
                  "any photo copies in it. Photos it lists from other folders stay where they are.");
    auto name = std::make_shared<std::string>();
    remove->add_option("NAME", *name, "Name of the library, as the libraries command lists it.")
        ->required()
        ->type_name("");
    remove->callback([name, &context] {
        const std::filesystem::path folder = RemovePhotoLibrary(PhotoLibs(context), *name);
        std::cout << "Removed the photo library " << folder.string() << ".\n";
    });
}

void AddUpdate(CLI::App& library, CliContext& context)
{
    CLI::App* update = library.add_subcommand(
        "update", "Bring the feature cache of the photo library NAME up to date: decode the photos that are new "
                  "or changed since it was last indexed and forget those that no longer exist, so the next "
                  "project from it starts at once. Ctrl-C stops it, keeping what was done.");
    auto name = std::make_shared<std::string>();
    // A shared bool for the same reason as name: the callback reads it after this function has
    // returned.
    auto full = std::make_shared<bool>(false);
    update->add_option("NAME", *name, "Name of the library, as the libraries command lists it.")
        ->required()
        ->type_name("");
    update->add_flag("--full", *full,
                     "Decode every photo again, also those the cache holds as unchanged (after photos were "
                     "edited by a program that keeps their size and time).");
    update->callback([name, full, &context] {
        const TPhotoLibState state = PhotoLibs(context);
        // FindLibrary turns the name into the library folder before indexing starts; with --full
        // every photo is decoded again.
        const std::optional<TLibraryCacheUpdate> result = IndexLibrary(state, FindLibrary(state, *name), *full);
        if (!result) {
            std::cerr << "The update of the photo library \"" << *name
                      << "\" was stopped; the photos indexed so far are kept.\n";
            context.ExitCode = kStoppedExitCode;
            return;
        }
        // The summary goes to stdout first; a cache that cannot be written is then reported on
        // stderr and sets exit code 1.
        std::cout << CacheUpdateSummary(*name, *result) << "\n";
        if (!result->Written) {
            std::cerr << "The feature cache of the photo library \"" << *name
                      << "\" cannot be written, so its photos will be decoded again next time.\n";
            context.ExitCode = 1;
        }
    });
}

} // namespace

void AddLibraryCommand(CLI::App& app, CliContext& context)
{
    CLI::App* library = app.add_subcommand("library", "Maintain the photo libraries.");
    // Exactly one of the four subcommands must follow library; otherwise CLI11 reports an error.
    library->require_subcommand(1);
    AddCreate(*library, context);
    AddAdd(*library, context);
    AddRemove(*library, context);
    AddUpdate(*library, context);
}

} // namespace qx::cli
