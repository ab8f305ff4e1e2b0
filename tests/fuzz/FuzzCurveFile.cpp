/*
 * Writes the input as a curve file, reads its points and builds the table from them, so table
 * building meets whatever points the reader accepts.
 */
#include "FuzzInput.h"

#include "imaging/CurveFile.h"
#include "imaging/CurveTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const auto file = qx::fuzz::WriteInput(qx::fuzz::Bytes(data, size), "curve.ehc");
        qx::TCurvePoints points{};
        qx::ReadCurveFile(file, points);
        qx::BuildCurveTable(points);
    });
}
