#pragma once

#include "common/Environment.h"
#include "imaging/CurvePoints.h"
#include "imaging/CurveStore.h"

#include <array>
#include <filesystem>
#include <optional>

namespace qx {

// The curve picture is 256 pixels high; a point (x, y) sits at (x, 256 - y).
inline constexpr int kCurvePictureHeight = 256;

struct TPicturePoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPicturePoint&) const = default;
};

TPicturePoint PointOnCurvePicture(const TCurvePoint& p);

// The drawn curve: flat from the left edge to the first point, through the
// five points, flat to the right edge. It runs one pixel above the points'
// circles (255 - y), as the editor has always drawn it. Expects sorted points.
std::array<TPicturePoint, 7> CurvePolyline(const TCurvePoints& points);

// Heights of the table preview's 256 bars: in enhance mode the correction a
// difference i receives, i * table[i] / 255; in alpha mode table[i].
std::array<int, 256> CurvePreviewHeights(const TCurveTable& table, TCurveEditorMode mode);

// The folder the editor's Save and Load dialogs open in: the user's curve
// folder (see UserCurveFolder), made when missing; the application folder's
// curve folder when the user's cannot be found or made.
std::filesystem::path CurveDialogFolder(const std::filesystem::path& appFolder,
                                        const EnvironmentLookup& environment = ProcessEnvironment);

// The point editor's logic. The five edit points are kept sorted by x and
// clamped to 0..255 after every action, and copied into the mode's store,
// so the store always holds the curve as drawn. A grab holds a position in
// x order, not a point: dragging a point across its neighbour hands the
// grab to the neighbour.
class TCurveEditor {
public:
    // A press grabs a point closer than this (Manhattan distance) ...
    static constexpr int kGrabDistance = 20;
    // ... and a move without a grab hovers a point closer than this.
    static constexpr int kHoverDistance = 10;

    explicit TCurveEditor(CurveStore& store);

    // Starts from the mode's store, with nothing grabbed or hovered.
    void Open(TCurveEditorMode mode);

    // Mouse positions are in picture pixels, y growing downwards.
    void Press(int X, int Y);
    void Move(int X, int Y);
    void Release();

    // Reads the mode's default curve as start-up does; false (nothing
    // changed) when there is none. Throws QuiltixError for a file that
    // cannot be read.
    bool LoadDefault(const std::filesystem::path& appFolder,
                     const EnvironmentLookup& environment = ProcessEnvironment);
    // Reads the curve file's points. Throws QuiltixError naming the file
    // when it is missing or cannot be read; nothing changes then.
    void Load(const std::filesystem::path& file);
    // Writes the points as a curve file. Throws QuiltixError naming the file.
    void Save(const std::filesystem::path& file) const;
    // Writes the mode's store into the matching one of a project's curves.
    void ApplyTo(TCurvePoints& enhanceCurve, TCurvePoints& alphaCurve) const;

    TCurveEditorMode Mode() const { return mode_; }
    const TCurvePoints& Points() const { return points_; }
    TCurveTable Table() const;
    std::optional<int> Grabbed() const { return grabbed_; }
    std::optional<int> Hovered() const { return hovered_; }

private:
    std::optional<int> LastPointCloserThan(int distance, int X, int Y) const;
    void Commit();

    CurveStore& store_;
    TCurveEditorMode mode_ = TCurveEditorMode::Enhance;
    TCurvePoints points_{};
    std::optional<int> grabbed_;
    std::optional<int> hovered_;
};

} // namespace qx
