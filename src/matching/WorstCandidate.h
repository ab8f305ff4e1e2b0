#pragma once

#include "matching/Candidates.h"

#include <array>
#include <cstdint>

namespace qx {

// Follows which entry of a full candidate list a better photo replaces: the
// first entry with the largest difference. A tournament over the entries
// answers at once and takes a changed entry in seven steps, where a scan
// would read all hundred entries after each replacement.
class TWorstCandidate {
public:
    // Starts from the list's entries as they are.
    explicit TWorstCandidate(const TCandidateList& list);

    int Worst() const { return winner_[1]; }
    // Takes entry i's new difference.
    void Changed(int i, std::int32_t difference);

private:
    static constexpr int kLeaves = 128;
    static_assert(kLeaves >= TCandidateList::kEntries);

    // The entry of the two that a scan would name: the larger, the earlier
    // of equals.
    int Larger(int a, int b) const { return difference_[static_cast<std::size_t>(a)] >= difference_[static_cast<std::size_t>(b)] ? a : b; }

    std::array<std::int32_t, kLeaves> difference_;
    std::array<int, 2 * kLeaves> winner_; // node k's entry; leaves from kLeaves
};

} // namespace qx
