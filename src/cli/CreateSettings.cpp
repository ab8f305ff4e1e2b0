/*
 * Turns the given `create` options into each panel's settings struct. Each struct starts from the
 * panel's own starting values, and only what was given overwrites them. Helpers handle the shared
 * parts: paper and resolution lookup, mask and pattern choice, cell size, border, match controls
 * and curve files. Each helper checks its value against what the panels offer and throws
 * QuiltixError naming the allowed choices. SizeLimitNotes is separate: it only words the sides
 * beyond the limit and changes no settings.
 */
#include "cli/CreateSettings.h"

#include "cli/CreateOptions.h"
#include "cli/OfferedValues.h"
#include "cli/OptionText.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "imaging/CurveFile.h"
#include "imaging/CurveStore.h"
#include "layout/MaskLibrary.h"
#include "panels/NumberText.h"
#include "panels/PaperSizes.h"
#include "panels/Resolutions.h"

namespace qx::cli {

namespace {

// Writes the field only when the option was given, so an absent option keeps the panel's starting
// value.
template <class T>
void Take(const std::optional<T>& given, T& field)
{
    if (given)
        field = *given;
}

int PaperIndex(const TCreateOptions& o, TPanelKind panel)
{
    // Giving --custom or --unit without --paper implies the custom paper; for example, `--custom
    // 48x36` alone looks up "custom".
    const bool customGiven = !o.Custom.empty() || o.Unit.has_value();
    const TPaperSize* paper = PaperByShortName(o.Paper.empty() && customGiven ? "custom" : o.Paper);
    // Any name that PaperByShortName does not know is refused here, and the message lists the
    // offered names.
    if (paper == nullptr)
        throw QuiltixError("The paper \"" + o.Paper + "\" is not offered; choose one of " + PaperNames() + ".");
    // A listed paper combined with --custom or --unit is refused instead of the custom size being
    // ignored.
    if (customGiven && !paper->Custom)
        throw QuiltixError("The options --custom and --unit apply only to --paper custom, not to --paper " + o.Paper +
                           ".");
    // The paper's own index is turned into its position in this panel's list.
    return PaperListIndex(panel, paper->Index);
}

TMosaicSizeControls SizeControlsFrom(const TCreateOptions& o, TPanelKind panel)
{
    // Starts from this panel's defaults; the paper is looked up only when one of the three paper
    // options was given.
    TMosaicSizeControls size = DefaultSizeControls(panel);
    if (!o.Paper.empty() || !o.Custom.empty() || o.Unit)
        size.PaperIndex = PaperIndex(o, panel);
    if (!o.Custom.empty()) {
        // The sides are kept as text for the panel's edit fields.
        const TSidePair sides = SplitSidePair(o.Custom, "--custom");
        size.CustomWidthText = sides.Width;
        size.CustomHeightText = sides.Height;
    }
    Take(o.Unit, size.CustomUnit);
    if (o.Ppi) {
        const std::optional<int> index = ResolutionIndexOf(panel, *o.Ppi);
        // A resolution that is found but lies at or beyond the listed count is refused too, so
        // only listed resolutions pass.
        if (!index || *index >= kListedResolutionCount)
            throw QuiltixError("The resolution " + std::to_string(*o.Ppi) + " PPI is not offered; choose one of " +
                               ResolutionNames() + ".");
        size.PpiIndex = *index;
    }
    Take(o.Orientation, size.Orientation);
    Take(o.Fit, size.Fit);
    Take(o.Edges, size.Edges);
    return size;
}

// "masks 1 to 5", "only mask 1", "none".
std::string NumberRange(int count, const std::string& thing)
{
    // A count of zero or less gives "none", so the message reads, for example, "the mask library
    // defines none".
    if (count < 1)
        return "none";
    if (count == 1)
        return "only " + thing + " 1";
    return thing + "s 1 to " + std::to_string(count);
}

// The chooser selects the first shape and its first pattern.
TPatternChoice PatternFrom(const TCreateOptions& o, const MaskLibrary& masks)
{
    const int maskCount = masks.MaskCount();
    // Without --mask the first mask is chosen, or 0 when the library is empty.
    TPatternChoice choice{o.MaskNumber.value_or(maskCount > 0 ? 1 : 0), 0};
    // With 5 masks, both --mask 0 and --mask 6 are refused, and the message quotes "masks 1 to 5".
    if (o.MaskNumber && (*o.MaskNumber < 1 || *o.MaskNumber > maskCount))
        throw QuiltixError("The mask " + std::to_string(*o.MaskNumber) + " does not exist; the mask library defines " +
                           NumberRange(maskCount, "mask") + ".");
    // The pattern count comes from the chosen mask, so with mask 0 (an empty library) every
    // --pattern is refused.
    const int patternCount = choice.MaskNumber > 0 ? masks.PatternCount(choice.MaskNumber) : 0;
    choice.PatternNumber = o.PatternNumber.value_or(patternCount > 0 ? 1 : 0);
    if (o.PatternNumber && (*o.PatternNumber < 1 || *o.PatternNumber > patternCount))
        throw QuiltixError("The pattern " + std::to_string(*o.PatternNumber) + " does not exist for mask " +
                           std::to_string(choice.MaskNumber) + "; it has " + NumberRange(patternCount, "pattern") +
                           ".");
    return choice;
}

void TakeCellSize(const TCreateOptions& o, int& width, int& height)
{
    // An empty --cell leaves both sides at the panel's values.
    if (o.Cell.empty())
        return;
    const TPixelPair cell = ParsePixelPair(o.Cell, "--cell");
    width = cell.Width;
    height = cell.Height;
}

TCellBorder BorderFrom(const TCreateOptions& o)
{
    TCellBorder border;
    Take(o.BorderSize, border.Size);
    if (!o.BorderColor.empty())
        border.Color = ParseColourValue(o.BorderColor, "--border-color");
    return border;
}

int PresetIndex(std::span<const TCurvePreset> presets, int percent, const char* kind)
{
    // A preset is named by the percent in its caption and turned into its list index; a percent
    // that is not listed is refused, with the offered percents.
    const std::optional<int> index = CurvePresetIndexOf(presets, percent);
    if (!index)
        throw QuiltixError("The " + std::string(kind) + " preset " + std::to_string(percent) +
                           " is not offered; choose one of " + PresetPercents(presets) + ".");
    return *index;
}

TMatchControls MatchFrom(const TCreateOptions& o, TMatchControls match)
{
    Take(o.RepeatRadius, match.RepeatRadius);
    // LimitRepeat is a plain flag, so it is always written: when it is absent the limit is off,
    // whatever the defaults hold.
    match.LimitRepeat = o.LimitRepeat;
    Take(o.MaxRepeat, match.MaxRepeat);
    Take(o.MinRepeat, match.MinRepeat);
    Take(o.RandomLevel, match.RandomLevel);
    Take(o.MaxColorDiffAvg, match.MaxColorDiffAvg);
    Take(o.MaxColorDiffSingle, match.MaxColorDiffSingle);
    Take(o.MaxShapeDiff, match.MaxShapeDiff);
    Take(o.Placement, match.Placement);
    return match;
}

void TakeCurveFile(const std::string& file, TCurvePoints& points)
{
    // A false result from ReadCurveFile is reported as a missing file; an empty name keeps the
    // stored curve.
    if (!file.empty() && !ReadCurveFile(file, points))
        throw QuiltixError("The curve file " + QuotedPath(file) + " does not exist.");
}

} // namespace

TBeginnerSettings BeginnerSettingsFrom(const TCreateOptions& o, const TMainImageChoice& mainImage,
                                       const MaskLibrary& masks)
{
    TBeginnerSettings settings;
    settings.MainImage = mainImage;
    // The size, pattern and preset checks may throw; the partly filled settings are then
    // discarded.
    settings.Size = SizeControlsFrom(o, TPanelKind::Beginner);
    TakeCellSize(o, settings.CellWidth, settings.CellHeight);
    settings.Pattern = PatternFrom(o, masks);
    settings.UseAllPhotos = o.UseAll;
    settings.UseEveryPhoto = o.UseEvery;
    settings.SpreadRepeats = o.Spread;
    // The flag is inverted: cell images are cropped unless NoCropCell is set.
    settings.CropCellImage = !o.NoCropCell;
    settings.MonoCellImage = o.MonoCell;
    settings.Border = BorderFrom(o);
    Take(o.RandomLevel, settings.RandomLevel);
    if (o.EnhancePreset)
        settings.EnhancePreset = PresetIndex(EnhancePresets(), *o.EnhancePreset, "colour-enhance");
    if (o.AlphaPreset)
        settings.AlphaPreset = PresetIndex(AlphaPresets(), *o.AlphaPreset, "main-image alpha");
    return settings;
}

TAdvancedSettings AdvancedSettingsFrom(const TCreateOptions& o, const TMainImageChoice& mainImage,
                                       const MaskLibrary& masks, const CurveStore& curves)
{
    TAdvancedSettings settings;
    settings.MainImage = mainImage;
    settings.Size = SizeControlsFrom(o, TPanelKind::Advanced);
    TakeCellSize(o, settings.CellWidth, settings.CellHeight);
    settings.Pattern = PatternFrom(o, masks);
    settings.Render.CropCellImage = !o.NoCropCell;
    settings.Render.MonoCellImage = o.MonoCell;
    settings.Render.AllowHorzFlip = o.HorzFlip;
    settings.Render.AllowVertFlip = o.VertFlip;
    settings.Border = BorderFrom(o);
    settings.Match = MatchFrom(o, kAdvancedMatchDefaults);
    // Without --pages the panel's default pages stay.
    if (!o.Pages.empty()) {
        const TPixelPair page = ParsePixelPair(o.Pages, "--pages");
        settings.Pages = {false, page.Width, page.Height};
    }
    // The curves are filled from the store first, so a curve file given afterwards replaces only
    // its own curve.
    curves.CopyInto(settings.EnhanceCurve, settings.AlphaCurve);
    TakeCurveFile(o.EnhanceCurveFile, settings.EnhanceCurve);
    TakeCurveFile(o.AlphaCurveFile, settings.AlphaCurve);
    return settings;
}

namespace {

void NoteSideBeyondLimit(const std::string& pair, std::string_view option, const char* what, TSizeUnit unit,
                         std::vector<std::string>& notes)
{
    if (pair.empty())
        return;
    const TSidePair sides = SplitSidePair(pair, option);
    // For example, with --custom 120x30 and a limit between 30 and 120, only the width gets a
    // note.
    const double limit = CustomSideLimit(unit);
    // The limit is cut to a whole number only for the message; the comparison uses the exact
    // value.
    const std::string limitText = std::to_string(static_cast<int>(limit));
    const char* unitName = unit == TSizeUnit::Cm ? " cm" : " inches";
    for (const auto& [side, text] : {std::pair{"width", sides.Width}, std::pair{"height", sides.Height}}) {
        // A side that does not parse as a number gets no note here.
        const std::optional<double> value = ParseEditNumber(text);
        if (value && *value > limit)
            notes.push_back("The " + std::string(what) + " " + side + " " + text + unitName + " is more than the " +
                            limitText + unitName + " a side may have, so " + limitText + unitName + " is used.");
    }
}

} // namespace

std::vector<std::string> SizeLimitNotes(const TCreateOptions& o)
{
    std::vector<std::string> notes;
    // When no unit was given, the sides are read as inches.
    NoteSideBeyondLimit(o.Custom, "--custom", "paper", o.Unit.value_or(TSizeUnit::Inch), notes);
    NoteSideBeyondLimit(o.Wall, "--wall", "wall", o.WallUnit.value_or(TSizeUnit::Inch), notes);
    return notes;
}

TTileSettings TileSettingsFrom(const TCreateOptions& o, const TMainImageChoice& mainImage, const MaskLibrary& masks)
{
    TTileSettings settings;
    settings.MainImage = mainImage;
    // The tile sides stay as text, like the custom paper's sides.
    if (!o.Tile.empty()) {
        const TSidePair tile = SplitSidePair(o.Tile, "--tile");
        settings.TileWidthText = tile.Width;
        settings.TileHeightText = tile.Height;
    }
    Take(o.TileUnit, settings.TileUnit);
    settings.Pattern = PatternFrom(o, masks);
    if (!o.Wall.empty()) {
        const TSidePair wall = SplitSidePair(o.Wall, "--wall");
        settings.Wall.WidthText = wall.Width;
        settings.Wall.HeightText = wall.Height;
    }
    Take(o.WallUnit, settings.Wall.Unit);
    // In tile mode, orientation, fit and edges apply to the wall instead of to a paper size.
    Take(o.Orientation, settings.Wall.Orientation);
    Take(o.Fit, settings.Wall.Fit);
    Take(o.Edges, settings.Wall.Edges);
    // Tile mode starts its match controls from its own defaults, not from the advanced panel's.
    settings.Match = MatchFrom(o, kTileMatchDefaults);
    return settings;
}

} // namespace qx::cli
