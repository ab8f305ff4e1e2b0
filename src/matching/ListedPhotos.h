#pragma once

#include "matching/Candidates.h"
#include "matching/PhotoEvaluation.h"

#include <array>
#include <cstdint>
#include <functional>

namespace qx {

// The photos of a cell's ranking that make its candidate list when the
// rules allow the photos usable() accepts: the first kEntries usable ones,
// best first. The candidate search takes its list from them and the
// look-ahead guesses the list's length from them, by this one rule.
struct TListedPhotos {
    std::array<const TRankedPhoto*, TCandidateList::kEntries> Photos{};
    int Count = 0;
    // Every usable photo not listed differs at least this much.
    std::int32_t Next = 0;
    // Whether no usable photo is missing: the ranking held kEntries usable
    // photos, or held every photo there is.
    bool Complete = false;
};

// The listed photos of the ranking, which must outlive the result.
TListedPhotos ListedPhotos(const TRanking& ranking, const std::function<bool(int)>& usable);

} // namespace qx
