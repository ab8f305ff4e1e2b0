/*
 * Drives the main window through its buttons and menu actions and checks what it asks, says, opens
 * and writes. Before each test, init builds a fresh Session, a ScriptedInteraction and a shown
 * TForm1. The ScriptedInteraction gives the scripted answers, file names and folders to the
 * window's dialogs and records the messages, questions, filters and opened paths. Most tests set
 * session fields directly and call ShowSessionMosaic so the commands' enabled state follows the
 * session. They then compare the recorded lists, the files on disk and the status bar. Render
 * tests wait on the render monitor's JobStarted and JobEnded signals, and one compares the
 * window's log with the command-line program's output.
 */
#include "ScriptedInteraction.h"
#include "support/SmallProject.h"

#include "app/TForm1.h"
#include "common/FileIO.h"
#include "common/IniFile.h"
#include "imaging/BmpCodec.h"
#include "panels/ui/Tfselectnew.h"
#include "project/ProjectFiles.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"

#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using qx::test::ScriptedInteraction;

namespace {

// Given both to the Session and to the command-line render. The line-by-line log comparison in
// newProjectRendersFromTheWindowLikeTheCommandLine relies on both renders using this same seed.
constexpr std::uint64_t kSeed = 11;

// Converts through std::string, so a path goes from QString to std::filesystem in one step.
fs::path PathOf(const QString& text)
{
    return fs::path(text.toStdString());
}

// Sets "renderpara"/"ver" of a project's ini, or removes it.
void SetVersion(const fs::path& folder, const QString& version)
{
    // Loads the project's ini, edits one key and saves it back to the same file, so the rest of
    // the project stays as WriteSmallProject left it.
    qx::IniFile ini = qx::IniFile::Load(folder / "project.ini");
    // An empty version removes the key instead of writing an empty value, which is how the
    // "missing key" row gets a project without it.
    if (version.isEmpty())
        ini.DeleteKey("renderpara", "ver");
    else
        ini.WriteString("renderpara", "ver", version.toStdString());
    ini.Save(folder / "project.ini");
}

// Runs the command-line renderer on a project and returns its standard output as lines, with empty
// lines dropped.
QStringList CliRenderLog(const fs::path& project)
{
    QProcess cli;
    // Uses the same data folder and seed as the Session built in Start, so both sides render from
    // the same inputs.
    cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("--app-folder"), QStringLiteral(QX_DATA_DIR),
                                            QStringLiteral("render"), QString::fromStdString(project.string()),
                                            QStringLiteral("--seed"), QString::number(kSeed)});
    // Gives the render up to 120 seconds; the caller checks that more than 20 lines came back.
    cli.waitForFinished(120000);
    return QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The window takes references to the session and the interaction, so those two are built
    // first. A closing delay of 0 keeps closing from waiting in tests.
    void Start()
    {
        session_ = std::make_unique<qx::Session>(QX_DATA_DIR, kSeed);
        interaction_ = std::make_unique<ScriptedInteraction>();
        window_ = std::make_unique<qx::ui::TForm1>(*session_, *interaction_);
        window_->SetClosingDelay(0);
        window_->show();
    }

    // The spy only counts JobEnded emitted after this call. A job that already ended before the
    // call makes the wait run to its 120-second timeout and return false.
    bool WaitForJobEnd()
    {
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        return ended.wait(120000);
    }

    // One temporary folder for the whole test object. Tests write into subfolders named after
    // themselves or their data tags so that runs do not meet each other's files.
    QTemporaryDir dir_;
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        Start();
    }

    // Tears down in the reverse order of Start, so the window never outlives the session and
    // interaction it refers to.
    void cleanup()
    {
        window_.reset();
        interaction_.reset();
        session_.reset();
    }

    // Rows probe the version key around its bounds: no key, 10 and 100 load; 101 and -1 are
    // refused.
    void loadTestsTheVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("missing key") << QString() << true;
        QTest::newRow("written") << QStringLiteral("10") << true;
        QTest::newRow("upper bound") << QStringLiteral("100") << true;
        QTest::newRow("above") << QStringLiteral("101") << false;
        QTest::newRow("negative") << QStringLiteral("-1") << false;
    }

    void loadTestsTheVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, accepted);
        // Each row gets its own project folder, named by its data tag.
        const fs::path folder = PathOf(dir_.path()) / QTest::currentDataTag();
        qx::test::WriteSmallProject(folder);
        SetVersion(folder, version);
        interaction_->FileToOpen = QString::fromStdString((folder / "project.QX8").string());
        QSignalSpy redrawn(window_->View(), &qx::ui::MosaicView::Redrawn);

        // SpeedButton3 opens with the version check. Its dialog filter and starting folder are
        // recorded by the interaction.
        window_->SpeedButton3->click();

        QCOMPARE(interaction_->Filters.value(0), QStringLiteral("Quiltix8 Project file (*.qx8 *.QX8)"));
        QVERIFY(interaction_->OpenFolders.value(0).endsWith(QStringLiteral("MosaicProject/")));
        // The view redraws whether or not the project was accepted.
        QCOMPARE(redrawn.count() > 0, true);
        if (accepted) {
            QVERIFY(interaction_->Messages.isEmpty());
            QCOMPARE(session_->CurrentProject.Projectpath, folder.string());
            QVERIFY(session_->RenderRequest);
        } else {
            // A refused project leaves no project path and no render request behind.
            QCOMPARE(interaction_->Messages, QStringList{QStringLiteral("Error|This is not a Quiltix project")});
            QVERIFY(session_->CurrentProject.Projectpath.empty());
            QVERIFY(!session_->RenderRequest);
        }
    }

    // The menu's open starts in the program's "projects" folder and loads a version-101 project
    // that SpeedButton3 would refuse.
    void openSkipsTheVersionTestAndStartsInTheProjectsFolderOfTheProgram()
    {
        const fs::path folder = PathOf(dir_.path()) / "open";
        qx::test::WriteSmallProject(folder);
        SetVersion(folder, QStringLiteral("101"));
        interaction_->FileToOpen = QString::fromStdString((folder / "project.QX8").string());
        window_->OpenProject1->trigger();
        QCOMPARE(interaction_->OpenFolders.value(0), QString::fromStdString((session_->AppFolder / "projects").string()));
        QVERIFY(interaction_->Messages.isEmpty());
        QVERIFY(session_->RenderRequest);
    }

    void pathThatIsNoProjectGivesTheLoadMessage()
    {
        // The temporary folder's root holds no project file, so the open fails with the same
        // message as a refused version.
        QVERIFY(!window_->OpenProjectPath(PathOf(dir_.path())));
        QCOMPARE(interaction_->Messages, QStringList{QStringLiteral("Error|This is not a Quiltix project")});
        QVERIFY(!session_->RenderRequest);
    }

    void aPictureOpenedAsAProjectIsOneSentence()
    {
        const fs::path picture = PathOf(dir_.path()) / "holiday.jpg";
        // Writes a 310-byte file with a .jpg name. The message must name that file in one
        // sentence.
        qx::WriteFileAtomically(picture, std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) + std::string(300, 'x'));
        QVERIFY(!window_->OpenProjectPath(picture));
        QCOMPARE(interaction_->Messages,
                 QStringList{QStringLiteral("Error|The file \"%1\" is not a Quiltix project.")
                                 .arg(QString::fromStdString(picture.string()))});
    }

    // Rows set a project path, a 40 x 30 mosaic and a stage. Per the rows, saving needs all three
    // with stage 2, while picture saving and the cell tools need only a mosaic with stage 2.
    void commandsThatCannotActAreDisabled_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("mosaic");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("saves");
        QTest::newRow("neither") << false << false << 0 << false;
        QTest::newRow("project only") << true << false << 0 << false;
        QTest::newRow("canvas of an unfinished render") << true << true << 1 << false;
        QTest::newRow("mosaic only") << false << true << 2 << false;
        QTest::newRow("finished") << true << true << 2 << true;
    }

    // Saving and the cell tools need a finished mosaic; the canvas a
    // stopped or failed render leaves is none.
    void commandsThatCannotActAreDisabled()
    {
        QFETCH(bool, project);
        QFETCH(bool, mosaic);
        QFETCH(int, stage);
        QFETCH(bool, saves);
        if (project)
            session_->CurrentProject.Projectpath = dir_.path().toStdString();
        if (mosaic)
            session_->MosaicBitmap.SetSize(40, 30);
        session_->CurrentProject.ProjectStage = stage;
        // Recomputes which commands are enabled from the session fields just set.
        window_->ShowSessionMosaic();

        QCOMPARE(window_->SpeedButton2->isEnabled(), project);
        // The lists mix buttons and actions, so the shared "enabled" property is read instead of a
        // type-specific call.
        for (QObject* command : std::initializer_list<QObject*>{window_->SpeedButton4, window_->SaveProject1})
            QCOMPARE(command->property("enabled").toBool(), saves);
        for (QObject* command : std::initializer_list<QObject*>{
                 window_->SpeedButton5, window_->SavePictureAs1, window_->btseltile, window_->btfastcg,
                 window_->btcgtile, window_->CellPicker1, window_->FastChangeCell1, window_->NormalChangeCell1})
            QCOMPARE(command->property("enabled").toBool(), mosaic && stage == 2);
        QVERIFY(window_->SpeedButton1->isEnabled());
        QVERIFY(window_->OpenProject1->isEnabled());
        // Clicking or triggering the save commands while they are disabled must raise no message
        // or question. That is checked only for the rows where saving is off.
        window_->SpeedButton4->click();
        window_->SavePictureAs1->trigger();
        if (!saves)
            QVERIFY(interaction_->Messages.isEmpty() && interaction_->Questions.isEmpty());
    }

    void toolbarSaveAsksAndSavesOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    // The save button always asks first; the project file appears only when the answer is yes, and
    // only then does the status bar name the folder.
    void toolbarSaveAsksAndSavesOnYes()
    {
        QFETCH(bool, yes);
        // Each row saves into its own folder, so the "no" row cannot see the "yes" row's project
        // file.
        const fs::path folder = PathOf(dir_.path()) / (std::string("save-") + QTest::currentDataTag());
        fs::create_directories(folder);
        session_->CurrentProject.Projectpath = folder.string();
        session_->CurrentProject.ProjectStage = 2;
        session_->MosaicBitmap.SetSize(40, 30);
        window_->ShowSessionMosaic();
        interaction_->Yes = yes;
        window_->SpeedButton4->click();
        QCOMPARE(interaction_->Questions, QStringList{QStringLiteral("Caution|Save changes to current project?")});
        QCOMPARE(fs::exists(folder / "project.QX8"), yes);
        QCOMPARE(window_->statusBar()->currentMessage(),
                 yes ? QStringLiteral("Saved the project's settings in \"%1\".")
                           .arg(QString::fromStdString(folder.string()))
                     : QString());
    }

    // Maps each menu entry's text to the tool number CurrentTool reports for it.
    void toolSelection_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<int>("tool");
        QTest::newRow("normal mode") << QStringLiteral("Change Cell - Normal Mode") << 7;
        QTest::newRow("fast mode") << QStringLiteral("Change Cell - Fast Mode") << 6;
        QTest::newRow("picker") << QStringLiteral("Cell Picker") << 5;
    }

    void toolSelection()
    {
        QFETCH(QString, menuItem);
        QFETCH(int, tool);
        session_->MosaicBitmap.SetSize(40, 30);
        session_->CurrentProject.ProjectStage = 2;
        window_->ShowSessionMosaic();
        // Showing a mosaic leaves tool 5 current with btseltile checked.
        QCOMPARE(static_cast<int>(window_->CurrentTool()), 5);
        QVERIFY(window_->btseltile->isChecked());
        // Triggers only the action whose text matches the row.
        for (QAction* action : {window_->CellPicker1, window_->FastChangeCell1, window_->NormalChangeCell1})
            if (action->text() == menuItem)
                action->trigger();
        QCOMPARE(static_cast<int>(window_->CurrentTool()), tool);
        // Per these checks, 5 goes with btseltile, 6 with btfastcg and anything else with
        // btcgtile.
        QToolButton* pressed = tool == 5 ? window_->btseltile : tool == 6 ? window_->btfastcg : window_->btcgtile;
        QVERIFY(pressed->isChecked());
        // A real mouse click on btfastcg switches to tool 6 whatever the row chose.
        QTest::mouseClick(window_->btfastcg, Qt::LeftButton);
        QCOMPARE(static_cast<int>(window_->CurrentTool()), 6);
    }

    // Both the button and the menu item ask before starting over. No leaves the mode chooser
    // hidden; yes shows it, and two questions are recorded in all.
    void newAsksThenShowsTheModeChooser()
    {
        interaction_->Yes = false;
        window_->SpeedButton1->click();
        QVERIFY(!window_->ModeChooser()->isVisible());
        interaction_->Yes = true;
        window_->NewProject1->trigger();
        QCOMPARE(interaction_->Questions.size(), 2);
        QCOMPARE(interaction_->Questions.value(1), QStringLiteral("Confirm|Start New Mosaic Project?"));
        QVERIFY(window_->ModeChooser()->isVisible());
        QCOMPARE(window_->ModeChooser()->windowTitle(), QStringLiteral("Choose a mode you wish to use"));
    }

    // Points the program folder at the temporary folder, where no help files exist. The three
    // commands must give exactly these two messages in this order and open nothing.
    void missingHelpFilesAreReported()
    {
        session_->AppFolder = PathOf(dir_.path());
        window_->sbhelp->click();
        window_->ToolsHelp1->trigger();
        window_->sbtool->click();
        QCOMPARE(interaction_->Messages, (QStringList{QStringLiteral("Caution|qx8help.pdf file is missing."),
                                                      QStringLiteral("Caution|Toolhelp.txt file is missing.")}));
        QVERIFY(interaction_->Opened.isEmpty());
    }

    void newProjectRendersFromTheWindowLikeTheCommandLine()
    {
        // The command-line copy is made before either render, so both start from identical project
        // files.
        const fs::path gui = PathOf(dir_.path()) / "gui";
        const fs::path cli = PathOf(dir_.path()) / "cli";
        qx::test::WriteSmallProject(gui);
        fs::copy(gui, cli);
        QStringList expected = CliRenderLog(cli);
        QVERIFY(expected.size() > 20);
        // Log lines name the project folder, so the command-line folder is swapped for the
        // window's before the comparison.
        expected.replaceInStrings(QString::fromStdString(cli.string()), QString::fromStdString(gui.string()));

        QVERIFY(window_->OpenProjectPath(gui));
        QVERIFY(WaitForJobEnd());
        qx::ui::Tfrendermonitor* monitor = window_->RenderMonitor();
        QCOMPARE(monitor->LogLines(), expected);
        QVERIFY(monitor->btclose->isVisible());
        QVERIFY(!monitor->btstop->isVisible());
        QCOMPARE(monitor->pbar->value(), 100);
        // Polls, because the done message may come after JobEnded has been seen.
        QTRY_COMPARE(interaction_->Messages, QStringList{QStringLiteral("Done|Mosaic Created")});
        // After a new render, the project folder is handed to the desktop.
        QCOMPARE(interaction_->Opened, QStringList{QString::fromStdString(gui.string())});
        QVERIFY(window_->Overview()->isVisible());
        QVERIFY(window_->SpeedButton3->isEnabled());

        const qx::TBitmap32& mosaic = session_->MosaicBitmap;
        // The small project's mosaic is 240 pixels wide.
        QCOMPARE(mosaic.Width(), 240);
        // A mosaic the view shows whole has nothing to scroll.
        QCOMPARE(window_->MMHScroll->maximum(), window_->View()->width() < 240 ? 240 : 0);
        const QImage shown = window_->View()->grab().toImage();
        // Compares three pixels from the corners and the middle with the alpha byte masked off,
        // since only the colour must match.
        for (const QPoint p : {QPoint(0, 0), QPoint(100, 50), QPoint(239, 179)})
            QCOMPARE(shown.pixel(p) & 0xFFFFFFu, mosaic.Pixel(p.x(), p.y()) & 0xFFFFFFu);
        // Where the view is wider than the mosaic, the area to its right is white.
        if (shown.width() > 240)
            QCOMPARE(shown.pixel(240, 0), qRgb(255, 255, 255));

        monitor->btclose->click();
        QVERIFY(!monitor->isVisible());
    }

    // The first open renders the project from scratch. That run's single message and opened folder
    // are cleared so that the reopening can be checked alone.
    void finishedProjectIsLoadedAndItsMosaicShown()
    {
        const fs::path folder = PathOf(dir_.path()) / "finished";
        qx::test::WriteSmallProject(folder);
        QVERIFY(window_->OpenProjectPath(folder / "project.QX8"));
        QVERIFY(WaitForJobEnd());
        QTRY_COMPARE(interaction_->Messages.size(), 1);
        interaction_->Messages.clear();
        interaction_->Opened.clear();

        // Reopening the finished project loads its mosaic instead of rendering. The log ends with
        // the load and the done lines, and no folder is opened.
        QVERIFY(window_->OpenProjectPath(folder));
        QVERIFY(WaitForJobEnd());
        const QStringList log = window_->RenderMonitor()->LogLines();
        QCOMPARE(log.mid(log.size() - 2), (QStringList{QStringLiteral("Project Loaded"), QStringLiteral("All Job Done")}));
        QTRY_COMPARE(interaction_->Messages, QStringList{QStringLiteral("Done|Mosaic Loaded")});
        QVERIFY(interaction_->Opened.isEmpty());
        QCOMPARE(session_->MosaicBitmap.Width(), 240);
    }

    // Waits up to 5 seconds for the job to start, then checks that the open, save and cell
    // commands are off. While the job runs, the view shows a bitmap other than the session's
    // mosaic.
    void commandsAreOffWhileAJobRunsAndClosingAsksToStopIt()
    {
        const fs::path folder = PathOf(dir_.path()) / "closing";
        qx::test::WriteSmallProject(folder);
        QVERIFY(window_->OpenProjectPath(folder));
        QSignalSpy started(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobStarted);
        QVERIFY(started.wait(5000));
        QVERIFY(!window_->SpeedButton3->isEnabled());
        QVERIFY(!window_->OpenProject1->isEnabled());
        QVERIFY(!window_->SavePictureAs1->isEnabled());
        QVERIFY(!window_->btcgtile->isEnabled());
        QVERIFY(window_->View()->ShownBitmap() != &session_->MosaicBitmap);

        // The outcome is queued into this thread, so the job counts as
        // running until the event loop turns again.
        QVERIFY(window_->RenderMonitor()->JobRunning());
        // Answering no to the stop question keeps the window open; answering yes closes it, and
        // the job still reports its end.
        interaction_->Yes = false;
        QVERIFY(!window_->close());
        QCOMPARE(interaction_->Questions.value(0),
                 QStringLiteral("Confirm|A mosaic is being rendered. Stop it and quit?"));
        interaction_->Yes = true;
        QVERIFY(window_->close());
        QVERIFY(WaitForJobEnd());
        // A job this small may reach its end before it sees the stop.
        const QString last = window_->RenderMonitor()->LogLines().constLast();
        QVERIFY2(last == QStringLiteral("Render stopped") || last == QStringLiteral("All Job Done"), qPrintable(last));
    }

    // The JobEnded spy is made before the click, so an end that comes during the click is still
    // counted.
    void stopEndsTheJobAndKeepsTheProjectResumable()
    {
        const fs::path folder = PathOf(dir_.path()) / "stopped";
        qx::test::WriteSmallProject(folder);
        QVERIFY(window_->OpenProjectPath(folder));
        qx::ui::Tfrendermonitor* monitor = window_->RenderMonitor();
        QSignalSpy started(monitor, &qx::ui::Tfrendermonitor::JobStarted);
        QVERIFY(started.wait(5000));
        QSignalSpy ended(monitor, &qx::ui::Tfrendermonitor::JobEnded);
        monitor->btstop->click();
        // Checks the count first, because a small job may already have ended and a wait would then
        // time out.
        QVERIFY(ended.count() > 0 || ended.wait(60000));
        // The outcome is read from the first JobEnded emission. The stopped-only checks run just
        // when the stop arrived before the job finished.
        const auto result = ended.at(0).at(0).value<qx::TRenderResult>();
        if (result.Outcome == qx::TRenderOutcome::Stopped) {
            QCOMPARE(monitor->LogLines().constLast(), QStringLiteral("Render stopped"));
            // What the stopped job drew is no mosaic to save or edit.
            for (QObject* command : std::initializer_list<QObject*>{
                     window_->SpeedButton4, window_->SaveProject1, window_->SpeedButton5, window_->SavePictureAs1,
                     window_->ExportDeepZoom1, window_->btseltile, window_->btfastcg, window_->btcgtile})
                QVERIFY(!command->property("enabled").toBool());
            qx::TqxProject07 onDisk;
            std::vector<std::string> photos;
            QVERIFY(qx::LoadProjectFiles(onDisk, folder / "project.QX8", photos));
            // The project saved on disk stays below stage 2, so opening it again renders instead
            // of loading.
            QVERIFY(onDisk.ProjectStage < 2);
        }
        // In both outcomes the monitor offers closing, opening is back on, and no message follows
        // within 50 ms.
        QVERIFY(monitor->btclose->isVisible());
        QVERIFY(window_->SpeedButton3->isEnabled());
        QTest::qWait(50);
        QVERIFY(interaction_->Messages.isEmpty());
    }

    void savePictureWritesTheWholeMosaicAsTheChosenType()
    {
        // Fills a 300 x 200 gradient, so the far corner pixel (299, 199) carries a colour a wrong
        // crop or size would change.
        session_->MosaicBitmap.SetSize(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                session_->MosaicBitmap.SetPixel(x, y, qx::Color32(x % 256, y, 7));
        session_->CurrentProject.ProjectStage = 2;
        window_->ShowSessionMosaic();
        const fs::path typed = PathOf(dir_.path()) / "poster";
        interaction_->FileToSave = QString::fromStdString(typed.string());
        // The name is typed without an extension and the first filter is bitmaps, so the file is
        // written as poster.bmp and nothing is written under the bare name.
        window_->SavePictureAs1->trigger();
        QVERIFY(interaction_->Filters.value(0).startsWith(QStringLiteral("Bitmaps (*.bmp);;")));
        QVERIFY(!fs::exists(typed));
        const qx::TBitmap32 saved = qx::LoadBmpFile(PathOf(dir_.path()) / "poster.bmp");
        QCOMPARE(saved.Width(), 300);
        QCOMPARE(saved.Pixel(299, 199), session_->MosaicBitmap.Pixel(299, 199));
        // The status bar gives the mosaic's size and the written path.
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("Saved the mosaic (300 x 200 pixels) as the BMP picture \"%1/poster.bmp\".")
                     .arg(dir_.path()));

        // A PNG or JPEG chosen with its own extension typed.
        for (const auto& [name, filter] : {std::pair{"poster.png", "PNG pictures (*.png)"},
                                           std::pair{"poster.JPG", "JPEG pictures (*.jpg *.jpeg)"}}) {
            interaction_->FileToSave = QString::fromStdString((PathOf(dir_.path()) / name).string());
            interaction_->SaveFilter = QString::fromLatin1(filter);
            window_->SavePictureAs1->trigger();
            QFile written(interaction_->FileToSave);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QByteArray head = written.read(4);
            QCOMPARE(head.startsWith("\x89PNG"), std::string(name).ends_with(".png"));
            QCOMPARE(head.startsWith("\xFF\xD8"), std::string(name).ends_with(".JPG"));
        }
        QVERIFY(interaction_->Messages.isEmpty());
        QVERIFY(interaction_->Questions.isEmpty());

        // An empty 0 x 0 mosaic with the default filter gives exactly one error message instead of
        // a file.
        session_->MosaicBitmap.SetSize(0, 0);
        interaction_->FileToSave = QString::fromStdString((PathOf(dir_.path()) / "empty.bmp").string());
        interaction_->SaveFilter.clear();
        window_->SpeedButton5->click();
        QCOMPARE(interaction_->Messages.size(), 1);
        QVERIFY(interaction_->Messages.value(0).startsWith(QStringLiteral("Error|")));
    }

    // Each row gives a typed name, a chosen filter, the answer to the three-way question, the file
    // expected, its first bytes and whether the question was asked.
    void savePictureFollowsTheChosenType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("answer"); // to the question a disagreeing name raises
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<bool>("asked");
        const QString tiff = QStringLiteral("TIFF pictures (*.tif *.tiff)");
        const QByteArray tiffMagic("II*\0", 4);
        // A name with no picture extension gets the chosen type's extension appended without
        // asking, even when it already has another suffix.
        QTest::newRow("no extension") << "poster" << tiff << 0 << "poster.tif" << tiffMagic << false;
        QTest::newRow("no picture extension") << "poster.v2" << tiff << 0 << "poster.v2.tif" << tiffMagic << false;
        // Yes keeps the typed name and its type; No appends the chosen type's extension; Cancel
        // writes nothing.
        QTest::newRow("other type, kept") << "poster.png" << tiff << int(qx::ui::TAnswer::Yes) << "poster.png"
                                          << QByteArray("\x89PNG") << true;
        QTest::newRow("other type, chosen one added") << "poster.png" << tiff << int(qx::ui::TAnswer::No)
                                                      << "poster.png.tif" << tiffMagic << true;
        QTest::newRow("other type, cancelled") << "poster.png" << tiff << int(qx::ui::TAnswer::Cancel) << ""
                                               << QByteArray() << true;
    }

    void savePictureFollowsTheChosenType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(int, answer);
        QFETCH(QString, written);
        QFETCH(QByteArray, magic);
        QFETCH(bool, asked);
        session_->MosaicBitmap.SetSize(40, 30);
        session_->MosaicBitmap.Clear(qx::Color32(10, 200, 30));
        session_->CurrentProject.ProjectStage = 2;
        window_->ShowSessionMosaic();
        // A folder per row, so its file list holds only what this row wrote.
        const QDir folder(dir_.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        interaction_->FileToSave = folder.filePath(typed);
        interaction_->SaveFilter = filter;
        interaction_->ThreeWay = static_cast<qx::ui::TAnswer>(answer);
        window_->SpeedButton5->click();

        QCOMPARE(interaction_->Questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(interaction_->Questions.value(0),
                     QStringLiteral("Choose|The name \"poster.png\" is that of a PNG picture, but TIFF pictures were "
                                    "chosen. Save a PNG picture as \"poster.png\"? No saves a TIFF picture as "
                                    "\"poster.png.tif\"."));
        // Exactly the expected file exists, or none at all when the save was cancelled.
        QCOMPARE(folder.entryList(QDir::Files), written.isEmpty() ? QStringList{} : QStringList{written});
        if (!written.isEmpty()) {
            QFile file(folder.filePath(written));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.read(magic.size()), magic);
            // The status bar message ends with the quoted path of the written file.
            QVERIFY(window_->statusBar()->currentMessage().endsWith(folder.filePath(written) + QStringLiteral("\".")));
        }
        QVERIFY(interaction_->Messages.isEmpty());
    }

    // The save button is used with no filter set, and the filter list must end with TIFF. A
    // replacement is asked about only when the file already exists.
    void savePictureStatesThePrintResolutionAndAsksBeforeReplacing()
    {
        session_->MosaicBitmap.SetSize(40, 30);
        session_->MosaicBitmap.Clear(qx::Color32(10, 200, 30));
        // Print resolution that the saved file's header must carry.
        session_->CurrentProject.PPI = 150;
        session_->CurrentProject.ProjectStage = 2;
        window_->ShowSessionMosaic();
        QVERIFY(window_->SpeedButton5->isEnabled());
        const fs::path folder = PathOf(dir_.path()) / "replacing";
        fs::create_directories(folder);
        interaction_->FileToSave = QString::fromStdString((folder / "poster").string());
        window_->SpeedButton5->click();
        QVERIFY(interaction_->Filters.value(0).endsWith(QStringLiteral(";;TIFF pictures (*.tif *.tiff)")));
        QFile bmp(QString::fromStdString((folder / "poster.bmp").string()));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        const QByteArray header = bmp.read(46);
        // 150 PPI in pixels per metre, little-endian, at offsets 38 and 42.
        QCOMPARE(header.mid(38, 8), QByteArray::fromHex("1217000012170000"));
        bmp.close();
        QVERIFY(interaction_->Questions.isEmpty());

        // The dialog asked about "poster"; "poster.bmp" is asked about here.
        session_->MosaicBitmap.Clear(qx::Color32(200, 10, 30));
        // No leaves the first picture's pixel in place; yes overwrites it.
        interaction_->Yes = false;
        window_->SpeedButton5->click();
        QCOMPARE(interaction_->Questions,
                 QStringList{
                     QStringLiteral("Confirm|The file \"%1\" already exists. Replace it?").arg(bmp.fileName())});
        QCOMPARE(qx::LoadBmpFile(PathOf(bmp.fileName())).Pixel(0, 0), qx::Color32(10, 200, 30));
        interaction_->Yes = true;
        window_->SpeedButton5->click();
        QCOMPARE(qx::LoadBmpFile(PathOf(bmp.fileName())).Pixel(0, 0), qx::Color32(200, 10, 30));
        QVERIFY(interaction_->Messages.isEmpty());
    }

    // The export is off until a finished mosaic is shown. Its folder chooser starts in the project
    // folder.
    void exportDeepZoomWritesTheShownMosaicIntoTheChosenFolder()
    {
        QCOMPARE(window_->ExportDeepZoom1->text(), QStringLiteral("Export Deep Zoom..."));
        QVERIFY(!window_->ExportDeepZoom1->isEnabled());

        session_->MosaicBitmap.SetSize(300, 200);
        session_->MosaicBitmap.Clear(qx::Color32(200, 40, 90));
        session_->CurrentProject.Projectpath = dir_.path().toStdString();
        session_->CurrentProject.ProjectStage = 2;
        window_->ShowSessionMosaic();
        QVERIFY(window_->ExportDeepZoom1->isEnabled());
        const fs::path folder = PathOf(dir_.path()) / "zoom";
        // The interaction's folder is not yet set, and the "zoom" folder must not appear after
        // this trigger.
        window_->ExportDeepZoom1->trigger();
        QCOMPARE(interaction_->OpenFolders.value(0), dir_.path());
        QVERIFY(!fs::exists(folder));

        // With a folder chosen, the export writes into it, reports where, and names index.html in
        // its message.
        interaction_->Folder = QString::fromStdString(folder.string());
        window_->ExportDeepZoom1->trigger();
        QCOMPARE(interaction_->Messages,
                 QStringList{QStringLiteral("Export Deep Zoom|The Deep Zoom image was written to %1. Open index.html "
                                            "there in a browser to view the mosaic.")
                                 .arg(interaction_->Folder)});
        // Checks the descriptor, the page and sample tile files.
        for (const char* name : {"mosaic.dzi", "index.html", "mosaic_files/9/1_0.jpg", "mosaic_files/0/0_0.jpg"})
            QVERIFY2(fs::exists(folder / name), name);
        QCOMPARE(window_->statusBar()->currentMessage(),
                 QStringLiteral("Wrote the Deep Zoom image of the mosaic to \"%1\".").arg(interaction_->Folder));
    }

    // With no project path, or a path that does not exist, nothing is opened. Only an existing
    // project folder is handed to the desktop.
    void showFilesOpensAnExistingProjectFolderOnly()
    {
        window_->SpeedButton2->click();
        session_->CurrentProject.Projectpath = (PathOf(dir_.path()) / "gone").string();
        window_->ShowSessionMosaic();
        window_->SpeedButton2->click();
        QVERIFY(interaction_->Opened.isEmpty());
        session_->CurrentProject.Projectpath = dir_.path().toStdString();
        window_->SpeedButton2->click();
        QCOMPARE(interaction_->Opened, QStringList{dir_.path()});
        QVERIFY(interaction_->Messages.isEmpty());
    }

    // Without a program for folders or PDF files the user still learns
    // where to look.
    void whatNoProgramOpensIsNamed()
    {
        // Makes every desktop open fail, so each command must name what it tried to open, with
        // native separators.
        interaction_->DesktopOpens = false;
        session_->CurrentProject.Projectpath = dir_.path().toStdString();
        window_->ShowSessionMosaic();
        window_->SpeedButton2->click();
        // Creates a "toolkit" folder in the program folder so the tools button has a folder to try
        // opening.
        fs::create_directories(PathOf(dir_.path()) / "toolkit");
        session_->AppFolder = PathOf(dir_.path());
        window_->sbtool->click();
        const QString folder = QDir::toNativeSeparators(dir_.path());
        QCOMPARE(interaction_->Messages,
                 (QStringList{QStringLiteral("Caution|No program on this computer opens \"%1\".").arg(folder),
                              QStringLiteral("Caution|No program on this computer opens \"%1\".")
                                  .arg(QDir::toNativeSeparators(dir_.path() + QStringLiteral("/toolkit")))}));
    }

    // A wheel angle of 120 is one notch and scrolls 120 pixels, with negative angles going down.
    // Shift turns vertical turning into horizontal scrolling. The origin is clamped between 0 and
    // the mosaic height minus the view height, 3000 - 300 = 2700.
    void wheelScrollsTheViewAndItsBars_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("down one notch") << QPoint(0, -120) << 0 << QPoint(0, 120);
        QTest::newRow("up from the top stays") << QPoint(0, 120) << 0 << QPoint(0, 0);
        QTest::newRow("shift goes sideways") << QPoint(0, -240) << int(Qt::ShiftModifier) << QPoint(240, 0);
        QTest::newRow("far down stops at the bottom") << QPoint(0, -120000) << 0 << QPoint(0, 3000 - 300);
    }

    void wheelScrollsTheViewAndItsBars()
    {
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        QFETCH(QPoint, origin);
        // The mosaic is much larger than the 400 x 300 view, so both bars have range.
        session_->MosaicBitmap.SetSize(4000, 3000);
        window_->ShowSessionMosaic();
        window_->View()->setFixedSize(400, 300);
        const QPointF at(10, 10);
        // The event carries an angle delta and no pixel delta.
        QWheelEvent wheel(at, window_->View()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        QApplication::sendEvent(window_->View(), &wheel);
        // The view's scroll origin and both scroll bars must agree after the wheel.
        QCOMPARE(QPoint(window_->View()->ScrollOrigin().X, window_->View()->ScrollOrigin().Y), origin);
        QCOMPARE(window_->MMVScroll->value(), origin.y());
        QCOMPARE(window_->MMHScroll->value(), origin.x());
    }

    // Shrinking a 4000 x 1000 mosaic to width 307 gives a height of 1000 * 307 / 4000 = 76.75, cut
    // to 76.
    void overviewIndicatorFollowsTheView()
    {
        session_->MosaicBitmap.SetSize(4000, 1000);
        session_->MosaicBitmap.Clear(qx::Color32(10, 20, 30));
        window_->ShowSessionMosaic();
        window_->sboverview->click();
        qx::ui::Tfoverview* overview = window_->Overview();
        overview->Image1->setFixedSize(307, 248);
        overview->SetMosaic(&window_->View()->Picture());
        QCOMPARE(overview->Image1->Shrunk().Width(), 307);
        QCOMPARE(overview->Image1->Shrunk().Height(), 76);
        // Scrolling to x = 1000 puts the indicator's left edge at 1000 * 307 / 4000 = 76.75, cut
        // to 76. The right edge is scaled by the same rule.
        window_->View()->SetScrollOrigin({1000, 0});
        const qx::TRect visible = window_->View()->VisibleRect();
        QCOMPARE(visible.Left, 1000);
        QCOMPARE(window_->MMHScroll->value(), 1000);
        const qx::TRect frame = overview->Image1->IndicatorFrame();
        QCOMPARE(frame.Left, 76);
        QCOMPARE(frame.Right, static_cast<int>(visible.Right * 307LL / 4000));
        // Turning the indicator off leaves a zero-width frame.
        overview->cbindicator->click();
        QCOMPARE(overview->Image1->IndicatorFrame().Width(), 0);
        // The colour button takes the colour the interaction hands back.
        interaction_->Colour = QColor(Qt::red);
        overview->Button1->click();
        QCOMPARE(overview->Image1->IndicatorColour(), QColor(Qt::red));
    }
};

// Builds the application and runs each test slot, with init and cleanup around every one.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
