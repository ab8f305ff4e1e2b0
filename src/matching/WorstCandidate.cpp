#include "matching/WorstCandidate.h"

#include <limits>

namespace qx {

TWorstCandidate::TWorstCandidate(const TCandidateList& list)
{
    // Padding never wins: every difference beats it, and on a tie of the
    // lowest value the earlier, real entry does.
    difference_.fill(std::numeric_limits<std::int32_t>::min());
    for (int i = 0; i < TCandidateList::kEntries; ++i)
        difference_[static_cast<std::size_t>(i)] = list.Entries[static_cast<std::size_t>(i)].Difference;
    for (int i = 0; i < kLeaves; ++i)
        winner_[static_cast<std::size_t>(kLeaves + i)] = i;
    for (int k = kLeaves - 1; k >= 1; --k)
        winner_[static_cast<std::size_t>(k)] =
            Larger(winner_[static_cast<std::size_t>(2 * k)], winner_[static_cast<std::size_t>(2 * k + 1)]);
}

void TWorstCandidate::Changed(int i, std::int32_t difference)
{
    difference_[static_cast<std::size_t>(i)] = difference;
    for (int k = (kLeaves + i) / 2; k >= 1; k /= 2)
        winner_[static_cast<std::size_t>(k)] =
            Larger(winner_[static_cast<std::size_t>(2 * k)], winner_[static_cast<std::size_t>(2 * k + 1)]);
}

} // namespace qx
