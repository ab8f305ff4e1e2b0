#pragma once

#include "imaging/CurvePoints.h"
#include "library/TileFeature.h"

namespace qx {

struct TMosaicCell;

// How far a photo's whole-picture averages lie from a cell's (photo minus
// cell, per channel; in mono the photo's grey stands for all three), and
// the share of each difference the enhance curve corrects:
// Corr = Delta * table[|Delta|] / 255, truncated towards zero.
struct TChannelCorrection {
    int DeltaRed = 0;
    int DeltaGreen = 0;
    int DeltaBlue = 0;
    int CorrRed = 0;
    int CorrGreen = 0;
    int CorrBlue = 0;
};

TChannelCorrection ChannelCorrectionOf(const TTileFeature& photo, const TTileFeature& cell, bool mono,
                                       const TCurveTable& enhance);

// Stores the six figures in the cell, and reads them back.
void StoreChannelCorrection(TMosaicCell& cell, const TChannelCorrection& correction);
TChannelCorrection StoredChannelCorrection(const TMosaicCell& cell);

} // namespace qx
