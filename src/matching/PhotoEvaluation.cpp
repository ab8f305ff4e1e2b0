/*
 * Works out how well one photo suits one cell and turns that into rankings, candidate entries and
 * limit checks. EvaluatePhoto picks the plain comparison, or EvaluateTurned over the enabled
 * turns, and both wrap the matcher's TMatchResult through EvaluationOf. CandidateOf then recovers
 * the feature that evaluation was made on and adds colour statistics of the cell's and photo's
 * averages. The limit functions read the project's limits through DifferenceLimitsOf, and
 * StaysAfterFirst combines the colour and shape tests.
 */
#include "matching/PhotoEvaluation.h"

#include "imaging/ImageFunctions.h"
#include "imaging/TBlockColor.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qx {

namespace {

// What a rotation step that is switched off scores, so it never wins.
constexpr std::int32_t kRotationOff = 268'435'455;

TPhotoEvaluation EvaluationOf(const TMatchResult& m, int step)
{
    return TPhotoEvaluation{m.Difference, static_cast<std::uint8_t>(step), m.FlipV, m.FlipH};
}

constexpr int kDegreesPerStep = 15;

// Compares the two features' Words[1] colours, so with RotateTiles the statistics follow the
// turned feature that was evaluated.
void FillColourStatistics(TCandidate& entry, const TTileFeature& cell, const TTileFeature& photo, bool mono)
{
    const TColourStatistics s = ColourStatisticsOf(cell.Words[1], photo.Words[1], mono);
    entry.ColorDiffSingle = s.Single;
    entry.ColorDiffAvg = s.Avg;
}

} // namespace

// Example: asked 3 with two photos found gives Floor the largest int32, since nothing was left
// out. Three found gives the third's difference. An empty list with asked 0 keeps the default
// least value.
TRanking RankingOf(std::vector<TRankedPhoto> best, int asked)
{
    TRanking ranking{std::move(best)};
    if (static_cast<int>(ranking.Best.size()) < asked)
        ranking.Floor = std::numeric_limits<std::int32_t>::max();
    else if (!ranking.Best.empty())
        ranking.Floor = ranking.Best.back().Evaluation.Difference;
    return ranking;
}

TCellMatcher CellMatcherFor(const Session& session, const TMosaicCell& cell, int layer)
{
    const TqxProject07& project = session.CurrentProject;
    return TCellMatcher(cell.Feature, project.MonoCellImage, project.AllowHorzFlip, project.AllowVertFlip,
                        session.LayerWeights.at(static_cast<std::size_t>(layer)));
}

TPhotoEvaluation EvaluatePhoto(const Session& session, const TCellMatcher& matcher, int p)
{
    const TqxProject07& project = session.CurrentProject;
    if (!project.RotateTiles)
        return EvaluationOf(matcher.Curve(session.PhotoIndex.TileInfo(p).Feature, project.EnhanceTable), 0);
    return EvaluateTurned(matcher, session.PhotoIndex.TileInfoRotated(p), project.RotationSteps, project.EnhanceTable);
}

TPhotoEvaluation EvaluateTurned(const TCellMatcher& matcher, const TTileInfoRotated& turned,
                                const std::array<bool, TTileInfoRotated::kSteps>& steps, const TCurveTable& enhance)
{
    // The unturned feature is always compared, whatever steps[0] holds, so best starts from a real
    // comparison.
    TPhotoEvaluation best = EvaluationOf(matcher.Curve(turned.Rotated[0], enhance), 0);
    for (int s = 1; s < TTileInfoRotated::kSteps; ++s) {
        const TMatchResult r = steps[static_cast<std::size_t>(s)]
                                   ? matcher.Curve(turned.Rotated[static_cast<std::size_t>(s)], enhance)
                                   : TMatchResult{kRotationOff, false, false};
        // The strict comparison keeps the earlier step on a tie, so equal differences favour the
        // smaller turn.
        if (best.Difference > r.Difference)
            best = EvaluationOf(r, s);
    }
    return best;
}

