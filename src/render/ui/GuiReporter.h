#pragma once

#include "common/RenderReporter.h"
#include "imaging/TBitmap32.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace qx {
struct Session;
}

namespace qx::ui {

// The render job's reporter for the windows. Its calls come on the job's
// thread; each is queued into the GUI thread as a signal, so the windows are
// only ever touched there. A changed mosaic is copied on the job's thread,
// while the job still owns it, and the copy is handed over (null for a
// mosaic too large to copy).
class GuiReporter final : public QObject, public RenderReporter {
    Q_OBJECT
public:
    explicit GuiReporter(const Session& session) : session_(session) {}

    void AddLogLine(const std::string& line) override;
    void SetProgress(int percent) override;
    void ShowJobLabel(const std::string& text) override;
    void HideJobLabel() override;
    void MosaicChanged() override;
    bool StopRequested() const override { return stop_; }

    // Any thread.
    void RequestStop() { stop_ = true; }
    void ClearStop() { stop_ = false; }

signals:
    void LogLine(const QString& line);
    void Progress(int percent);
    void JobLabel(bool shown, const QString& text);
    void PictureHandedOver(std::shared_ptr<const qx::TBitmap32> picture);

private:
    const Session& session_;
    std::atomic<bool> stop_{false};
};

} // namespace qx::ui

Q_DECLARE_METATYPE(std::shared_ptr<const qx::TBitmap32>)
