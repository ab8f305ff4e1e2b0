/*
 * Writes the small project into a folder, loads it into a new session and renders it. It returns
 * nullptr if the project files fail to load, or if the render does not report Created.
 */
#pragma once

#include "common/RenderReporter.h"
#include "project/ProjectFiles.h"
#include "render/RenderJob.h"
#include "session/Session.h"
#include "support/SmallProject.h"

#include <filesystem>
#include <memory>

namespace qx::test {

// The small project of WriteSmallProject, rendered, in `folder`.
inline std::unique_ptr<Session> RenderedSession(const std::filesystem::path& folder)
{
    WriteSmallProject(folder);
    auto session = std::make_unique<Session>(QX_DATA_DIR, 3);
    if (!LoadProjectFiles(session->CurrentProject, folder / "project.QX8", session->RenderCellImgList))
        return nullptr;
    SilentReporter quiet;
    // Only Created counts, so a render that loaded existing output also gives nullptr.
    if (RunRenderJob(*session, quiet).Outcome != TRenderOutcome::Created)
        return nullptr;
    return session;
}

} // namespace qx::test
