/*
 * Runs the main window against a temporary settings folder and checks the start page, the recent
 * projects menu and list, and dropped files. init empties the settings and builds a fresh window
 * through Start, and a test can call Start again to act as the next program start on the same
 * settings. Rendered writes a small project, opens it and waits for its render job to end.
 * RecentMenu lists the recent menu's entries as a user would see them.
 */
#include "ScriptedInteraction.h"
#include "support/SmallProject.h"

#include "app/StartPage.h"
#include "app/TForm1.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfselectnew.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/ui/MosaicView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using qx::test::ScriptedInteraction;

// The window before there is a mosaic: the start page, the recent projects
// kept in the user's settings, and what is dropped on the window.
class StartPageTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings for the whole test case; each test empties it.
    QTemporaryDir config_;
    // Projects written by the tests, under one folder per test function.
    QTemporaryDir dir_;
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;

    void Start()
    {
        // The old window goes before the session it was built on is replaced.
        window_.reset();
        session_ = std::make_unique<qx::Session>(QX_DATA_DIR, 3);
        interaction_ = std::make_unique<ScriptedInteraction>();
        window_ = std::make_unique<qx::ui::TForm1>(*session_, *interaction_);
        window_->SetClosingDelay(0);
        window_->show();
    }

    // The project written into the test's folder and opened as Load does,
    // up to its "Mosaic Created" box.
    fs::path Rendered(const char* name)
    {
        // Named after the running test, so rendering the same name twice in one test reuses one
        // folder.
        const fs::path folder = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction() / name;
        qx::test::WriteSmallProject(folder);
        // The spy is made before the open, so a job that ends quickly is still seen.
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        // An empty path means the project did not open or its job did not end within 60 seconds.
        if (!window_->OpenProjectPath(folder) || !ended.wait(60000))
            return {};
        QTest::qWait(20);
        // Drops the end-of-job box, so a test sees only the messages that follow.
        interaction_->Messages.clear();
        return folder;
    }

    QStringList RecentMenu()
    {
        // Sends the signal a menu gives just before it opens, then reads the entries; disabled
        // entries get " (off)".
        emit window_->OpenRecent1->aboutToShow();
        QStringList entries;
        for (QAction* action : window_->OpenRecent1->actions())
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        return entries;
    }

