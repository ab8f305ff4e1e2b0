#pragma once

#include "library/LibraryFeatureCaches.h"
#include "library/PhotoMeasure.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qx {

class RenderReporter;

// One photo of a list as MeasurePhotoList hands it over.
struct TListedPhoto {
    TMeasuredPhoto Photo;
    bool FromCache = false;
    // The decoder's sentence when it refused the photo, now or when the
    // cache's record was made; the photo is then unreadable and remembered
    // so. Empty otherwise.
    std::string Error;
};

// Measures every photo of the list on all cores (at most maxThreads when
// above 0), taking each photo the caches hold a record for from there, and
// hands each result to take(i, photo) on the calling thread in list order,
// so nothing depends on the number of threads. A photo measured anew is
// remembered in the caches before take sees it. An exception from take ends
// the work there and is rethrown; what was remembered stays for Save.
void MeasurePhotoList(const std::vector<std::string>& photos, std::uint32_t ground, LibraryFeatureCaches& caches,
                      const std::function<void(int, const TListedPhoto&)>& take, int maxThreads = 0);

// Shows " Done Images:i/n" in the job label and the progress of photo i of
// n, as every pass over a photo list does.
void ReportPhotoDone(RenderReporter& reporter, int i, int n);

} // namespace qx
