/*
 * Turns the Beginner panel's settings into a project and lists the options the user changed.
 * UpdateBeginnerProject looks up both curve presets and runs every check before ResetDefaults, so
 * an invalid setting throws with the project unchanged. It then writes the beginner options,
 * recomputes the size with default single-page controls, applies cell size and pattern, and ends
 * with the edge fit, which may trim the returned size. BeginnerChangedOptions compares each
 * setting with a default-constructed TBeginnerSettings to build the summary lines.
 */
#include "panels/BeginnerSettings.h"

#include "common/QuiltixError.h"
#include "panels/EdgeChoice.h"
#include "panels/CellSize.h"
#include "panels/MatchControls.h"
#include "project/TqxProject07.h"

#include <algorithm>
#include <span>
#include <string>

namespace qx {

namespace {

// "Use All Photos": every photo at least once, and practically no cap.
constexpr int kUseAllMinRepeat = 1;
constexpr int kUseAllMaxRepeat = 999;
// One cell diagonal: a photo never lands next to itself, also not across a
// corner, while the few photos of a beginner's library still fill a sky.
constexpr int kSpreadRepeatRadius = 1;

// Returns a reference into the preset table itself. An index outside it throws a message naming
// the valid range; for example, index 4 on a four-entry table reports "choose 0 to 3".
const TCurvePoints& PresetPoints(std::span<const TCurvePreset> presets, int index, const char* kind)
{
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) {
        throw QuiltixError("The " + std::string(kind) + " preset " + std::to_string(index) +
                           " does not exist; choose 0 to " + std::to_string(presets.size() - 1) + ".");
    }
    return presets[static_cast<std::size_t>(index)].Points;
}

} // namespace

TMosaicSizeResult UpdateBeginnerProject(const TBeginnerSettings& settings, TqxProject07& project)
{
    // Both lookups come before ResetDefaults so that a bad index throws before the project
    // changes. The points are stored only later.
    const TCurvePoints& enhance = PresetPoints(EnhancePresets(), settings.EnhancePreset, "colour-enhance");
    const TCurvePoints& alpha = PresetPoints(AlphaPresets(), settings.AlphaPreset, "main-image alpha");
    CheckMainImageChoice(settings.MainImage);
    CheckCustomSizeTexts(TPanelKind::Beginner, settings.Size);
    CheckCellSize(settings.CellWidth, settings.CellHeight);

    project.ResetDefaults();
    ApplyMainImageChoice(settings.MainImage, project);
    project.MonoCellImage = settings.MonoCellImage;
    project.CropCellImage = settings.CropCellImage;
    // UseAllPhotos and UseEveryPhoto write the same repeat limits, and UseEveryPhoto also switches
    // placement to BestOverall. With both on, the result is the same as with UseEveryPhoto alone.
    if (settings.UseAllPhotos) {
        project.LimitRepeat = true;
        project.MaxRepeat = kUseAllMaxRepeat;
        project.MinRepeat = kUseAllMinRepeat;
    }
    if (settings.UseEveryPhoto) {
        project.Placement = TPlacement::BestOverall;
        project.LimitRepeat = true;
        project.MaxRepeat = kUseAllMaxRepeat;
        project.MinRepeat = kUseAllMinRepeat;
    }
    // When this box is off, RepeatRadius keeps the value ResetDefaults gave it.
    if (settings.SpreadRepeats)
        project.RepeatRadius = kSpreadRepeatRadius;
    ApplyCellBorder(settings.Border, project);
    // Kept within the randomize bar's range: 0 becomes 1, and 250 becomes 100.
    project.RandomLevel = std::clamp(settings.RandomLevel, kMinRandomLevel, kMaxRandomLevel);
    project.EnhanceCurve = enhance;
    project.AlphaCurve = alpha;

    // The Beginner panel has no multi-page group, so default single-page controls are passed, and
    // the output page equals the mosaic.
    TMosaicSizeResult size = RecomputeMosaicSize(TPanelKind::Beginner, settings.Size, TPageOutputControls{},
                                                 settings.MainImage.Width, settings.MainImage.Height, project);
    ApplyCellSize(settings.CellWidth, settings.CellHeight, project);
    ApplyPatternChoice(settings.Pattern, project);
    // This comes last because a Trim fit reads the cell size that ApplyCellSize just stored.
    ApplyEdgeFit(settings.Size.Edges, TPanelKind::Beginner, size, project);
    return size;
}

namespace {

// A preset's caption without the "(Default)" the starting one carries.
std::string PresetCaption(std::span<const TCurvePreset> presets, int index)
{
    // Only trailing spaces are cut, so "Strong  " becomes "Strong". A caption of nothing but
    // blanks gives npos + 1, which wraps to 0 and empties the string. There is no bounds check
    // here, so callers must pass a valid index.
    std::string caption = presets[static_cast<std::size_t>(index)].Caption;
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
}

} // namespace

std::vector<std::string> BeginnerChangedOptions(const TBeginnerSettings& settings)
{
    // The starting values come from a default-constructed settings object, so they are defined
    // only in the struct.
    const TBeginnerSettings start;
    std::vector<std::string> lines;
    // A changed box is listed by its caption alone when it is now on, and with ": off" when it is
    // now off. For example, CropCellImage false gives "Crop Cell Image: off".
    const auto flag = [&](bool value, bool initial, const char* caption) {
        if (value != initial)
            lines.push_back(std::string(caption) + (value ? "" : ": off"));
    };
    flag(settings.UseAllPhotos, start.UseAllPhotos, "Use All Photos");
    flag(settings.UseEveryPhoto, start.UseEveryPhoto, "Use every photo at least once");
    flag(settings.SpreadRepeats, start.SpreadRepeats, "Keep repeated photos apart");
    flag(settings.CropCellImage, start.CropCellImage, "Crop Cell Image");
    flag(settings.MonoCellImage, start.MonoCellImage, "Monochrome Cell Image");
    // The border is listed whenever its size is positive, without comparing it to the starting
    // value.
    if (settings.Border.Size > 0)
        lines.push_back("Border Size: " + std::to_string(settings.Border.Size) + " pixels");
    if (settings.RandomLevel != start.RandomLevel)
        lines.push_back("Randomize Level: " + std::to_string(settings.RandomLevel));
    const std::span<const TCurvePreset> enhance = EnhancePresets();
    const std::span<const TCurvePreset> alpha = AlphaPresets();
    // An out-of-range preset index is left out of the summary instead of throwing, because
    // PresetCaption itself does no bounds check.
    if (settings.EnhancePreset != start.EnhancePreset && settings.EnhancePreset >= 0 &&
        static_cast<std::size_t>(settings.EnhancePreset) < enhance.size())
        lines.push_back("Cell Image Color Enhance: " + PresetCaption(enhance, settings.EnhancePreset));
    if (settings.AlphaPreset != start.AlphaPreset && settings.AlphaPreset >= 0 &&
        static_cast<std::size_t>(settings.AlphaPreset) < alpha.size())
        lines.push_back("Main Image Alpha Blend: " + PresetCaption(alpha, settings.AlphaPreset));
    if (settings.Size.Edges != start.Size.Edges)
        lines.push_back(std::string("Cells at the Page Edges: ") + EdgeChoiceCaption(settings.Size.Edges));
    return lines;
}

} // namespace qx
