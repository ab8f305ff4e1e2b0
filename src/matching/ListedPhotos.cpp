/*
 * Takes up to kEntries usable photos of a ranking, best first, and records the least difference
 * any usable photo left out could have.
 */
#include "matching/ListedPhotos.h"

#include <limits>

namespace qx {

TListedPhotos ListedPhotos(const TRanking& ranking, const std::function<bool(int)>& usable)
{
    TListedPhotos listed;
    // Photos not ranked differ at least as much as the floor.
    listed.Next = ranking.Floor;
    for (const TRankedPhoto& r : ranking.Best) {
        if (!usable(r.Photo))
            continue;
        if (listed.Count == TCandidateList::kEntries) {
            // The first usable photo past a full list sets Next; a full list with none beyond it
            // keeps the floor.
            listed.Next = r.Evaluation.Difference;
            break;
        }
        listed.Photos[static_cast<std::size_t>(listed.Count++)] = &r;
    }
    listed.Complete =
        listed.Count == TCandidateList::kEntries || ranking.Floor == std::numeric_limits<std::int32_t>::max();
    return listed;
}

} // namespace qx
