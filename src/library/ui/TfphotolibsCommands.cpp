/*
 * Handles the dialog's commands: making a library, adding a folder to one, updating one and
 * removing one, checking a new name, and listing the photos a library leaves out. Make, Add Folder
 * and Update copy session_.PhotoLibs and their request into a job lambda and pass it to StartJob.
 * StartJob runs the job on worker_ and queues JobEnded back to the dialog's thread, where JobEnded
 * joins the thread, restores the idle state and refreshes the table. Stop only sets the reporter's
 * stop request, while StopAndWait also joins the thread. Names pass between Qt and the library
 * code as local 8-bit text.
 */
#include "library/ui/Tfphotolibs.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "library/LibraryConfig.h"
#include "library/LibraryLeftOut.h"
#include "library/LibraryLookup.h"
#include "library/LibraryRemoval.h"
#include "render/ui/GuiReporter.h"
#include "session/Session.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

std::string LocalText(const QString& text)
{
    // Encodes with the local file-name encoding, the reverse of Text below, so a name read from
    // the table finds the same library.
    return QFile::encodeName(text).toStdString();
}

QString Text(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

} // namespace

std::optional<std::pair<fs::path, bool>> Tfphotolibs::AskPhotoFolder()
{
    const QString folder = interaction_.ChooseFolder(this, QString());
    // An empty folder from ChooseFolder means the user cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    const bool subFolders = interaction_.AskYesNo(this, QStringLiteral("Choose"),
                                                  QStringLiteral("Do you want load pictures in sub directory?"));
    return std::make_pair(fs::path(LocalText(folder)), subFolders);
}

std::string Tfphotolibs::ChosenLibrary()
{
    const int row = LibraryTable->currentRow();
    // With no row highlighted, the user is told to choose one and an empty name comes back; every
    // caller stops on that.
    if (row < 0 || LibraryTable->item(row, 0) == nullptr) {
        interaction_.ShowMessage(this, QStringLiteral("Photo Libraries"),
                                 QStringLiteral("Choose a library in the list first."));
        return {};
    }
    return LocalText(LibraryTable->item(row, 0)->text());
}

void Tfphotolibs::MakeButtonClick()
{
    // Here the trimmed name is only checked for being empty. CheckNewName has already disabled
    // Make for any name that NewLibraryNameProblem refuses.
    const std::string name = LocalText(NewName->text().trimmed());
    if (name.empty()) {
        interaction_.ShowMessage(this, QStringLiteral("Photo Libraries"),
                                 QStringLiteral("Type a name for the new library first."));
        return;
    }
    const auto folder = AskPhotoFolder();
    if (!folder)
        return;
    TLibraryBuildRequest request;
    request.Name = name;
    request.PhotoFolder = folder->first;
    request.Kind = NewKind->currentData().toInt();
    request.Recursive = folder->second;
    // The job captures its own copy of the library state, so the worker thread does not share
    // session_.PhotoLibs with the dialog.
    const TPhotoLibState libs = session_.PhotoLibs;
    StartJob(name, [libs, request](RenderReporter& watcher) { return MakeLibraryAndIndex(libs, request, watcher); });
}

void Tfphotolibs::AddFolderButtonClick()
{
    const std::string name = ChosenLibrary();
    if (name.empty())
        return;
    const auto folder = AskPhotoFolder();
    if (!folder)
        return;
    // The last field of the request is left value-initialised.
    const TLibraryAddRequest request{name, folder->first, folder->second, {}};
    const TPhotoLibState libs = session_.PhotoLibs;
    StartJob(name, [libs, request](RenderReporter& watcher) { return AddFolderAndIndex(libs, request, watcher); });
}

void Tfphotolibs::UpdateButtonClick()
{
    const std::string name = ChosenLibrary();
    if (name.empty())
        return;
    const TPhotoLibState libs = session_.PhotoLibs;
    StartJob(name, [libs, name](RenderReporter& watcher) { return UpdateLibraryIndex(libs, name, watcher); });
}

void Tfphotolibs::CheckNewName()
{
    const std::string name = LocalText(NewName->text().trimmed());
    // An empty name shows no problem and leaves Make enabled; MakeButtonClick then asks the user
    // for a name.
    const std::string problem = name.empty() ? std::string() : NewLibraryNameProblem(session_.PhotoLibs, name);
    NameProblem->setText(Text(problem));
    NameProblem->setAccessibleName(NameProblem->text());
    NameProblem->setVisible(!problem.empty());
    // Make stays disabled during a job even when the name is acceptable.
    MakeButton->setEnabled(problem.empty() && !JobRunning());
}

void Tfphotolibs::ShowLeftOutOfLibrary(const std::vector<std::string>& jobNotes)
{
    const int row = LibraryTable->currentRow();
    // While a job runs, or when no row is highlighted, only the plain heading is shown over an
    // empty list.
    if (row < 0 || LibraryTable->item(row, 0) == nullptr || JobRunning()) {
        ShowLeftOut(QStringLiteral("Left out of projects:"), {});
        return;
    }
    const QString name = LibraryTable->item(row, 0)->text();
    std::vector<std::string> sentences;
    try {
        // The notes of a job that has just ended are combined with what the library itself
        // remembers. If finding or reading the library throws, its sentence becomes the only
        // entry.
        sentences = JobLeftOutPhotos(
            jobNotes, LeftOutPhotos(session_.PhotoLibs, FindLibrary(session_.PhotoLibs, LocalText(name))));
    } catch (const QuiltixError& e) {
        sentences = {e.what()};
    }
    ShowLeftOut(sentences.empty() ? QStringLiteral("Nothing of \"%1\" is left out of projects.").arg(name)
                                  : QStringLiteral("Left out of \"%1\":").arg(name),
                sentences);
}

