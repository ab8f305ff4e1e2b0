#pragma once

#include "render/RenderJob.h"
#include "render/RenderRunner.h"
#include "render/ui/GuiReporter.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qx {
struct Session;
}

namespace qx::ui {

// The window in which a render job reports: its log, a progress bar and the
// label of the current sub-task. Its timer starts requested jobs, which run
// on the runner's worker thread; while one runs the session belongs to the
// job and the windows must leave it alone (JobStarted .. JobEnded).
class Tfrendermonitor final : public QWidget {
    Q_OBJECT
public:
    explicit Tfrendermonitor(Session& session, QWidget* parent = nullptr);
    ~Tfrendermonitor() override;

    // Sets the render request and lets the timer start the job on its next
    // tick.
    void RequestRender();
    // From the job's start until its outcome has been shown.
    bool JobRunning() const { return jobActive_; }
    // Asks the running job to stop at its next photo, cell or page.
    void StopJob();
    // Blocks until the running job has ended.
    void WaitForJob();
    // The log as lines, oldest first.
    QStringList LogLines() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbjob = nullptr;
    QProgressBar* pbar = nullptr;
    QPlainTextEdit* rendermemo = nullptr;
    QPushButton* btclose = nullptr;
    QPushButton* btstop = nullptr;
    QTimer Timer1;

signals:
    void JobStarted();
    // After the log and the buttons show the outcome; the session is the
    // windows' again.
    void JobEnded(const qx::TRenderResult& result);
    // A second request came while a job ran and was refused.
    void RequestRefused(const QString& message);
    void PictureHandedOver(std::shared_ptr<const qx::TBitmap32> picture);

public slots:
    void Timer1Timer();
    void btcloseClick();

private:
    void StartJob();
    void FinishJob(const TRenderResult& result);
    void BuildControls();

    Session& session_;
    GuiReporter reporter_;
    bool jobActive_ = false;
    // Declared last so it is destroyed first: its destructor waits for the
    // job, which still reports to the members above.
    RenderRunner runner_;
};

} // namespace qx::ui

Q_DECLARE_METATYPE(qx::TRenderResult)
