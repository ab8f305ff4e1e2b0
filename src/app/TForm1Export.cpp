#include "app/TForm1.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "imaging/JpegWriter.h"
#include "render/DeepZoomExport.h"
#include "render/MosaicOutput.h"
#include "session/Session.h"
#include "workspace/SessionMosaic.h"

#include <QProgressDialog>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

constexpr int kProgressSteps = 1000;

// The mosaic comes from what the view shows (the bitmap, or the pages with
// their edits not yet saved), so edits made since the render go along, as
// with Save Picture As; pages not open are read from the project folder.
bool WriteDeepZoom(Session& session, const fs::path& folder, const TExportProgress& progress)
{
    const fs::path viewer = session.AppFolder / kDeepZoomViewerFolderName;
    if (session.MosaicPages || SinglePageMosaic(session.CurrentProject)) {
        SessionMosaic mosaic(session);
        TSourceRows rows(mosaic.Pixels());
        return ExportDeepZoom(rows, folder, viewer, kDefaultJpegQuality, progress);
    }
    return ExportProjectDeepZoom(session.CurrentProject.Projectpath, folder, viewer, kDefaultJpegQuality, progress);
}

} // namespace

void TForm1::ExportDeepZoom1Click()
{
    if (!HasFinishedMosaic() || session_.CurrentProject.Projectpath.empty()) {
        interaction_.ShowMessage(this, QStringLiteral("Caution"), QStringLiteral("There is no mosaic to export."));
        return;
    }
    const QString chosen =
        interaction_.ChooseFolderToWrite(this, QString::fromStdString(session_.CurrentProject.Projectpath));
    if (chosen.isEmpty())
        return;
    const fs::path folder(chosen.toStdString());
    QProgressDialog progress(QStringLiteral("Writing the Deep Zoom image..."), QStringLiteral("Stop"), 0,
                             kProgressSteps, this);
    progress.setWindowTitle(QStringLiteral("Export Deep Zoom"));
    progress.setWindowModality(Qt::WindowModal);
    // A small mosaic is done before a window would be worth showing.
    progress.setMinimumDuration(500);
    int shown = -1;
    const auto report = [&](double done) {
        const int step = static_cast<int>(done * kProgressSteps);
        if (step != shown)
            progress.setValue(shown = step);
        return !progress.wasCanceled();
    };
    try {
        if (!WriteDeepZoom(session_, folder, report))
            return;
    } catch (const QuiltixError& e) {
        progress.reset();
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    progress.reset();
    ShowStatusMessage(QStringLiteral("Wrote the Deep Zoom image of the mosaic to \"%1\".").arg(chosen));
    interaction_.ShowMessage(this, QStringLiteral("Export Deep Zoom"),
                             QStringLiteral("The Deep Zoom image was written to %1. Open index.html there in a "
                                            "browser to view the mosaic.")
                                 .arg(chosen));
}

} // namespace qx::ui
