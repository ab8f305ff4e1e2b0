#pragma once

#include "imaging/MosaicPixels.h"

namespace qx {

struct Session;

// The session's finished mosaic as one set of pixels: its page files when it
// is written as several pages, else MosaicBitmap. Decided when made: make a
// new one after a job has ended. The session must outlive it.
class SessionMosaic {
public:
    explicit SessionMosaic(Session& session);
    SessionMosaic(const SessionMosaic&) = delete;
    SessionMosaic& operator=(const SessionMosaic&) = delete;

    TMosaicPixels& Pixels() { return pixels_; }

private:
    TBitmapPixels bitmap_;
    TMosaicPixels& pixels_;
};

} // namespace qx
