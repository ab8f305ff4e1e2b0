/*
 * Gathers the pictures of a folder, recognised by content, and words a note on the files left out.
 * AppendPhotoFolder walks the entries in path order. When recursive, it descends into sub-folders
 * that are not links and adds up their left-out counts. LeftOutOfFolderNote turns that count into
 * a sentence.
 */
#include "panels/PhotoFolderScan.h"

#include "common/FileIO.h"
#include "imaging/ImageFunctions.h"

#include <algorithm>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

namespace {

// Sorted so the list does not depend on the order the file system keeps.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder)
{
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    // A listing error ends the loop, so an unreadable folder gives the entries read so far,
    // possibly none.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

} // namespace

int AppendPhotoFolder(const fs::path& folder, bool recursive, std::vector<std::string>& photos)
{
    int leftOut = 0;
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
        std::error_code ec;
        if (entry.is_directory(ec)) {
            // A linked folder may lead back to one being scanned.
            if (recursive && !entry.is_symlink(ec))
                leftOut += AppendPhotoFolder(entry.path(), recursive, photos);
        } else if (DetectImageType(entry.path()) != TImageType::Other) {
            photos.push_back(entry.path().string());
        } else {
            // Only files that are not pictures are counted; a skipped sub-folder never adds to the
            // count.
            ++leftOut;
        }
    }
    return leftOut;
}

std::string LeftOutOfFolderNote(const fs::path& folder, int leftOut)
{
    if (leftOut <= 0)
        return {};
    // The wording differs for one file. For example, 3 gives "3 files of the folder ... are not "
    // plus the format list plus " pictures and were left out."
    return (leftOut == 1 ? std::string("1 file of the folder ") + QuotedPath(folder) + " is not a "
                         : std::to_string(leftOut) + " files of the folder " + QuotedPath(folder) + " are not ") +
           kKnownPictureFormats + (leftOut == 1 ? " picture and was left out." : " pictures and were left out.");
}

} // namespace qx
