#pragma once

namespace qx {

struct Session;

// Saves a project whose cells were edited in the view, so that reopening
// it shows the edits: the settings, the cells ("project.LYS"), the photo
// index, the mosaic (the edited bitmap as "output.bmp"; for a mosaic of
// several pages only the page files whose pixels changed, or every page drawn
// again from the cells when the session holds no pages) and the usage and
// plan reports recounted from the cells as they now are. Every file is
// replaced atomically. Throws QuiltixError naming the file that failed.
void SaveEditedProject(Session& session);

} // namespace qx
