#pragma once

#include "ScriptedInteraction.h"
#include "support/SmallProject.h"

#include "app/TForm1.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"

#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <memory>

namespace qx::test {

// The main window as the cell tools find it: the small project written into
// `folder` (with the page size given), opened, rendered and its closing box
// answered. False when the render or the box does not come.
inline bool OpenSmallProject(const std::filesystem::path& folder, std::unique_ptr<qx::Session>& session,
                             std::unique_ptr<ScriptedInteraction>& interaction,
                             std::unique_ptr<qx::ui::TForm1>& window, int pageWidth = 240, int pageHeight = 180)
{
    WriteSmallProject(folder, pageWidth, pageHeight);
    session = std::make_unique<qx::Session>(QX_DATA_DIR, 5);
    interaction = std::make_unique<ScriptedInteraction>();
    window = std::make_unique<qx::ui::TForm1>(*session, *interaction);
    window->SetClosingDelay(0);
    window->show();
    QSignalSpy ended(window->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
    if (!window->OpenProjectPath(folder) || !ended.wait(60000))
        return false;
    if (!QTest::qWaitFor([&] { return interaction->Messages.size() == 1; }, 5000))
        return false;
    interaction->Messages.clear();
    return true;
}

} // namespace qx::test
