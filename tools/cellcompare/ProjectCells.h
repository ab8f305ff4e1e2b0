#pragma once

#include <filesystem>

namespace qx::cellcompare {

// What a rendered project's cells record of their placement.
struct TProjectCells {
    int Cells = 0;                 // of every layer the project stores
    int Filled = 0;                // cells showing a photo
    double MeanMatchDifference = 0; // of the filled cells' stored differences
    int PhotosListed = 0;          // the project's photo list
    int PhotosUsed = 0;
    int FewestUses = 0;            // of any listed photo, 0 when one is unused
    int MostUses = 0;
    int RepeatsWithinRadius = 0;   // pairs of cells showing one photo closer than the radius
};

// Reads project.QX8, project.ini, imglist.lst and project.LYS of a rendered
// project folder. Throws QuiltixError naming the file that is missing or bad.
TProjectCells MeasureProjectCells(const std::filesystem::path& folder);

} // namespace qx::cellcompare
