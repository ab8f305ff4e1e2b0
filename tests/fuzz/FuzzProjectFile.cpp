/*
 * Decodes the input as a binary project and runs the render size checks on each project the
 * decoder accepts.
 */
#include "FuzzInput.h"

#include "project/ProjectBinaryFile.h"
#include "render/RenderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        qx::TqxProject07 project;
        qx::DecodeProjectBinary(qx::fuzz::Bytes(data, size), "project.QX8", project);
        qx::CheckRenderSizes(project);
    });
}
