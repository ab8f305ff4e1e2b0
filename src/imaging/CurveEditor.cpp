/*
 * Holds the geometry for the curve picture and its preview bars, the folder the curve dialogs open
 * in, and the point editor's actions. Each TCurveEditor action changes the points or the grab and
 * hover state, then calls Commit. Commit sorts and clamps the points and copies them into the
 * store for the current mode, so editor and store agree after every call. Open picks the mode and
 * reloads its points.
 */
#include "imaging/CurveEditor.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/UserDataFolder.h"
#include "imaging/CurveFile.h"
#include "imaging/CurveTable.h"

#include <cstdlib>
#include <system_error>

namespace qx {

TPicturePoint PointOnCurvePicture(const TCurvePoint& p)
{
    return {p.x, kCurvePictureHeight - p.y};
}

std::array<TPicturePoint, 7> CurvePolyline(const TCurvePoints& points)
{
    const int top = kCurvePictureHeight - 1;
    std::array<TPicturePoint, 7> line{};
    line.front() = {0, top - points.front().y};
    for (std::size_t k = 0; k < points.size(); ++k)
        line[k + 1] = {points[k].x, top - points[k].y};
    line.back() = {255, top - points.back().y};
    return line;
}

std::array<int, 256> CurvePreviewHeights(const TCurveTable& table, TCurveEditorMode mode)
{
    std::array<int, 256> heights{};
    for (int i = 0; i < 256; ++i)
        heights[i] = mode == TCurveEditorMode::Enhance ? i * table[i] / 255 : table[i];
    return heights;
}

std::filesystem::path CurveDialogFolder(const std::filesystem::path& appFolder,
                                        const EnvironmentLookup& environment)
{
    if (const auto user = FindUserDataFolder(appFolder, environment)) {
        const std::filesystem::path folder = CurveFolder(*user);
        std::error_code ec;
        // A failed create is not an error here: the directory test decides, and the application
        // folder's curve folder is used otherwise.
        std::filesystem::create_directories(folder, ec);
        if (std::filesystem::is_directory(folder, ec))
            return folder;
    }
    return CurveFolder(appFolder);
}

TCurveEditor::TCurveEditor(CurveStore& store) : store_(store) {}

void TCurveEditor::Open(TCurveEditorMode mode)
{
    mode_ = mode;
    points_ = store_.Points(mode);
    grabbed_.reset();
    hovered_.reset();
    Commit();
}

std::optional<int> TCurveEditor::LastPointCloserThan(int distance, int X, int Y) const
{
    std::optional<int> found;
    for (int k = 0; k < static_cast<int>(points_.size()); ++k) {
        const TCurvePoint& p = points_[k];
        // The mouse Y is flipped into curve coordinates before measuring. The scan keeps the last
        // match, so when two points are near, the higher index wins.
        if (std::abs(p.x - X) + std::abs(p.y - (kCurvePictureHeight - Y)) < distance)
            found = k;
    }
    return found;
}

void TCurveEditor::Press(int X, int Y)
{
    grabbed_ = LastPointCloserThan(kGrabDistance, X, Y);
    Commit();
}

void TCurveEditor::Move(int X, int Y)
{
    if (grabbed_)
        points_[*grabbed_] = {X, kCurvePictureHeight - Y};
    else
        hovered_ = LastPointCloserThan(kHoverDistance, X, Y);
    Commit();
}

void TCurveEditor::Release()
{
    grabbed_.reset();
    Commit();
}

bool TCurveEditor::LoadDefault(const std::filesystem::path& appFolder, const EnvironmentLookup& environment)
{
    if (!store_.LoadDefaultCurve(mode_, appFolder, environment))
        return false;
    points_ = store_.Points(mode_);
    Commit();
    return true;
}

void TCurveEditor::Load(const std::filesystem::path& file)
{
    // Reads into a copy, so a failed read leaves points_ as it was.
    TCurvePoints read = points_;
    if (!ReadCurveFile(file, read))
        throw QuiltixError("The curve file " + QuotedPath(file) + " does not exist.");
    points_ = read;
    Commit();
}

void TCurveEditor::Save(const std::filesystem::path& file) const
{
    WriteCurveFile(file, points_);
}

void TCurveEditor::ApplyTo(TCurvePoints& enhanceCurve, TCurvePoints& alphaCurve) const
{
    TCurvePoints& curve = mode_ == TCurveEditorMode::Enhance ? enhanceCurve : alphaCurve;
    // Copies from the store rather than from points_, which matches it after each Commit, and
    // clamps again for the project.
    curve = store_.Points(mode_);
    ClampCurvePoints(curve);
}

TCurveTable TCurveEditor::Table() const
{
    return BuildCurveTable(points_);
}

// Sorting before clamping, as the table build does, so points that become
// equal only through clamping keep the order the table gives them.
void TCurveEditor::Commit()
{
    SortCurvePoints(points_);
    ClampCurvePoints(points_);
    store_.Points(mode_) = points_;
}

} // namespace qx
