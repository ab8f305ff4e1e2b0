/*
 * Works out how far a photo's average colour (word 1 of its feature) lies from a cell's and how
 * much of each difference the enhance curve corrects. The store and read functions copy those six
 * figures into a TMosaicCell and back.
 */
#include "matching/ChannelCorrection.h"

#include "imaging/TBlockColor.h"
#include "layout/TMosaicCell.h"

#include <cstdlib>

namespace qx {

TChannelCorrection ChannelCorrectionOf(const TTileFeature& photo, const TTileFeature& cell, bool mono,
                                       const TCurveTable& enhance)
{
    const TBlockColor p = photo.Words[1];
    const TBlockColor c = cell.Words[1];
    // Taken in every mode but used only in mono, where it replaces all three of the photo's
    // channels.
    const int grey = static_cast<int>(LuminanceOf(p));
    TChannelCorrection r;
    r.DeltaRed = (mono ? grey : static_cast<int>(BlockRedOf(p))) - static_cast<int>(BlockRedOf(c));
    r.DeltaGreen = (mono ? grey : static_cast<int>(BlockGreenOf(p))) - static_cast<int>(BlockGreenOf(c));
    r.DeltaBlue = (mono ? grey : static_cast<int>(BlockBlueOf(p))) - static_cast<int>(BlockBlueOf(c));
    // A delta of -10 with table entry 128 gives -1280 / 255, truncated to -5.
    auto corrected = [&enhance](int delta) { return delta * enhance[static_cast<std::size_t>(std::abs(delta))] / 255; };
    r.CorrRed = corrected(r.DeltaRed);
    r.CorrGreen = corrected(r.DeltaGreen);
    r.CorrBlue = corrected(r.DeltaBlue);
    return r;
}

void StoreChannelCorrection(TMosaicCell& cell, const TChannelCorrection& correction)
{
    cell.DeltaRed = correction.DeltaRed;
    cell.DeltaGreen = correction.DeltaGreen;
    cell.DeltaBlue = correction.DeltaBlue;
    cell.CorrRed = correction.CorrRed;
    cell.CorrGreen = correction.CorrGreen;
    cell.CorrBlue = correction.CorrBlue;
}

TChannelCorrection StoredChannelCorrection(const TMosaicCell& cell)
{
    // The braces fill the fields in the struct's declared order: the three deltas, then the three
    // corrections.
    return {cell.DeltaRed, cell.DeltaGreen, cell.DeltaBlue, cell.CorrRed, cell.CorrGreen, cell.CorrBlue};
}

} // namespace qx
