/*
 * Copies the match and repeat controls into a project, keeping each value within its control's
 * range so that out-of-range input never reaches the project.
 */
#include "panels/MatchControls.h"

#include "project/TqxProject07.h"

#include <algorithm>

namespace qx {

namespace {

int AtLeastZero(int value)
{
    return std::max(0, value);
}

} // namespace

void ApplyMatchControls(const TMatchControls& controls, int maxRepeatRadius, TqxProject07& project)
{
    // The caller supplies the ceiling, which must be at least 0 for std::clamp. For example, -3
    // becomes 0.
    project.RepeatRadius = std::clamp(controls.RepeatRadius, 0, maxRepeatRadius);
    project.LimitRepeat = controls.LimitRepeat;
    project.MaxRepeat = AtLeastZero(controls.MaxRepeat);
    project.MinRepeat = AtLeastZero(controls.MinRepeat);
    project.RandomLevel = std::clamp(controls.RandomLevel, kMinRandomLevel, kMaxRandomLevel);
    project.MaxColorDiffAvg = AtLeastZero(controls.MaxColorDiffAvg);
    project.MaxColorDiffSingle = AtLeastZero(controls.MaxColorDiffSingle);
    project.MaxShapeDiff = AtLeastZero(controls.MaxShapeDiff);
    project.Placement = controls.Placement;
}

} // namespace qx
