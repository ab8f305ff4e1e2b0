/*
 * Connects the project record to the layout routines. It reads the named pattern, enlarges the
 * main image, and rebuilds the layers from the project's pattern, mosaic and cell sizes and edge
 * choice. BuildLayers enlarges first and measures last, so cells are measured on the enlarged
 * image.
 */
#include "project/ProjectLayout.h"

#include "layout/EdgeFit.h"
#include "layout/LayerBuilder.h"
#include "layout/MainImageEnlargement.h"

#include <cstddef>

namespace qx {

TQXPattern ProjectPattern(const TqxProject07& project, const MaskLibrary& masks)
{
    TQXPattern pattern;
    masks.ReadPattern(project.MaskIndex, project.PatternIndex, pattern);
    return pattern;
}

void EnlargeMainImage(const TqxProject07& project, TBitmap32& mainImage)
{
    EnlargeMainImage(mainImage, project.CurrentPattern, project.MosaicWidth, project.MosaicHeight, project.CellWidth,
                     project.CellHeight);
}

void BuildLayers(TqxProject07& project, TBitmap32& mainImage, RenderReporter* progress)
{
    EnlargeMainImage(project, mainImage);
    LayOutLayers(project);
    for (int k = 1; k <= TQXPattern::MaxLayers; ++k)
        MeasureLayer(project.Layers[static_cast<std::size_t>(k - 1)], mainImage, progress);
}

void LayOutLayers(TqxProject07& project)
{
    // The pattern's reach is checked before any layer is cleared, so a bad factor throws while the
    // old layers are still intact.
    CheckPatternReach(project.CurrentPattern, project.CellWidth, project.CellHeight);
    const TGridShift shift =
        GridShiftFor(project.EdgeFit, project.MosaicWidth, project.MosaicHeight, project.CellWidth, project.CellHeight);
    // Every layer in 1..MaxLayers is emptied before any is laid out again.
    for (int k = 1; k <= TQXPattern::MaxLayers; ++k)
        ClearLayer(project.Layers[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= TQXPattern::MaxLayers; ++k)
        LayOutLayer(project.Layers[static_cast<std::size_t>(k - 1)], project.CurrentPattern.Layer(k),
                    project.MosaicWidth, project.MosaicHeight, project.CellWidth, project.CellHeight, shift);
}

} // namespace qx