private slots:
    void initTestCase()
    {
        // The settings go to a folder of the test's own.
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void init()
    {
        // No recent projects carry over from earlier tests.
        QDir(config_.path()).removeRecursively();
        Start();
    }

    void cleanup()
    {
        window_.reset();
        interaction_.reset();
        session_.reset();
    }

    void anEmptyWindowShowsHowToBegin()
    {
        qx::ui::StartPage* start = window_->Start();
        QVERIFY(start->isVisible());
        QVERIFY(!window_->View()->isVisible());
        QVERIFY(!window_->MMHScroll->isVisible());
        QVERIFY(!start->RecentList->isVisible());
        QCOMPARE(RecentMenu(), QStringList{QStringLiteral("No recent projects (off)")});

        QTest::mouseClick(start->LoadButton, Qt::LeftButton);
        QVERIFY(interaction_->OpenFolders.value(0).endsWith(QStringLiteral("MosaicProject/")));
        // With the answer No the new project is not started, and only the question is recorded.
        interaction_->Yes = false;
        QTest::mouseClick(start->NewButton, Qt::LeftButton);
        QCOMPARE(interaction_->Questions, QStringList{QStringLiteral("Confirm|Start New Mosaic Project?")});

        // A finished mosaic takes the start page's place.
        QVERIFY(!Rendered("first").empty());
        QVERIFY(!start->isVisible());
        QVERIFY(window_->View()->isVisible());
        QVERIFY(window_->MMHScroll->isVisible());
    }

    // The newest first, one entry per project, kept for the next start;
    // what was moved away is no longer offered.
    void recentProjectsAreKeptAndMissingOnesPruned()
    {
        const fs::path a = Rendered("alpha");
        const fs::path b = Rendered("beta");
        QVERIFY(!a.empty() && !b.empty());
        // Opening alpha again moves it to the front without adding a second entry.
        QVERIFY(!Rendered("alpha").empty());
        QCOMPARE(RecentMenu(), (QStringList{"&1 alpha", "&2 beta", "Clear the List"}));

        // A new window reads the list back from the settings.
        Start();
        QCOMPARE(RecentMenu(), (QStringList{"&1 alpha", "&2 beta", "Clear the List"}));
        qx::ui::StartPage* start = window_->Start();
        QCOMPARE(start->RecentList->count(), 2);
        QVERIFY(start->RecentList->item(1)->text().startsWith(QStringLiteral("beta   (in ")));

        // A folder removed from disk drops out the next time the list is read, from the menu and
        // the start page alike.
        fs::remove_all(a);
        QCOMPARE(RecentMenu(), (QStringList{"&1 beta", "Clear the List"}));
        QCOMPARE(start->RecentList->count(), 1);
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        // Clicks the first entry, now beta, which loads that project.
        QTest::mouseClick(start->RecentList->viewport(), Qt::LeftButton, {},
                          start->RecentList->visualItemRect(start->RecentList->item(0)).center());
        QCOMPARE(session_->CurrentProject.Projectpath, b.string());
        QVERIFY(ended.wait(60000));
        QTRY_COMPARE(interaction_->Messages, QStringList{QStringLiteral("Done|Mosaic Loaded")});

        // The last action is Clear the List.
        window_->OpenRecent1->actions().constLast()->trigger();
        QCOMPARE(RecentMenu(), QStringList{QStringLiteral("No recent projects (off)")});
    }

    void droppedProjectsOpenAndDroppedPicturesStartANewProject()
    {
        const fs::path root = fs::path(dir_.path().toStdString()) / "dropped";
        qx::test::WriteSmallProject(root / "project");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString((root / "project" / "project.QX8").string()))});
        // A .QX8 project file is accepted on entry and opened on drop.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
        // Waits until a render is either requested or running, whichever is seen first.
        QTRY_VERIFY(session_->RenderRequest || window_->RenderMonitor()->JobRunning());
        QCOMPARE(session_->CurrentProject.Projectpath, (root / "project").string());
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        QVERIFY(ended.wait(60000));
        // One box appears at the end of the job and is cleared before the next step.
        QTRY_COMPARE(interaction_->Messages.size(), 1);
        interaction_->Messages.clear();

        // A picture, known by its content, is the main image of a new project.
        const fs::path picture = root / "project" / "mainimage.bmp";
        // The default Yes answer confirms the new project, so the mode chooser opens.
        window_->OpenDroppedPath(picture);
        QCOMPARE(interaction_->Questions.constLast(), QStringLiteral("Confirm|Start New Mosaic Project?"));
        QVERIFY(window_->ModeChooser()->isVisible());
        // The first mode button leads to the beginner panel, where the picture is loaded as the
        // main image with its name and size shown.
        window_->ModeChooser()->SpeedButton1->click();
        QVERIFY(window_->BeginnerPanel()->isVisible());
        QCOMPARE(window_->BeginnerPanel()->MainImage->lbmainfilename->text(), QStringLiteral("mainimage.bmp"));
        QCOMPARE(window_->BeginnerPanel()->MainImage->lbmainsize->text(), QStringLiteral("240 x 180"));

        const fs::path notes = root / "notes.txt";
        // A text file is neither a project nor a picture, so one Caution box names it.
        std::ofstream(notes) << "no picture";
        window_->OpenDroppedPath(notes);
        QCOMPARE(interaction_->Messages.size(), 1);
        QVERIFY(interaction_->Messages.value(0).startsWith(
            QStringLiteral("Caution|The file \"%1\" is neither a Quiltix project")
                .arg(QString::fromStdString(notes.string()))));
    }
};

QTEST_MAIN(StartPageTest)
#include "StartPageTest.moc"
