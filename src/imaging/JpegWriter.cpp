#include "imaging/JpegWriter.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace qx {

namespace {

namespace fs = std::filesystem;

// The format's own limit for either side.
constexpr int kMaxJpegSide = 65500;
constexpr std::size_t kSinkBytes = 64 * 1024;

// What the library's callbacks share with the caller; plain data, since
// the library leaves every error by longjmp.
struct TJpegError {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

struct TJpegSink {
    jpeg_destination_mgr Base;
    AtomicFileWriter* Out;
    std::exception_ptr WriteFailure;
    std::array<JOCTET, kSinkBytes> Buffer;
};

void OnJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    (*info->err->format_message)(info, error->Message);
    std::longjmp(error->Jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}

void ResetSink(j_compress_ptr info)
{
    auto* sink = reinterpret_cast<TJpegSink*>(info->dest);
    sink->Base.next_output_byte = sink->Buffer.data();
    sink->Base.free_in_buffer = sink->Buffer.size();
}

// Keeps the write's exception for the caller and leaves through the
// library's error path, since no exception may cross its C frames.
void WriteSink(j_compress_ptr info, std::size_t count)
{
    auto* sink = reinterpret_cast<TJpegSink*>(info->dest);
    try {
        sink->Out->Write(std::span<const std::uint8_t>(sink->Buffer.data(), count));
        return;
    } catch (...) {
        sink->WriteFailure = std::current_exception();
    }
    (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
}

boolean OnBufferFull(j_compress_ptr info)
{
    WriteSink(info, kSinkBytes);
    ResetSink(info);
    return TRUE;
}

void OnTermDestination(j_compress_ptr info)
{
    auto* sink = reinterpret_cast<TJpegSink*>(info->dest);
    WriteSink(info, kSinkBytes - sink->Base.free_in_buffer);
}

void PackRgb(const TColor32* pixels, int width, JSAMPLE* out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<JSAMPLE>(RedOf(pixels[x]));
        out[1] = static_cast<JSAMPLE>(GreenOf(pixels[x]));
        out[2] = static_cast<JSAMPLE>(BlueOf(pixels[x]));
    }
}

// Every libjpeg call lives here. The frame holds plain data only, so the
// library's longjmp skips no destructor; an exception from the row source
// passes through as usual. Returns false after a library error.
bool RunJpegWriter(jpeg_compress_struct* info, TJpegError* error, TJpegSink* sink, TPictureRows* rows,
                   JSAMPLE* rgb, int quality, int ppi)
{
    info->err = jpeg_std_error(&error->Base);
    error->Base.error_exit = OnJpegError;
    error->Base.emit_message = OnJpegMessage;
    if (setjmp(error->Jump))
        return false;
    jpeg_create_compress(info);
    sink->Base.init_destination = ResetSink;
    sink->Base.empty_output_buffer = OnBufferFull;
    sink->Base.term_destination = OnTermDestination;
    info->dest = &sink->Base;
    info->image_width = static_cast<JDIMENSION>(rows->Width());
    info->image_height = static_cast<JDIMENSION>(rows->Height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    if (ppi > 0) {
        info->density_unit = 1;
        info->X_density = info->Y_density = static_cast<UINT16>(std::min(ppi, 65535));
    }
    // Full-resolution colour keeps the thin lines between cells crisp.
    for (int c = 0; c < info->num_components; ++c)
        info->comp_info[c].h_samp_factor = info->comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(info, TRUE);
    for (int y = 0; y < rows->Height(); ++y) {
        PackRgb(rows->Row(y), rows->Width(), rgb);
        jpeg_write_scanlines(info, &rgb, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

std::string JpegFault(const fs::path& file, const std::string& fault)
{
    return "The JPEG file " + QuotedPath(file) + " cannot be written: " + fault + ".";
}

} // namespace

void SaveJpeg(const fs::path& file, TPictureRows& rows, int quality, int ppi)
{
    if (quality < 1 || quality > 100)
        throw QuiltixError(JpegFault(file, "the quality " + std::to_string(quality) + " is not between 1 and 100"));
    if (rows.Width() < 1 || rows.Height() < 1)
        throw QuiltixError(JpegFault(file, "the picture is empty"));
    if (rows.Width() > kMaxJpegSide || rows.Height() > kMaxJpegSide)
        throw QuiltixError(JpegFault(file, "a " + std::to_string(rows.Width()) + " x " +
                                               std::to_string(rows.Height()) +
                                               " picture exceeds the format's limit of 65500 pixels a side; "
                                               "write it as PNG or TIFF instead"));
    AtomicFileWriter out(file);
    jpeg_compress_struct info{};
    TJpegError error{};
    auto sink = std::make_unique<TJpegSink>();
    sink->Out = &out;
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(rows.Width()) * 3);
    bool written = false;
    try {
        written = RunJpegWriter(&info, &error, sink.get(), &rows, rgb.data(), quality, ppi);
    } catch (...) {
        jpeg_destroy_compress(&info);
        throw;
    }
    jpeg_destroy_compress(&info);
    if (sink->WriteFailure)
        std::rethrow_exception(sink->WriteFailure);
    if (!written)
        throw QuiltixError(JpegFault(file, error.Message));
    out.Commit();
}

} // namespace qx
