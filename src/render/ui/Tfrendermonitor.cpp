/*
 * Builds the render monitor window and runs one job at a time. RequestRender sets the session's
 * flag, the one-second timer takes it and starts the runner, and the runner's completion is posted
 * back as FinishJob on the GUI thread. The reporter's signals reach the log, the progress bar and
 * the job label through queued connections, so the worker thread never touches a widget. While
 * jobActive_ is set, from StartJob to FinishJob, further requests are refused with the runner's
 * busy message.
 */
#include "render/ui/Tfrendermonitor.h"

#include "common/ui/WindowPlacement.h"
#include "session/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qx::ui {

namespace {

// Buttons start hidden. StartJob shows Stop and FinishJob shows Hide, so each button appears only
// in its own phase.
QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    button->setVisible(false);
    return button;
}

} // namespace

// A dialog of the main window stays above it without covering the message
// boxes the main window shows at the job's end, as a window kept on top of
// everything would.
Tfrendermonitor::Tfrendermonitor(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session), reporter_(session)
{
    // Queued connections copy their arguments across threads, which needs these types registered
    // before anything is queued.
    qRegisterMetaType<TRenderResult>();
    qRegisterMetaType<std::shared_ptr<const TBitmap32>>();
    setWindowTitle(QStringLiteral("Render Progress Monitor"));
    BuildControls();
    connect(&reporter_, &GuiReporter::LogLine, rendermemo, &QPlainTextEdit::appendPlainText, Qt::QueuedConnection);
    connect(&reporter_, &GuiReporter::Progress, pbar, &QProgressBar::setValue, Qt::QueuedConnection);
    connect(
        &reporter_, &GuiReporter::JobLabel, this,
        [this](bool shown, const QString& text) {
            lbjob->setText(text);
            lbjob->setVisible(shown);
        },
        Qt::QueuedConnection);
    connect(&reporter_, &GuiReporter::PictureHandedOver, this, &Tfrendermonitor::PictureHandedOver,
            Qt::QueuedConnection);
    connect(btclose, &QPushButton::clicked, this, &Tfrendermonitor::btcloseClick);
    connect(btstop, &QPushButton::clicked, this, &Tfrendermonitor::StopJob);
    // The timer runs from construction, so a request set before the window existed is taken on the
    // first tick.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &Tfrendermonitor::Timer1Timer);
    Timer1.start();
}

Tfrendermonitor::~Tfrendermonitor()
{
    // Stopping first lets the job end at its next check instead of running to completion while the
    // destructor waits.
    reporter_.RequestStop();
    runner_.Wait();
}

void Tfrendermonitor::BuildControls()
{
    Label1 = new QLabel(QStringLiteral("Finished Mosaic Projects   1 of  1"), this);
    Label2 = new QLabel(QStringLiteral("Current Step: "), this);
    lbjob = new QLabel(this);
    lbjob->setAccessibleDescription(QStringLiteral("Current job"));
    lbjob->setVisible(false);
    pbar = new QProgressBar(this);
    pbar->setAccessibleName(QStringLiteral("Progress"));
    pbar->setRange(0, 100);
    pbar->setMinimumWidth(385);
    rendermemo = new QPlainTextEdit(this);
    rendermemo->setAccessibleName(QStringLiteral("Render log"));
    rendermemo->setReadOnly(true);
    rendermemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    rendermemo->setMinimumSize(385, 225);
    btclose = Button(QStringLiteral("Hide"), this);
    btstop = Button(QStringLiteral("Stop"), this);

    auto* steps = new QHBoxLayout;
    steps->addWidget(Label2);
    steps->addWidget(lbjob, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btstop);
    buttons->addWidget(btclose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addLayout(steps);
    column->addWidget(pbar);
    column->addWidget(rendermemo, 1);
    column->addLayout(buttons);
    resize(398, 325);
    CentreOnScreen(*this);
}

void Tfrendermonitor::RequestRender()
{
    session_.RenderRequest = true;
    Timer1.start();
}

void Tfrendermonitor::Timer1Timer()
{
    // Each tick stops the timer, and RequestRender restarts it, so ticks come only while a request
    // may be waiting.
    Timer1.stop();
    // exchange reads and clears the flag in one step, so each request is taken once. A request
    // that arrives during a job is consumed and refused, not kept for later.
    if (!session_.RenderRequest.exchange(false))
        return;
    if (jobActive_) {
        emit RequestRefused(QString::fromUtf8(RenderRunner::BusyMessage));
        return;
    }
    StartJob();
}

void Tfrendermonitor::StartJob()
{
    show();
    raise();
    btclose->setVisible(false);
    btstop->setVisible(true);
    btstop->setEnabled(true);
    rendermemo->clear();
    pbar->setValue(0);
    // A stop left from the previous job would otherwise end the new one at once.
    reporter_.ClearStop();
    jobActive_ = true;
    emit JobStarted();
    runner_.Start(session_, reporter_, [this](const TRenderResult& result) {
        // The callback runs on the worker thread. A queued invokeMethod moves FinishJob onto this
        // window's thread, with the result copied into the lambda.
        QMetaObject::invokeMethod(this, [this, result] { FinishJob(result); }, Qt::QueuedConnection);
    });
}

void Tfrendermonitor::FinishJob(const TRenderResult& result)
{
    // The wait comes before jobActive_ is cleared, so no new job can start while the runner still
    // holds the last one.
    runner_.Wait();
    jobActive_ = false;
    lbjob->setVisible(false);
    btstop->setVisible(false);
    // Only a failure's message is added. Other outcomes leave the log as the job wrote it.
    if (result.Outcome == TRenderOutcome::Failed)
        rendermemo->appendPlainText(QString::fromStdString(result.Message));
    btclose->setVisible(true);
    emit JobEnded(result);
}

void Tfrendermonitor::StopJob()
{
    // With no job running this does nothing. Otherwise Stop is disabled so the request is made
    // once.
    if (!jobActive_)
        return;
    reporter_.RequestStop();
    btstop->setEnabled(false);
}

void Tfrendermonitor::WaitForJob()
{
    runner_.Wait();
}

QStringList Tfrendermonitor::LogLines() const
{
    const QString text = rendermemo->toPlainText();
    // An empty log gives no lines rather than the single empty string that split would return.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void Tfrendermonitor::btcloseClick()
{
    // Hiding keeps the window and its log for the next job.
    hide();
}

} // namespace qx::ui
