/*
 * Registers the options of the create command, grouped by the panel modes that offer them. Each
 * Add*Options function receives an OptionGroup that carries a help-group title and a TModeSet.
 * Every option added through it is shown under that title and recorded in TCreateOptions::Offered
 * with its name and modes. Choice options take words in any letter case, which NameValidator turns
 * into the enum's number before CLI11 converts the value. Value and Choice options fill
 * std::optional fields that stay empty when not given, while flags, text options and --mode keep
 * whatever TCreateOptions already holds.
 */
#include "cli/CreateOptions.h"

#include "cli/CreateModeCheck.h"
#include "cli/OfferedValues.h"
#include "cli/OptionChecks.h"

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

namespace qx::cli {

namespace {

// The words a choice option accepts, in the order the panel lists them.
template <class T>
using TNames = std::vector<std::pair<std::string, T>>;

// Joins the words with "|" in list order; kFits gives "best|crop|stretch". The result serves both
// as the help's type name and in the error message.
template <class T>
std::string NameList(const TNames<T>& names)
{
    std::string list;
    for (const auto& [word, value] : names)
        list += (list.empty() ? "" : "|") + word;
    return list;
}

// Turns a word, in any letter case, into the number CLI11 reads the enum from.
template <class T>
CLI::Validator NameValidator(const TNames<T>& names)
{
    // names is captured by value, so the validator stays valid after the caller's list is gone;
    // Mode, for one, passes the temporary that ModeNames returns.
    return CLI::Validator(
        [names](std::string& text) -> std::string {
            const std::string word = CLI::detail::to_lower(text);
            for (const auto& [candidate, value] : names)
                if (candidate == word) {
                    // The enum's number replaces the word, since CLI11 reads the enum from that
                    // text; "Portrait" becomes the number of TOrientation::Portrait.
                    text = std::to_string(static_cast<int>(value));
                    return {};
                }
            // An unknown word fails with the whole list, e.g. "must be one of landscape|portrait".
            return "must be one of " + NameList(names);
        },
        "");
}

// One help group: every option added through it is offered by its modes.
class OptionGroup {
public:
    // Holds references to the command and the options, which must outlive it. Each Add* function
    // gets its own copy by value, built from a braced list in RegisterCreateOptions.
    OptionGroup(CLI::App& command, TCreateOptions& options, std::string title, TModeSet modes)
        : command_(command), options_(options), title_(std::move(title)), modes_(modes)
    {
    }

    CLI::Option* Flag(const std::string& name, bool& target, const std::string& help)
    {
        return Offer(name, command_.add_flag(name, target, help));
    }

    CLI::Option* Text(const std::string& name, const char* label, std::string& target, const std::string& help)
    {
        return Offer(name, command_.add_option(name, target, help)->type_name(label));
    }

    CLI::Option* Texts(const std::string& name, const char* label, std::vector<std::string>& target,
                       const std::string& help)
    {
        return Offer(name, command_.add_option(name, target, help)->type_name(label));
    }

    template <class T>
    CLI::Option* Value(const std::string& name, const char* label, std::optional<T>& target, const std::string& help)
    {
        // CLI11 calls the lambda only when the option is given, so target is set only then and
        // otherwise stays nullopt. target is captured by reference and must live until parsing
        // ends.
        CLI::Option* option = command_.add_option_function<T>(
            name, [&target](const T& value) { target = value; }, help);
        return Offer(name, option->type_name(label));
    }

    template <class T>
    CLI::Option* Choice(const std::string& name, const TNames<T>& names, std::optional<T>& target,
                        const std::string& help)
    {
        // Value gets an empty label because the type name is replaced by the word list once the
        // transform is attached. The transform rewrites the text before it is converted to T.
        return Value(name, "", target, help)->transform(NameValidator(names))->type_name(NameList(names));
    }

    // The mode itself is offered by every mode and always has a value.
    CLI::Option* Mode(const std::string& name, const TNames<TPanelKind>& names, TPanelKind& target,
                      const std::string& help)
    {
        // A plain option writing straight into target, with its words turned into numbers in the
        // same way as Choice's.
        CLI::Option* option = command_.add_option(name, target, help)->transform(NameValidator(names));
        return Offer(name, option->type_name(NameList(names)));
    }

private:
    // Gives the option this group's help title and appends one entry with the group's mode set to
    // Offered, in the order the options are added.
    CLI::Option* Offer(const std::string& name, CLI::Option* option)
    {
        option->group(title_);
        options_.Offered.push_back({option, name, modes_});
        return option;
    }

