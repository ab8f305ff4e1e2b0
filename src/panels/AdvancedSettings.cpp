/*
 * Builds a project from the Advanced panel's settings. Every check runs before ResetDefaults, so a
 * refused setting throws while the project is still untouched. The main image, size recomputation,
 * cell size, pattern and edge fit are then applied in that order, followed by border, render
 * options, match controls and both curves. The returned size includes any trimming that
 * ApplyEdgeFit did.
 */
#include "panels/AdvancedSettings.h"

#include "imaging/CurveTable.h"
#include "panels/CellSize.h"
#include "panels/EdgeChoice.h"
#include "project/TqxProject07.h"

#include <limits>

namespace qx {

namespace {

// The repeat radius spin edit has no upper limit on this panel.
constexpr int kNoRadiusLimit = std::numeric_limits<int>::max();

} // namespace

TMosaicSizeResult UpdateAdvancedProject(const TAdvancedSettings& settings, TqxProject07& project)
{
    CheckMainImageChoice(settings.MainImage);
    CheckCustomSizeTexts(TPanelKind::Advanced, settings.Size);
    CheckCellSize(settings.CellWidth, settings.CellHeight);

    project.ResetDefaults();
    ApplyMainImageChoice(settings.MainImage, project);
    // This runs after ApplyMainImageChoice because the recomputation reads
    // project.MainImageLoaded. ApplyCellSize must come before ApplyEdgeFit, which trims to the
    // project's cell size.
    TMosaicSizeResult size = RecomputeMosaicSize(TPanelKind::Advanced, settings.Size, settings.Pages,
                                                 settings.MainImage.Width, settings.MainImage.Height, project);
    ApplyCellSize(settings.CellWidth, settings.CellHeight, project);
    ApplyPatternChoice(settings.Pattern, project);
    ApplyEdgeFit(settings.Size.Edges, TPanelKind::Advanced, size, project);

    ApplyCellBorder(settings.Border, project);
    ApplyCellRenderControls(settings.Render, project);
    // kNoRadiusLimit leaves the repeat radius unbounded above, so only a negative radius is
    // changed (raised to 0).
    ApplyMatchControls(settings.Match, kNoRadiusLimit, project);
    project.EnhanceCurve = settings.EnhanceCurve;
    project.AlphaCurve = settings.AlphaCurve;
    // The curves are copied into the project first and then clamped there, so the settings keep
    // their points as given.
    ClampCurvePoints(project.EnhanceCurve);
    ClampCurvePoints(project.AlphaCurve);
    return size;
}

} // namespace qx
