/*
 * Binds Pixels() once, at construction, to the session's page files when it has them. Otherwise it
 * binds to bitmap_, which is built from MosaicBitmap and declared first so it exists in time.
 */
#include "workspace/SessionMosaic.h"

#include "session/Session.h"

namespace qx {

SessionMosaic::SessionMosaic(Session& session)
    : bitmap_(session.MosaicBitmap),
      pixels_(session.MosaicPages ? static_cast<TMosaicPixels&>(*session.MosaicPages) : bitmap_)
{
}

} // namespace qx