    CLI::App& command_;
    TCreateOptions& options_;
    std::string title_;
    TModeSet modes_;
};

// Word lists for the choice options; kSizeUnits serves both --unit and --wall-unit.
const TNames<TSizeUnit> kSizeUnits{{"inch", TSizeUnit::Inch}, {"cm", TSizeUnit::Cm}};
const TNames<TTileUnit> kTileUnits{{"inch", TTileUnit::Inch}, {"mm", TTileUnit::Millimetre}};
const TNames<TOrientation> kOrientations{{"landscape", TOrientation::Landscape}, {"portrait", TOrientation::Portrait}};
const TNames<TMainImageFit> kFits{
    {"best", TMainImageFit::BestFit}, {"crop", TMainImageFit::CropToFill}, {"stretch", TMainImageFit::StretchToFill}};
// The words come from PlacementName and EdgeFitName. They must be lower case to match, because
// input is lower-cased before the comparison.
const TNames<TPlacement> kPlacements{{std::string(PlacementName(TPlacement::ScanOrder)), TPlacement::ScanOrder},
                                     {std::string(PlacementName(TPlacement::BestOverall)), TPlacement::BestOverall}};
const TNames<TEdgeFit> kEdgeFits{{std::string(EdgeFitName(TEdgeFit::Keep)), TEdgeFit::Keep},
                                 {std::string(EdgeFitName(TEdgeFit::Centre)), TEdgeFit::Centre},
                                 {std::string(EdgeFitName(TEdgeFit::Trim)), TEdgeFit::Trim}};

// Built in the order of CreateModes, with ModeName giving each word; like the other lists, these
// words are compared with lower-cased input.
TNames<TPanelKind> ModeNames()
{
    TNames<TPanelKind> names;
    for (TPanelKind mode : CreateModes())
        names.emplace_back(ModeName(mode), mode);
    return names;
}

void AddEveryModeOptions(OptionGroup group, TCreateOptions& o)
{
    group.Text("--main", "FILE", o.MainImage,
               "The picture the mosaic shows: a JPEG, BMP, PNG, WebP, TIFF or HEIF file. \"Load Main Image\".");
    group.Flag("--mono-main", o.MonoMain, "Use the main image in grey. \"Monochrome\".");
    // Each repeat of the option appends to Libraries, so the libraries are kept in the order
    // given.
    group.Texts("--library", "NAME", o.Libraries,
                "Take the cell photos of the photo library NAME (as the libraries command lists them; tile mode: "
                "tile libraries only); repeat for more, taken in list order. \"Select Photo Libs\" (tile mode: "
                "\"Select Tile Libs\").");
    group.Texts("--photos", "FILE_OR_DIR", o.Photos,
                "Take a photo file, or the pictures of a folder in name order (by extension: .jpg .bmp .png "
                ".webp .tif .tiff .heic .heif), as cell photos; repeat for more. \"Select My Photos\": \"Add Files\", \"Add Folder\".");
    group.Flag("--recursive", o.Recursive,
               "Folders given to --photos bring the photos of their sub-folders too. \"Do you want load "
               "pictures in sub directory?\"");
    group.Text("--photo-list", "FILE", o.PhotoList,
               "A text file of photo paths, one a line, taken before the photos of --photos. \"Load Filelist\".");
    group.Text("--projects-dir", "DIR", o.ProjectsDir,
               "The folder in which the project's own folder is made (default: MosaicProject in the documents "
               "folder). \"Project directory\".");
    group.Mode("--mode", ModeNames(), o.Mode,
               "Which panel's settings to use: beginner (default), advanced or tile. \"Beginner Mode\", "
               "\"Advanced Photomosaic\", \"Tile Mosaic Plan\".");
    group.Value<std::uint64_t>("--seed", "N", o.Seed,
                               "A whole number that starts the random choices, so that a render can be repeated "
                               "exactly (default: taken from the clock).");
    group.Flag("--no-render", o.NoRender, "Only create the project and print its folder; render it later.");
    group.Choice("--orientation", kOrientations, o.Orientation,
                 "Page orientation: landscape (default) or portrait. \"Landscape\", \"Portrait\" (tile mode: "
                 "\"Paper Layout\").");
    group.Choice("--fit", kFits, o.Fit,
                 "How the main image fills the page: best shows all of it (default), crop fills the page and cuts "
                 "what sticks out, stretch fills the page out of proportion. \"How to use Mainimage\": \"Best "
                 "Fit\", \"Crop to fill page\", \"Stretch to fill page\".");
    group.Choice("--edges", kEdgeFits, o.Edges,
                 "Where whole cells do not fill the page: keep leaves the uncovered strip at the right and bottom "
                 "(default), centre shares it between opposite edges, trim shrinks the mosaic to whole cells. "
                 "\"Cells at the page's edges\".");
    // The check runs while parsing, so a number below 1 stops the parse and MaskNumber is never
    // set to it.
    group.Value("--mask", "N", o.MaskNumber,
                "Cell shape, numbered from 1 as the masks command lists them (default 1, squares). \"Tile "
                "Shape\" in tile mode.")
        ->check(WholeNumberIn(1));
    group.Value("--pattern", "N", o.PatternNumber,
                "How the cells of that shape are laid out, numbered from 1 as the masks command lists them "
                "(default 1). \"Tile Pattern\" in tile mode.")
        ->check(WholeNumberIn(1));
    // The level must lie from 1 to 100.
    group.Value("--random-level", "N", o.RandomLevel,
                "How freely photos are chosen among the good matches, from 1 (always the closest) to 100 "
                "(default 20). \"Randomize Level      Low <- -> High\".")
        ->check(WholeNumberIn(1, 100));
}

void AddBeginnerAdvancedOptions(OptionGroup group, TCreateOptions& o)
{
    // PaperNames is called once, at registration, so the help lists the papers known at that
    // moment.
    group.Text("--paper", "NAME", o.Paper, "Paper size: " + PaperNames() + " (default A2).");
    group.Text("--custom", "WxH", o.Custom,
               "Custom paper width x height in --unit, e.g. 16x24; each side at most 40 inches or 100 cm "
               "(default 16x24). Implies --paper custom.");
    group.Choice("--unit", kSizeUnits, o.Unit, "Unit of --custom: inch (default) or cm.");
    group.Value("--ppi", "N", o.Ppi,
                "Print resolution in pixels per inch: " + ResolutionNames() +
                    " (default 96). \"Select PPI (Pixels Per Inch)\".");
    group.Text("--cell", "WxH", o.Cell,
               "Cell width x height in pixels, e.g. 48x36 (the default). \"Hint:  2000-4000 cells provide good "
               "quality for most common projects.\"");
    group.Flag("--no-crop-cell", o.NoCropCell,
               "Squeeze whole photos into the cells instead of cutting them to the cell's shape. Unchecks \"Crop "
               "Cell Image\".");
    group.Flag("--mono-cell", o.MonoCell, "Use the cell photos in grey. \"Monochrome Cell Image\".");
    group.Value("--border", "N", o.BorderSize,
                "Width of the band left round every cell in the border colour, in pixels, from 0 to 20 (default "
                "0). \"Border Size (Pixels) :\".")
        ->check(WholeNumberIn(0, 20));
    group.Text("--border-color", "RRGGBB", o.BorderColor,
               "Colour of the border band and of the page's ground as six hexadecimal digits for red, green and "
               "blue, e.g. 00FF00 for green (default FFFFFF, white). \"Cell Border Color\".");
}

void AddBeginnerOptions(OptionGroup group, TCreateOptions& o)
{
    group.Flag("--use-all", o.UseAll, "Use every photo at least once. \"Use All Photos\".");
    group.Flag("--use-every", o.UseEvery,
               "Place all cells together so that every photo is used at least once, each where it costs the "
               "mosaic least. \"Use every photo at least once\".");
    group.Flag("--spread", o.Spread,
               "Never put a photo beside or diagonally next to itself. \"Keep repeated photos apart\".");
    // The help lists the percentages EnhancePresets gives; the option itself has no check
    // attached.
    group.Value("--enhance-preset", "PERCENT", o.EnhancePreset,
                "How far each cell photo is tinted towards its cell's colour, in percent: " +
                    PresetNames(EnhancePresets()) + ".");
    group.Value("--alpha-preset", "PERCENT", o.AlphaPreset,
                "How much of the main image shows through the photos, in percent: " +
                    PresetNames(AlphaPresets()) + ".");
}

void AddAdvancedOptions(OptionGroup group, TCreateOptions& o)
{
    group.Flag("--hflip", o.HorzFlip, "Photos may be mirrored left to right. \"Allow Horizontal Flip\".");
    group.Flag("--vflip", o.VertFlip, "Photos may be mirrored top to bottom. \"Allow Vertical Flip\".");
    group.Text("--pages", "WxH", o.Pages,
               "Write the mosaic as pages of width x height pixels, e.g. 2000x2000; without it one picture. "
               "\"Multipage Output\" with \"Page Width ( pixels)\" and \"Page Height ( pixels)\".");
    group.Text("--enhance-curve", "FILE", o.EnhanceCurveFile,
               "A .ehc curve file saying how far cell photos are tinted towards their cell's colour (default "
               "config/enhance/default.ehc). \"Cell Image Color Enhance\".");
    group.Text("--alpha-curve", "FILE", o.AlphaCurveFile,
               "A .amc curve file saying how much of the main image shows through poorly matching photos "
               "(default config/enhance/default.amc). \"Main Image Alpha Blend\".");
}

// These options serve both advanced and tile modes; their defaults, which differ by mode per the
// help, are not set here.
void AddAdvancedTileOptions(OptionGroup group, TCreateOptions& o)
{
    group.Value("--repeat-radius", "N", o.RepeatRadius,
                "How far apart two uses of one photo must be, in cell diagonals, a whole number from 0 (tile "
                "mode: up to 100; default 1). \"Minimum Cell Image Repeat Radius\".")
        ->check(WholeNumberIn(0));
    group.Flag("--limit-repeat", o.LimitRepeat,
               "Limit how often each photo is used (see --max-repeat). \"Limit repeat time of each image file\" "
               "(tile mode: \"Limit repeat time of each Tile\").");
    group.Value("--max-repeat", "N", o.MaxRepeat,
                "Most uses of one photo, a whole number from 0 (default 20). \"Max file repeat\".")
        ->check(WholeNumberIn(0));
    group.Value("--min-repeat", "N", o.MinRepeat,
                "Fewest uses of each photo, a whole number from 0 (default 1). \"Min file repeat\".")
        ->check(WholeNumberIn(0));
    group.Choice("--placement", kPlacements, o.Placement,
                 "How the cells get their photos: scan gives each cell in turn its best photo left (default); "
                 "best chooses for all cells together the photos that match best overall, within --min-repeat "
                 "and --max-repeat. \"Scan order\", \"Best overall\".");
    group.Value("--max-color-diff-avg", "N", o.MaxColorDiffAvg,
                "Largest accepted difference of a photo's average colour from its cell's, averaged over red, "
                "green and blue, in colour steps of 0 to 255 (default 40, tile mode 50). \"Max Color Difference - (RGB "
                "Average)\".")
        ->check(WholeNumberIn(0));
    group.Value("--max-color-diff-single", "N", o.MaxColorDiffSingle,
                "The same for the most different of red, green and blue (default 50, tile mode 60). \"Max Color "
                "Difference  (Highest Channel)\".")
        ->check(WholeNumberIn(0));
    group.Value("--max-shape-diff", "N", o.MaxShapeDiff,
                "Largest accepted difference of light and dark within the cell, a whole number from 0 (default "
                "30, tile mode 40). \"Max Shape Difference\".")
        ->check(WholeNumberIn(0));
}

void AddTileOptions(OptionGroup group, TCreateOptions& o)
{
    // Tile and wall sizes are kept as text here; WxH is not split at registration.
    group.Text("--tile", "WxH", o.Tile,
               "Size of one tile, width x height in --tile-unit, e.g. 1x1 (the default); each side at least 0.4 "
               "inch or 10 mm. \"Tile Size\".");
    group.Choice("--tile-unit", kTileUnits, o.TileUnit, "Unit of --tile: inch (default) or mm.");
    group.Text("--wall", "WxH", o.Wall,
               "Size of the wall the tiles cover, width x height in --wall-unit, e.g. 20x20 (the default); each "
               "side at most 40 inches or 100 cm. \"Set the Mosaic Wall Size\".");
    group.Choice("--wall-unit", kSizeUnits, o.WallUnit, "Unit of --wall: inch (default) or cm.");
}

} // namespace

// The call order sets the order of entries in Offered. Each group's TModeSet is built by or-ing
// mode bits, so an option of "Advanced and tile modes" is offered by both.
void RegisterCreateOptions(CLI::App& command, TCreateOptions& options)
{
    // kEveryMode is the set for options every mode offers, --mode itself among them.
    AddEveryModeOptions({command, options, "Every mode", kEveryMode}, options);
    AddBeginnerAdvancedOptions({command, options, "Beginner and advanced modes", kBeginnerMode | kAdvancedMode},
                               options);
    AddBeginnerOptions({command, options, "Beginner mode", kBeginnerMode}, options);
    AddAdvancedOptions({command, options, "Advanced mode", kAdvancedMode}, options);
    AddAdvancedTileOptions({command, options, "Advanced and tile modes", kAdvancedMode | kTileMode}, options);
    AddTileOptions({command, options, "Tile mode", kTileMode}, options);
}

} // namespace qx::cli