void EvaluatePreparedPhotos(const TCellMatcher& matcher, const TCurveTable& enhance,
                            std::span<const TPreparedPhoto> photos, TEvaluationRow& row)
{
    // Sized before the batched Curve call, which writes one result per photo. Every evaluation
    // gets step 0 because prepared photos are never turned.
    std::vector<TMatchResult> results(photos.size());
    matcher.Curve(photos, enhance, results);
    row.resize(photos.size());
    for (std::size_t i = 0; i < photos.size(); ++i)
        row[i] = EvaluationOf(results[i], 0);
}

const TTileFeature& EvaluatedFeature(const Session& session, int p, const TPhotoEvaluation& e)
{
    if (!session.CurrentProject.RotateTiles)
        return session.PhotoIndex.TileInfo(p).Feature;
    return session.PhotoIndex.TileInfoRotated(p).Rotated[e.Step];
}

TCandidate CandidateOf(const Session& session, const TMosaicCell& cell, int p, const TPhotoEvaluation& e)
{
    // The rotation is given in degrees: step 3 becomes 45.
    TCandidate c{e.Difference, e.FlipV, e.FlipH, kDegreesPerStep * e.Step, p, 0, 0};
    FillColourStatistics(c, cell.Feature, EvaluatedFeature(session, p, e), session.CurrentProject.MonoCellImage);
    return c;
}

TColourStatistics ColourStatisticsOf(TBlockColor cell, TBlockColor photo, bool mono)
{
    const int l = static_cast<int>(LuminanceOf(cell));
    // In mono the cell's luminance replaces each of its channels, so all three distances measure
    // against one grey level.
    const int dB = std::abs((mono ? l : static_cast<int>(BlockBlueOf(cell))) - static_cast<int>(BlockBlueOf(photo)));
    const int dG = std::abs((mono ? l : static_cast<int>(BlockGreenOf(cell))) - static_cast<int>(BlockGreenOf(photo)));
    const int dR = std::abs((mono ? l : static_cast<int>(BlockRedOf(cell))) - static_cast<int>(BlockRedOf(photo)));
    // The mean truncates. Example: distances 3, 4 and 8 give Avg 15 / 3 = 5 and Single 8.
    return TColourStatistics{ClampByte((dB + dG + dR) / 3), ClampByte(std::max({dB, dG, dR}))};
}

TDifferenceLimits DifferenceLimitsOf(const TqxProject07& project)
{
    return TDifferenceLimits{project.MaxColorDiffAvg, project.MaxColorDiffSingle, project.MaxShapeDiff};
}

bool OverColourLimits(const TColourStatistics& s, const TDifferenceLimits& limits)
{
    return s.Single > limits.MaxColorDiffSingle || s.Avg > limits.MaxColorDiffAvg;
}

std::int64_t ShapeLimitOf(const TDifferenceLimits& limits)
{
    // Widened to 64 bits before multiplying, so large limits cannot overflow. The 192 is 64 blocks
    // times 3 channels. Example: MaxShapeDiff 10 gives 10 * 10 * 192 = 19,200.
    return static_cast<std::int64_t>(limits.MaxShapeDiff) * limits.MaxShapeDiff * 192;
}

bool OverShapeLimit(std::int32_t difference, const TDifferenceLimits& limits)
{
    return difference > ShapeLimitOf(limits);
}

bool OverColourLimits(const TCandidate& c, const TqxProject07& project)
{
    // The braces follow TColourStatistics' field order, Avg then Single.
    return OverColourLimits(TColourStatistics{c.ColorDiffAvg, c.ColorDiffSingle}, DifferenceLimitsOf(project));
}

bool OverShapeLimit(const TCandidate& c, const TqxProject07& project)
{
    return OverShapeLimit(c.Difference, DifferenceLimitsOf(project));
}

bool StaysAfterFirst(const TCandidate& c, const TqxProject07& project)
{
    return !OverColourLimits(c, project) && !OverShapeLimit(c, project);
}

} // namespace qx
