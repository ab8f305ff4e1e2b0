#pragma once

#include "common/TRandom.h"

#include <algorithm>

namespace qx {

// The random numbers one placement of the second pass draws, in this
// order: the free cell it serves, the photo its candidate search starts
// from, and the pick among the candidates. The pass draws through these
// and the look-ahead replays them, so the two cannot drift apart.

// The free cell of the class, as its number among the class's free cells.
inline int DrawFreeCell(TRandom& random, int freeCells)
{
    return random.Random(freeCells);
}

// The photo the candidate search goes through the photos from.
inline int DrawSearchStart(TRandom& random, int photos)
{
    return random.Random(photos);
}

// Whether a pick from a list of `candidates` draws a number: only when
// there is a choice among the best RandomLevel.
inline bool PickDrawn(int candidates, int randomLevel)
{
    return std::min(candidates, randomLevel) > 1;
}

// The candidate picked, one of the best min(candidates, randomLevel).
inline int DrawPick(TRandom& random, int candidates, int randomLevel)
{
    return random.Random(std::min(candidates, randomLevel));
}

} // namespace qx
