/*
 * Writes the input as an image list file below the scratch folder and reads it back through the
 * file reader.
 */
#include "FuzzInput.h"

#include "project/ImageListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto file = qx::fuzz::WriteInput(qx::fuzz::Bytes(data, size), "imglist.lst");
        qx::ReadImageListFile(file);
    });
}
