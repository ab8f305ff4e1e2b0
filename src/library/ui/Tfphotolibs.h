#pragma once

#include "library/LibraryJobs.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qx {
struct Session;
}

namespace qx::ui {

class GuiReporter;
class UserInteraction;

// The "Photo Libraries" window: lists the libraries with their photo count,
// kind and folder, makes a library from a folder, adds a folder to one,
// brings one up to date and removes one, and lists the photos of the
// highlighted library that projects leave out, and why. Making, adding and
// updating run on a worker thread that reports progress here and can be
// stopped, keeping the photos indexed so far. Lives on the GUI thread;
// closing it waits for a running job to stop.
class Tfphotolibs final : public QDialog {
    Q_OBJECT
public:
    Tfphotolibs(Session& session, UserInteraction& interaction, QWidget* parent = nullptr);
    ~Tfphotolibs() override;

    // Shows the window with the libraries as they are now and `kind`
    // (PhotoLibraryKind or TileLibraryKind) chosen for a new library.
    void OpenFor(int kind);
    bool JobRunning() const { return worker_.joinable(); }

    QTableWidget* LibraryTable = nullptr; // Name, Photos, Kind, Folder
    QLineEdit* NewName = nullptr;
    QComboBox* NewKind = nullptr; // "Photos", "Tiles"
    QPushButton *MakeButton = nullptr, *AddFolderButton = nullptr, *UpdateButton = nullptr,
                *RemoveButton = nullptr, *StopButton = nullptr, *CloseButton = nullptr;
    QLabel *JobLabel = nullptr, *Outcome = nullptr;
    QLabel* NameProblem = nullptr; // why the name typed cannot name a new library
    QLabel* LeftOutHeading = nullptr;
    QListWidget* LeftOutList = nullptr; // one sentence per photo left out
    QProgressBar* Progress = nullptr;

signals:
    // A job ended and the table shows its result.
    void JobFinished();

public slots:
    void MakeButtonClick();
    void AddFolderButtonClick();
    // "Update": what the command line's "library update" does.
    void UpdateButtonClick();
    void RemoveButtonClick();
    void StopButtonClick();
    void RefreshTable();

protected:
    void done(int result) override;

private:
    QWidget* MakeNewLibraryBox();
    QWidget* MakeJobRow();
    QWidget* MakeLeftOutBox();
    // The name typed is checked as it is typed, before any folder is asked for.
    void CheckNewName();
    // The photos of the highlighted library projects leave out, as it
    // remembers them, after the notes of a job that just ended on it.
    void ShowLeftOutOfLibrary(const std::vector<std::string>& jobNotes = {});
    void ShowLeftOut(const QString& heading, const std::vector<std::string>& sentences);
    // The folder to take photos from and whether to take its sub-folders
    // too; nullopt when the user cancels.
    std::optional<std::pair<std::filesystem::path, bool>> AskPhotoFolder();
    // The name of the highlighted library; empty after a box asking for one.
    std::string ChosenLibrary();
    // Runs the job for the library `name`, which the table highlights
    // when the job ends.
    void StartJob(const std::string& name, std::function<TLibraryJobOutcome(RenderReporter&)> job);
    void SelectLibrary(const QString& name);
    void JobEnded(const TLibraryJobOutcome& outcome, const QString& error);
    void ShowJobLabel(bool shown, const QString& text);
    void SetIdle(bool idle);
    void ShowOutcome(const QString& text);
    void StopAndWait();

    Session& session_;
    UserInteraction& interaction_;
    std::unique_ptr<GuiReporter> reporter_;
    std::thread worker_;
    QString jobLibrary_;
};

} // namespace qx::ui
