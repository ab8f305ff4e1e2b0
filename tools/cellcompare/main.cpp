// Measures how closely a mosaic's cells follow its main image: the main
// image is scaled to the mosaic's size and both are compared cell by cell.

#include "CellCloseness.h"
#include "ProjectCells.h"

#include "common/QuiltixError.h"
#include "imaging/ImageFunctions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace {

// LoadImageFile's result is judged only by whether the bitmap is empty; an empty bitmap throws
// with the file's path.
qx::TBitmap32 LoadPicture(const std::filesystem::path& file)
{
    qx::TBitmap32 bitmap;
    qx::LoadImageFile(bitmap, file);
    if (bitmap.Empty())
        throw qx::QuiltixError("The file " + file.string() + " is not a readable JPEG or BMP picture.");
    return bitmap;
}

// The mosaic is loaded first because its size fixes the reference: the main image is stretched to
// exactly the mosaic's width and height, so the same pixel rectangle covers the same cell in both.
void Compare(const std::filesystem::path& mainFile, const std::filesystem::path& mosaicFile,
             qx::cellcompare::TCellGrid grid)
{
    const qx::TBitmap32 mosaic = LoadPicture(mosaicFile);
    qx::TBitmap32 reference;
    qx::StretchBitmap32(LoadPicture(mainFile), reference, mosaic.Width(), mosaic.Height());
    // Zero cannot come from --cell-width, which must be positive, so here it means the size is
    // taken from the grid; a 1000-pixel mosaic with 7 columns gives 1000 / 7 = 142-pixel cells.
    // Columns and Rows are positive by their checks, so neither division is by zero.
    if (grid.CellWidth == 0)
        grid.CellWidth = mosaic.Width() / grid.Columns;
    if (grid.CellHeight == 0)
        grid.CellHeight = mosaic.Height() / grid.Rows;
    const qx::cellcompare::TCellCloseness closeness = qx::cellcompare::MeasureCellCloseness(reference, mosaic, grid);
    // The grid is printed after the sizes are derived, so the output shows the cell size actually
    // measured.
    std::printf("Mosaic: %d x %d pixels, %d x %d cells of %d x %d pixels\n", mosaic.Width(), mosaic.Height(),
                grid.Columns, grid.Rows, grid.CellWidth, grid.CellHeight);
    std::printf("Cell mean distance: %.2f\n", closeness.MeanDistance);
    std::printf("Sub-block mean distance: %.2f\n", closeness.DetailDistance);
}

// Runs only when --project is given; the mean match difference is printed rounded to a whole
// number.
void PrintProjectCells(const std::filesystem::path& folder)
{
    const qx::cellcompare::TProjectCells p = qx::cellcompare::MeasureProjectCells(folder);
    std::printf("Cells with a photo: %d of %d\n", p.Filled, p.Cells);
    std::printf("Mean match difference: %.0f\n", p.MeanMatchDifference);
    std::printf("Photos used: %d of %d, each %d to %d times\n", p.PhotosUsed, p.PhotosListed, p.FewestUses,
                p.MostUses);
    std::printf("Repeats within the radius: %d\n", p.RepeatsWithinRadius);
}

} // namespace

// CLI11_PARSE returns from main on a parse error or a help request, before any file is read. Any
// exception thrown afterwards is printed and gives exit status 1.
int main(int argc, char** argv)
{
    CLI::App app{"Prints the mean RGB distance between the cell means of a mosaic and of its main image "
                 "scaled to the mosaic's size, and the same for the 4 x 4 sub-blocks of every cell "
                 "(lower is closer)."};
    std::filesystem::path mainFile;
    std::filesystem::path mosaicFile;
    qx::cellcompare::TCellGrid grid;
    app.add_option("MAIN", mainFile, "Main image (JPEG or BMP).")->required();
    app.add_option("MOSAIC", mosaicFile, "Mosaic (JPEG or BMP).")->required();
    // The positive check on COLUMNS and ROWS keeps the divisions in Compare away from zero.
    app.add_option("COLUMNS", grid.Columns, "Cell columns.")->required()->check(CLI::PositiveNumber);
    app.add_option("ROWS", grid.Rows, "Cell rows.")->required()->check(CLI::PositiveNumber);
    // Left unset, the width keeps the grid's default, which Compare treats as zero and replaces
    // with a derived width.
    app.add_option("--cell-width", grid.CellWidth, "Cell width in pixels (default: mosaic width / COLUMNS).")
        ->check(CLI::PositiveNumber);
    app.add_option("--cell-height", grid.CellHeight, "Cell height in pixels (default: mosaic height / ROWS).")
        ->check(CLI::PositiveNumber);
    std::filesystem::path project;
    app.add_option("--project", project,
                   "Also print what the project folder's cells record: the mean of their stored match "
                   "differences, the photos' uses and the repeats within the repeat radius.");
    CLI11_PARSE(app, argc, argv);
    try {
        // Compare runs first, so its lines are already printed when a bad project folder then
        // makes the tool fail.
        Compare(mainFile, mosaicFile, grid);
        // An empty path means --project was not given.
        if (!project.empty())
            PrintProjectCells(project);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
