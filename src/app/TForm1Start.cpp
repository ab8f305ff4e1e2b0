#include "app/TForm1.h"

#include "app/RecentProjectsSettings.h"
#include "app/StartPage.h"
#include "common/ui/UserInteraction.h"
#include "panels/ui/Tfselectnew.h"
#include "project/ProjectFiles.h"
#include "project/RecentProjects.h"
#include "render/ui/Tfrendermonitor.h"
#include "workspace/DroppedFile.h"
#include "workspace/ui/MosaicView.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QUrl>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The one local file or folder a drag carries; nothing for several, or
// for what is not a file (a link from a browser).
std::optional<fs::path> DroppedPath(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return std::nullopt;
    return fs::path(QFile::encodeName(data->urls().constFirst().toLocalFile()).toStdString());
}

} // namespace

std::vector<std::string> TForm1::RecentProjects()
{
    const std::vector<std::string> stored = LoadRecentProjects();
    const std::vector<std::string> existing = ExistingRecentProjects(stored);
    if (existing != stored)
        SaveRecentProjects(existing);
    return existing;
}

void TForm1::RememberProject(const std::string& folder)
{
    if (folder.empty())
        return;
    SaveRecentProjects(WithRecentProject(RecentProjects(), folder));
    FillRecentMenu();
}

void TForm1::FillRecentMenu()
{
    OpenRecent1->clear();
    const std::vector<std::string> recent = RecentProjects();
    start_->ShowRecentProjects(recent);
    if (recent.empty()) {
        OpenRecent1->addAction(QStringLiteral("No recent projects"))->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const QString folder = PathText(recent[i]);
        // Ten entries: 1 to 9 and 0 as their keys.
        QAction* entry = OpenRecent1->addAction(
            QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(PathText(RecentProjectName(recent[i]))));
        entry->setToolTip(folder);
        entry->setStatusTip(folder);
        connect(entry, &QAction::triggered, this, [this, folder] { OpenRecentProject(folder); });
    }
    OpenRecent1->setToolTipsVisible(true);
    OpenRecent1->addSeparator();
    connect(OpenRecent1->addAction(QStringLiteral("Clear the List")), &QAction::triggered, this, [this] {
        SaveRecentProjects({});
        start_->ShowRecentProjects({});
    });
}

void TForm1::OpenRecentProject(const QString& folder)
{
    // A double click both clicks and activates an entry of the start page.
    if (monitor_->JobRunning() || session_.RenderRequest)
        return;
    if (!SettleUnsavedEdits())
        return;
    // A project moved away since the list was shown leaves the list.
    if (!OpenProjectPath(fs::path(QFile::encodeName(folder).toStdString())))
        FillRecentMenu();
}

void TForm1::UpdateStartPage()
{
    const bool start = !view_->HasPicture() && !monitor_->JobRunning();
    // The keyboard goes along to the page shown.
    const bool focusOnStart = focusWidget() == nullptr || start_->isAncestorOf(focusWidget());
    const bool focusOnView = focusWidget() == view_;
    viewOrStart_->setCurrentWidget(start ? static_cast<QWidget*>(start_) : view_);
    MMHScroll->setVisible(!start);
    MMVScroll->setVisible(!start);
    if (start && focusOnView)
        start_->NewButton->setFocus();
    else if (!start && focusOnStart)
        view_->setFocus();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    // While a job runs the window takes nothing new.
    if (!monitor_->JobRunning() && DroppedPath(event->mimeData()))
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event)
{
    const std::optional<fs::path> path = DroppedPath(event->mimeData());
    if (!path || monitor_->JobRunning())
        return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to end; the question boxes and
    // the load come after.
    QMetaObject::invokeMethod(this, [this, dropped = *path] { OpenDroppedPath(dropped); }, Qt::QueuedConnection);
}

void TForm1::OpenDroppedPath(const fs::path& path)
{
    switch (DroppedFileKind(path)) {
    case TDroppedKind::Project:
        if (SettleUnsavedEdits())
            OpenProjectPath(path);
        return;
    case TDroppedKind::Picture:
        if (!SettleUnsavedEdits() ||
            !interaction_.AskYesNo(this, QStringLiteral("Confirm"), QStringLiteral("Start New Mosaic Project?")))
            return;
        chooser_->StartWithMainImage(path);
        chooser_->show();
        chooser_->raise();
        chooser_->activateWindow();
        return;
    case TDroppedKind::Other:
        break;
    }
    interaction_.ShowMessage(this, QStringLiteral("Caution"), QString::fromStdString(DroppedFileRefusal(path)));
}

} // namespace qx::ui
