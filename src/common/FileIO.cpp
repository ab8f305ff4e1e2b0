/*
 * Reads whole files and writes files atomically. AtomicFileWriter opens a uniquely named temporary
 * file beside the target. Write and Seek go to that file, and Commit flushes, syncs, closes and
 * renames it over the target. Any failure on the way removes the temporary file and throws
 * QuiltixError, and a full disk gets its own wording.
 */
#include "common/FileIO.h"

#include "common/QuiltixError.h"
#include "common/WriteFault.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

std::string QuotedPath(const fs::path& file)
{
    return "\"" + file.string() + "\"";
}

std::vector<std::uint8_t> ReadWholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw QuiltixError("The file " + QuotedPath(file) + " cannot be opened for reading.");
    // Seeking to the end and asking for the position gives the size; tellg reports -1 when the
    // stream cannot tell it.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw QuiltixError("The file " + QuotedPath(file) + " cannot be read.");
    in.seekg(0, std::ios::beg);
    // The vector is sized first so one read fills it; an empty file skips the read and returns no
    // bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw QuiltixError("The file " + QuotedPath(file) + " cannot be read.");
    return bytes;
}

namespace {

fs::path TemporarySibling(const fs::path& file)
{
    // Unique per process and call, so parallel writers in one folder never
    // share a temporary file.
    static std::atomic<unsigned> counter{0};
    fs::path tmp = file;
    // For a target photo.png in process 4711, the third call in the process gives
    // photo.png.tmp4711-2, a name that IsTemporarySiblingName recognises.
    tmp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return tmp;
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The names TemporarySibling gives: "<name>.tmp<pid>-<n>".
bool IsTemporarySiblingName(std::string_view name)
{
    const std::size_t tmp = name.rfind(".tmp");
    // The last ".tmp" is used, and one at position 0 is refused so that a name comes before it;
    // a.tmp12-3 matches, while a.tmp12 and a.tmp12-x do not.
    if (tmp == std::string_view::npos || tmp == 0)
        return false;
    const std::string_view tail = name.substr(tmp + 4);
    const std::size_t dash = tail.find('-');
    return dash != std::string_view::npos && AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

// A full disk is the common cause and the one the user can act on, so it is
// named as such.
[[noreturn]] void ThrowWriteFailure(const fs::path& file, int error)
{
    if (error == ENOSPC || error == EDQUOT)
        throw QuiltixError("The disk holding the file " + QuotedPath(file) +
                           " is full; free some space on it and try again.");
    throw QuiltixError("The file " + QuotedPath(file) + " cannot be written completely.");
}

} // namespace

void RemoveStaleTemporaryFiles(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && IsTemporarySiblingName(it->path().filename().string()))
            fs::remove(it->path(), ignored);
    }
}

void WriteFileAtomically(const fs::path& file, std::span<const std::uint8_t> bytes)
{
    AtomicFileWriter writer(file);
    writer.Write(bytes);
    writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(const fs::path& file)
    : file_(file), tmp_(TemporarySibling(file)), diskFull_(WriteFaultStrikes(file))
{
    out_ = std::fopen(tmp_.c_str(), "wb");
    // errno is read right after fopen, before any other call can change it.
    if (!out_ && (errno == ENOSPC || errno == EDQUOT))
        ThrowWriteFailure(file_, errno);
    if (!out_)
        throw QuiltixError("The file " + QuotedPath(file_) + " cannot be written.");
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (out_) {
        std::fclose(out_);
        std::error_code ignored;
        fs::remove(tmp_, ignored);
    }
}

void AtomicFileWriter::Write(std::span<const std::uint8_t> bytes)
{
    if (!out_)
        throw QuiltixError("The file " + QuotedPath(file_) + " is already closed.");
    if (diskFull_)
        ThrowWriteFailure(file_, ENOSPC);
    // The errno left by fwrite decides whether the message speaks of a full disk.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size())
        ThrowWriteFailure(file_, errno);
}

void AtomicFileWriter::Seek(std::uint64_t offset)
{
    if (!out_)
        throw QuiltixError("The file " + QuotedPath(file_) + " is already closed.");
    if (::fseeko(out_, static_cast<off_t>(offset), SEEK_SET) != 0)
        ThrowWriteFailure(file_, errno);
}

void AtomicFileWriter::Commit()
{
    if (!out_)
        throw QuiltixError("The file " + QuotedPath(file_) + " is already closed.");
    // errno is primed so that a faked full disk reports ENOSPC; otherwise any nonzero value comes
    // from fflush or fsync.
    errno = diskFull_ ? ENOSPC : 0;
    const bool flushed = !diskFull_ && std::fflush(out_) == 0 && ::fsync(::fileno(out_)) == 0;
    // The flush error is saved before fclose can overwrite errno; a failed close after a good
    // flush reports its own errno.
    const int flushError = errno;
    const bool closed = std::fclose(out_) == 0;
    const int error = flushed ? errno : flushError;
    // out_ is cleared before any throw, so the destructor does not close the stream again.
    out_ = nullptr;
    std::error_code ec;
    if (!flushed || !closed) {
        fs::remove(tmp_, ec);
        ThrowWriteFailure(file_, error);
    }
    // A rename within one folder replaces the target in one step; the error-code form lets the
    // temporary file be removed before throwing.
    fs::rename(tmp_, file_, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp_, ignored);
        throw QuiltixError("The file " + QuotedPath(file_) + " cannot be replaced: " + ec.message() + ".");
    }
}

void WriteFileAtomically(const fs::path& file, std::string_view text)
{
    WriteFileAtomically(file, std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace qx
