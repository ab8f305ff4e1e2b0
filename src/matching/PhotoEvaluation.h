#pragma once

#include "matching/Candidates.h"
#include "imaging/TBlockColor.h"
#include "matching/CellMatcher.h"
#include "session/Session.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace qx {

// How well one photo suits one cell: the ranking difference and the mirror
// and turn that gave it. It depends only on the cell, the photo and the
// project's settings, never on what other cells show, so it may be worked
// out ahead of the cell's turn and on any thread.
struct TPhotoEvaluation {
    std::int32_t Difference = 0;
    std::uint8_t Step = 0; // the turn in 15-degree steps
    bool FlipV = false;
    bool FlipH = false;
};

struct TRankedPhoto {
    int Photo = 0;
    TPhotoEvaluation Evaluation;
};

// A cell's best photos by difference, best first, and what they tell of
// the rest: every photo left out differs at least Floor (the largest value
// when the ranking holds every photo taking part).
struct TRanking {
    std::vector<TRankedPhoto> Best;
    std::int32_t Floor = std::numeric_limits<std::int32_t>::min();
};

// The ranking a search for the `asked` best photos gave; one that came out
// shorter holds every photo that took part.
TRanking RankingOf(std::vector<TRankedPhoto> best, int asked);

// One evaluation per matchable photo, by photo number.
using TEvaluationRow = std::vector<TPhotoEvaluation>;

// The cell's matcher for the candidate search of layer `layer`.
TCellMatcher CellMatcherFor(const Session& session, const TMosaicCell& cell, int layer);

// The best evaluation of photo p: the plain photo, or with RotateTiles its
// best enabled turn.
TPhotoEvaluation EvaluatePhoto(const Session& session, const TCellMatcher& matcher, int p);

// The best evaluation of a photo's turned features under RotateTiles: the
// best of the steps switched on, the unturned one always.
TPhotoEvaluation EvaluateTurned(const TCellMatcher& matcher, const TTileInfoRotated& turned,
                                const std::array<bool, TTileInfoRotated::kSteps>& steps, const TCurveTable& enhance);

// EvaluatePhoto for many photos prepared in the matcher's mode, without
// RotateTiles: row[i] for photos[i].
void EvaluatePreparedPhotos(const TCellMatcher& matcher, const TCurveTable& enhance,
                            std::span<const TPreparedPhoto> photos, TEvaluationRow& row);

// The feature an evaluation of photo p was made on.
const TTileFeature& EvaluatedFeature(const Session& session, int p, const TPhotoEvaluation& e);

// Photo p as the cell's candidate entry, with its colour statistics: the
// cell's averages against the photo's; in mono the cell's luminance stands
// against each of the photo's channels.
TCandidate CandidateOf(const Session& session, const TMosaicCell& cell, int p, const TPhotoEvaluation& e);

// How far a photo's whole-picture average lies from a cell's: the mean and
// the largest of the three channels' distances, 0..255; in mono the cell's
// luminance stands against each of the photo's channels.
struct TColourStatistics {
    std::int32_t Avg = 0;
    std::int32_t Single = 0;
};
TColourStatistics ColourStatisticsOf(TBlockColor cell, TBlockColor photo, bool mono);

// The project's limits on a candidate's colour statistics and difference.
struct TDifferenceLimits {
    std::int32_t MaxColorDiffAvg = 0;
    std::int32_t MaxColorDiffSingle = 0;
    std::int32_t MaxShapeDiff = 0;
};
TDifferenceLimits DifferenceLimitsOf(const TqxProject07& project);
bool OverColourLimits(const TColourStatistics& s, const TDifferenceLimits& limits);
// The largest difference within the shape limit: its square over the 64
// blocks' three channels.
std::int64_t ShapeLimitOf(const TDifferenceLimits& limits);
bool OverShapeLimit(std::int32_t difference, const TDifferenceLimits& limits);

// The limits that strike out every candidate but the best: the colour
// statistics' and the difference's.
bool OverColourLimits(const TCandidate& c, const TqxProject07& project);
bool OverShapeLimit(const TCandidate& c, const TqxProject07& project);
// Whether a candidate listed after the best stays in the list: within both.
bool StaysAfterFirst(const TCandidate& c, const TqxProject07& project);

} // namespace qx
