#include "matching/PhotoEvaluation.h"

namespace qx {

namespace {

// What a rotation step that is switched off scores, so it never wins.
constexpr std::int32_t kRotationOff = 268'435'455;

TPhotoEvaluation EvaluationOf(const TMatchResult& m, int step)
{
    return TPhotoEvaluation{m.Difference, static_cast<std::uint8_t>(step), m.FlipV, m.FlipH};
}

} // namespace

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
    const TTileInfoRotated& turned = session.PhotoIndex.TileInfoRotated(p);
    TPhotoEvaluation best = EvaluationOf(matcher.Curve(turned.Rotated[0], project.EnhanceTable), 0);
    for (int s = 1; s < TTileInfoRotated::kSteps; ++s) {
        const TMatchResult r = project.RotationSteps[static_cast<std::size_t>(s)]
                                   ? matcher.Curve(turned.Rotated[static_cast<std::size_t>(s)], project.EnhanceTable)
                                   : TMatchResult{kRotationOff, false, false};
        if (best.Difference > r.Difference)
            best = EvaluationOf(r, s);
    }
    return best;
}

TPhotoEvaluation EvaluatePreparedPhoto(const Session& session, const TCellMatcher& matcher,
                                       const TPreparedPhoto& photo)
{
    return EvaluationOf(matcher.Curve(photo, session.CurrentProject.EnhanceTable), 0);
}

const TTileFeature& EvaluatedFeature(const Session& session, int p, const TPhotoEvaluation& e)
{
    if (!session.CurrentProject.RotateTiles)
        return session.PhotoIndex.TileInfo(p).Feature;
    return session.PhotoIndex.TileInfoRotated(p).Rotated[e.Step];
}

} // namespace qx
