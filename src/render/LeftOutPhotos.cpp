/*
 * Keeps the report of left-out photos in step with the last render: it is written one sentence a
 * line, or removed when nothing was left out, and counted back by its non-blank lines.
 */
#include "render/LeftOutPhotos.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "render/ProjectOutputFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace qx {

namespace fs = std::filesystem;

void WriteLeftOutPhotos(const TqxProject07& project, const std::vector<std::string>& sentences)
{
    const fs::path file = ProjectOutputFile(project, kLeftOutPhotosFileName);
    // Removing with an error code treats a missing file as no error, so a project with no earlier
    // report passes here.
    if (sentences.empty()) {
        std::error_code ec;
        fs::remove(file, ec);
        if (ec)
            throw QuiltixError("The report " + QuotedPath(file) + " of an earlier render cannot be removed: " +
                               ec.message() + ".");
        return;
    }
    // One photo a line, whatever a decoder's sentence holds.
    std::vector<std::string> lines = sentences;
    for (std::string& line : lines)
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    WriteTextLines(file, lines);
}

int CountLeftOutPhotos(const fs::path& projectFolder)
{
    // Binary mode keeps a carriage return, so a blank line with CRLF endings reads as "\r" and is
    // skipped; a missing file fails to open and the count stays 0.
    std::ifstream in(projectFolder / kLeftOutPhotosFileName, std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\r")
            ++count;
    return count;
}

} // namespace qx