void Tfphotolibs::ShowLeftOut(const QString& heading, const std::vector<std::string>& sentences)
{
    LeftOutHeading->setText(heading);
    LeftOutList->clear();
    for (const std::string& sentence : sentences)
        LeftOutList->addItem(Text(sentence));
}

void Tfphotolibs::RemoveButtonClick()
{
    const std::string name = ChosenLibrary();
    if (name.empty())
        return;
    const QString shown = QFile::decodeName(QByteArray::fromStdString(name));
    try {
        const fs::path folder = ChangeableLibrary(session_.PhotoLibs, name);
        // A PathType of 1 selects the message saying that the copies kept inside the library are
        // deleted too.
        const bool copies = ReadLibraryConfig(folder / LibraryConfigFileName).PathType == 1;
        const QString what = copies ? QStringLiteral("Its list and the copies of photos kept inside it are deleted; "
                                                     "the photos it was made from stay where they are.")
                                    : QStringLiteral("Its list is deleted; the photos stay where they are.");
        if (!interaction_.AskYesNo(this, QStringLiteral("Remove Library"),
                                   QStringLiteral("Remove the library \"%1\"? %2").arg(shown, what)))
            return;
        RemovePhotoLibrary(session_.PhotoLibs, name);
        ShowOutcome(QStringLiteral("Removed the library \"%1\".").arg(shown));
    } catch (const QuiltixError& e) {
        interaction_.ShowMessage(this, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
    // Reached after a removal or after an error, so the table drops a library that was removed.
    RefreshTable();
}

void Tfphotolibs::StopButtonClick()
{
    reporter_->RequestStop();
    // The job ends only when it next checks the reporter. Disabling Stop until then avoids
    // repeated requests.
    StopButton->setEnabled(false);
}

// The job works on its own copy of the library state; its outcome, or the
// sentence of its refusal, comes back to the GUI thread as its last act.
void Tfphotolibs::StartJob(const std::string& name, std::function<TLibraryJobOutcome(RenderReporter&)> job)
{
    jobLibrary_ = QFile::decodeName(QByteArray::fromStdString(name));
    // ClearStop comes first, so a stop requested during an earlier job does not end this one at
    // once.
    reporter_->ClearStop();
    Progress->setValue(0);
    ShowOutcome({});
    SetIdle(false);
    // Assigning to a joinable std::thread calls std::terminate. SetIdle(false) has disabled every
    // control that starts a job, and JobEnded joins the old thread before calling SetIdle(true).
    worker_ = std::thread([this, job = std::move(job)] {
        TLibraryJobOutcome outcome;
        QString error;
        try {
            outcome = job(*reporter_);
        } catch (const QuiltixError& e) {
            error = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // outcome and error are copied into the queued call, which runs JobEnded on the dialog's
        // thread after this lambda has finished its work.
        QMetaObject::invokeMethod(this, [this, outcome, error] { JobEnded(outcome, error); }, Qt::QueuedConnection);
    });
}

void Tfphotolibs::JobEnded(const TLibraryJobOutcome& outcome, const QString& error)
{
    // The worker queued this call as its last act, so the join only waits for the thread to finish
    // returning.
    if (worker_.joinable())
        worker_.join();
    SetIdle(true);
    RefreshTable();
    SelectLibrary(jobLibrary_);
    // On error the typed name is kept so the user can try again; on success it is cleared.
    if (!error.isEmpty())
        interaction_.ShowMessage(this, QStringLiteral("Error"), error);
    else
        NewName->clear();
    // The summary is shown even on error, in which case outcome is the default-built one.
    ShowOutcome(Text(outcome.Summary + LeftOutSentences(outcome)));
    // The files of the folder the job did not take are named now, as the
    // library does not list them and so cannot remember them.
    if (!outcome.Notes.empty())
        ShowLeftOutOfLibrary(outcome.Notes);
    emit JobFinished();
}

void Tfphotolibs::SelectLibrary(const QString& name)
{
    for (int r = 0; r < LibraryTable->rowCount(); ++r)
        if (LibraryTable->item(r, 0)->text() == name)
            LibraryTable->selectRow(r);
}

void Tfphotolibs::StopAndWait()
{
    // Without a running job there is nothing to do. Otherwise the job is asked to stop, and the
    // call waits until the worker thread ends.
    if (!worker_.joinable())
        return;
    reporter_->RequestStop();
    worker_.join();
}

// A job running when the window closes is stopped; what it finished stays.
void Tfphotolibs::done(int result)
{
    // accept and reject both end in done, so Close, Escape and the window's close button all stop
    // a running job first.
    StopAndWait();
    QDialog::done(result);
}

} // namespace qx::ui
