/*
 * Checks the photo libraries window: making a library from a folder, adding a folder, removing a
 * library, the kind and sub-folder answers, refusals shown as messages, a name checked as it is
 * typed, updates that list what projects leave out, the installed library kept from removal, Stop,
 * and the Tile panel's hint. init builds a root per function and data row, holding an installed
 * data folder with one photo library, "Shipped", a photo folder of four BMPs (one in a sub-folder)
 * beside a text file, and it points XDG_DATA_HOME at root/xdg for the user's libraries. The
 * ScriptedInteraction supplies the folder and the Yes/No answers and records the questions,
 * messages and folder prompts that the tests compare.
 */
#include "ScriptedInteraction.h"

#include "imaging/BmpCodec.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryConfig.h"
#include "library/ui/Tfphotolibs.h"
#include "panels/ui/CellPhotosPage.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using qx::test::ScriptedInteraction;

namespace {

// Converts a path to a QString, for expected texts and for the scripted folder answers.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Writes one 6 x 4 BMP per name, each filled with a colour that varies with its index, creating
// sub-folders such as sub/ first.
void Photos(const fs::path& folder, const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        fs::create_directories((folder / names[i]).parent_path());
        qx::TBitmap32 bitmap(6, 4);
        bitmap.Clear(qx::Color32(static_cast<unsigned>(20 * i), 90, 200));
        qx::SaveBmp32(folder / names[i], bitmap);
    }
}

// Writes the bytes as given, creating the folder first; used for files that are no picture or only
// look like one.
void Text(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

// The window over an installed copy's data folder, whose one library
// ("Shipped", of photos) belongs to the installation, and a temporary XDG
// data home that receives the user's libraries.
class PhotoLibrariesWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    fs::path root_;
    std::unique_ptr<qx::Session> session_;
    // Held by value and replaced in init, so answers and records start fresh for each function.
    ScriptedInteraction interaction_;
    std::unique_ptr<qx::ui::Tfphotolibs> window_;

    fs::path AppFolder() const { return root_ / "share" / "quiltix"; }
    // Under XDG_DATA_HOME, which init points at root/xdg.
    fs::path UserLibraries() const { return root_ / "xdg" / "quiltix" / qx::PhotoLibsFolderName; }
    fs::path PhotoFolder() const { return root_ / "photos"; }

    // The row whose first column shows the name, or -1.
    int RowOf(const QString& name) const
    {
        for (int r = 0; r < window_->LibraryTable->rowCount(); ++r)
            if (window_->LibraryTable->item(r, 0)->text() == name)
                return r;
        return -1;
    }

    // The texts of every column of the named row; an empty list when no row has that name.
    QStringList Row(const QString& name) const
    {
        const int r = RowOf(name);
        QStringList cells;
        for (int c = 0; r >= 0 && c < window_->LibraryTable->columnCount(); ++c)
            cells.append(window_->LibraryTable->item(r, c)->text());
        return cells;
    }

    void Select(const QString& name)
    {
        const int r = RowOf(name);
        // A failure here is recorded and returns from Select only.
        QVERIFY(r >= 0);
        window_->LibraryTable->setCurrentCell(r, 0);
    }

    // Types the name, picks the kind and the folder, and waits for the job.
    void Make(const QString& name, const QString& kind, const fs::path& folder, bool subFolders)
    {
        window_->NewName->clear();
        QTest::keyClicks(window_->NewName, name);
        window_->NewKind->setCurrentText(kind);
        interaction_.Folder = Q(folder);
        // The answer to the question whether sub-folders are read.
        interaction_.Yes = subFolders;
        // The spy is in place before the click that starts the job.
        QSignalSpy finished(window_.get(), &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(window_->MakeButton, Qt::LeftButton);
        // When the window refuses, no job runs and nothing is awaited; otherwise the job gets 20
        // seconds.
        if (window_->JobRunning())
            QVERIFY(finished.wait(20000));
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction();
        // Data rows get separate roots, since init runs once per row.
        if (QTest::currentDataTag() != nullptr)
            root_ /= QTest::currentDataTag();
        // Set before the session and window exist, so the user's libraries go under the temporary
        // root.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root_ / "xdg").string()));
        Photos(root_ / "shipped-photos", {"s.bmp"});
        // The installation's library, built into the data folder before the session reads it.
        qx::BuildPhotoLibrary(AppFolder() / qx::PhotoLibsFolderName, {"Shipped", root_ / "shipped-photos"});
        Photos(PhotoFolder(), {"a.bmp", "b.bmp", "c.bmp", "sub/d.bmp"});
        // A file the library must leave out.
        Text(PhotoFolder() / "notes.txt", "no picture");
        session_ = std::make_unique<qx::Session>(AppFolder(), 1);
        interaction_ = ScriptedInteraction();
        window_ = std::make_unique<qx::ui::Tfphotolibs>(*session_, interaction_);
        // The window opens on the photo kind.
        window_->OpenFor(qx::PhotoLibraryKind);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        // The window goes before the session it was made with, and XDG_DATA_HOME is unset last.
        window_.reset();
        session_.reset();
        qunsetenv("XDG_DATA_HOME");
    }

    void makeAddAndRemoveKeepThePhotos()
    {
        // Columns: name, photo count, kind, list folder.
        QCOMPARE(Row(QStringLiteral("Shipped")),
                 (QStringList{QStringLiteral("Shipped"), QStringLiteral("1"), QStringLiteral("photos"),
                              Q(AppFolder() / qx::PhotoLibsFolderName / "Shipped")}));

        // No to sub-folders: a, b and c count, sub/d.bmp does not, and notes.txt is the one file
        // left out.
        Make(QStringLiteral("Holiday"), QStringLiteral("Photos"), PhotoFolder(), false);
        QCOMPARE(interaction_.Questions,
                 QStringList{QStringLiteral("Choose|Do you want load pictures in sub directory?")});
        QVERIFY(interaction_.Messages.isEmpty());
        QCOMPARE(Row(QStringLiteral("Holiday")),
                 (QStringList{QStringLiteral("Holiday"), QStringLiteral("3"), QStringLiteral("photos"),
                              Q(UserLibraries() / "Holiday")}));
        QCOMPARE(window_->Outcome->text(),
                 QStringLiteral(
                     "Made the photo library \"Holiday\" with 3 photos. 1 file of the folder was left out."));
        QCOMPARE(window_->Outcome->accessibleName(), window_->Outcome->text());
        // The files the job did not take are listed with the reason.
        QCOMPARE(window_->LeftOutHeading->text(), QStringLiteral("Left out of \"Holiday\":"));
        QCOMPARE(window_->LeftOutList->count(), 1);
        QCOMPARE(window_->LeftOutList->item(0)->text(),
                 QStringLiteral("The file \"%1\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture and is left out.")
                     .arg(Q(PhotoFolder() / "notes.txt")));
        // Making the library also writes its feature cache.
        QVERIFY(fs::is_regular_file(UserLibraries() / "Holiday" / "photofeatures.cache"));
        // A successful make selects the new row and clears the name field.
        QCOMPARE(window_->LibraryTable->currentRow(), RowOf(QStringLiteral("Holiday")));
        QVERIFY(window_->NewName->text().isEmpty());

        const fs::path more = root_ / "more";
        Photos(more, {"e.bmp", "f.bmp"});
        Select(QStringLiteral("Holiday"));
        interaction_.Folder = Q(more);
        QSignalSpy finished(window_.get(), &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(window_->AddFolderButton, Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        // The 3 photos plus the 2 added ones give 5.
        QCOMPARE(Row(QStringLiteral("Holiday")).value(1), QStringLiteral("5"));

        interaction_.Questions.clear();
        // The first Remove is answered No and must keep the library.
        interaction_.Yes = false;
        Select(QStringLiteral("Holiday"));
        QTest::mouseClick(window_->RemoveButton, Qt::LeftButton);
        QCOMPARE(interaction_.Questions,
                 QStringList{QStringLiteral("Remove Library|Remove the library \"Holiday\"? Its list is deleted; the "
                                            "photos stay where they are.")});
        QVERIFY(RowOf(QStringLiteral("Holiday")) >= 0);
        interaction_.Yes = true;
        QTest::mouseClick(window_->RemoveButton, Qt::LeftButton);
        QCOMPARE(RowOf(QStringLiteral("Holiday")), -1);
        // Yes deletes the list folder; the loops below find every photo still in place.
        QVERIFY(!fs::exists(UserLibraries() / "Holiday"));
        for (const char* photo : {"a.bmp", "b.bmp", "c.bmp", "sub/d.bmp"})
            QVERIFY2(fs::is_regular_file(PhotoFolder() / photo), photo);
        for (const char* photo : {"e.bmp", "f.bmp"})
            QVERIFY2(fs::is_regular_file(more / photo), photo);
    }

    void subFoldersAndKindFollowTheAnswers()
    {
        // Yes to sub-folders takes sub/d.bmp too, 4 photos, and the Tiles kind is written to the
        // library's config file.
        Make(QStringLiteral("Wall"), QStringLiteral("Tiles"), PhotoFolder(), true);
        QCOMPARE(Row(QStringLiteral("Wall")).mid(1, 2), (QStringList{QStringLiteral("4"), QStringLiteral("tiles")}));
        QCOMPARE(qx::LibraryKind(UserLibraries() / "Wall" / qx::LibraryConfigFileName), qx::TileLibraryKind);
    }

    void refusalsArePlainSentencesInABox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        const QString pictures = QStringLiteral("JPEG, BMP, PNG, WebP, TIFF or HEIF");
        // {root} stands for the function's root, unknown while the rows are built before init; the
        // test body replaces it.
        QTest::newRow("empty folder") << "New" << "empty"
                                      << "Error|The photo folder \"{root}/empty\" holds no " + pictures + " photos.";
        QTest::newRow("no pictures") << "New" << "texts"
                                     << "Error|The photo folder \"{root}/texts\" holds no " + pictures + " photos.";
        // The no-name row points at the photo folder, so only the missing name can cause the
        // refusal.
        QTest::newRow("no name") << "" << "photos" << "Photo Libraries|Type a name for the new library first.";
    }

    void refusalsArePlainSentencesInABox()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        // One library exists before the refused make; the messages it produced are cleared below.
        Make(QStringLiteral("Taken"), QStringLiteral("Photos"), PhotoFolder(), false);
        fs::create_directories(root_ / "empty");
        // A .jpg name with text inside: the folder holds a picture's name but no picture.
        Text(root_ / "texts" / "fake.jpg", "not a picture");
        interaction_.Messages.clear();
        const int rows = window_->LibraryTable->rowCount();

        Make(name, QStringLiteral("Photos"), root_ / folder.toStdString(), false);
        message.replace(QStringLiteral("{user}"), Q(UserLibraries())).replace(QStringLiteral("{root}"), Q(root_));
        QCOMPARE(interaction_.Messages, QStringList{message});
        // The refusal adds no row and leaves Make usable.
        QCOMPARE(window_->LibraryTable->rowCount(), rows);
        QVERIFY(window_->MakeButton->isEnabled());
    }

    // A name the lists show already is refused as it is typed, before any
    // folder is asked for; so is one that is no plain folder name.
    void aTakenNameIsRefusedAsItIsTyped()
    {
        Make(QStringLiteral("Taken"), QStringLiteral("Photos"), PhotoFolder(), false);
        // Folder prompts so far, to show that Return on a refused name asks for none.
        const int asked = interaction_.OpenFolders.size();
        const struct {
            QString Typed;
            QString Problem;
        } rows[] = {
            {QStringLiteral("Taken"), QStringLiteral("A library named \"Taken\" exists already; choose another name.")},
            {QStringLiteral("Shipped"),
             QStringLiteral("A library named \"Shipped\" exists already; choose another name.")},
            {QStringLiteral(".hidden"), QStringLiteral("The library name \".hidden\" must be a plain folder name: not "
                                                       "empty, without path separators and not starting with a dot.")},
            {QStringLiteral("Taken 2"), QString()},
        };
        for (const auto& row : rows) {
            window_->NewName->clear();
            QTest::keyClicks(window_->NewName, row.Typed);
            QCOMPARE(window_->NameProblem->text(), row.Problem);
            QCOMPARE(window_->NameProblem->isVisible(), !row.Problem.isEmpty());
            QCOMPARE(window_->MakeButton->isEnabled(), row.Problem.isEmpty());
            // Return tries to make the library; for a refused name it must not reach the folder
            // prompt.
            QTest::keyClick(window_->NewName, Qt::Key_Return);
            if (!row.Problem.isEmpty())
                QCOMPARE(interaction_.OpenFolders.size(), asked);
        }
        QVERIFY(interaction_.Messages.isEmpty());
    }

    // Update does what the command line's "library update" does; the list
    // says which photos projects leave out and why.
    void updateBringsTheLibraryUpToDateAndNamesWhatIsLeftOut()
    {
        Make(QStringLiteral("Holiday"), QStringLiteral("Photos"), PhotoFolder(), false);
        // Text starting with BM replaces b.bmp, which then fails to decode, and c.bmp disappears.
        Text(PhotoFolder() / "b.bmp", "BM but no picture after all");
        fs::remove(PhotoFolder() / "c.bmp");
        Select(QStringLiteral("Holiday"));
        QSignalSpy finished(window_.get(), &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(window_->UpdateButton, Qt::LeftButton);
        // The job may end before the wait starts, which the count catches.
        QVERIFY(finished.count() > 0 || finished.wait(20000));
        // a.bmp is the 1 photo, read from the cache; c.bmp is the one gone and b.bmp the one not
        // decoded.
        QCOMPARE(window_->Outcome->text(),
                 QStringLiteral("Library \"Holiday\": 1 photo, 0 indexed now, 1 from the cache, 1 no longer exists, 1 "
                                "could not be decoded."));
        // The decoder's own words first, then what else the library knows.
        QCOMPARE(window_->LeftOutHeading->text(), QStringLiteral("Left out of \"Holiday\":"));
        QCOMPARE(window_->LeftOutList->count(), 2);
        QVERIFY2(window_->LeftOutList->item(0)->text().contains(Q(PhotoFolder() / "b.bmp")),
                 qPrintable(window_->LeftOutList->item(0)->text()));
        QCOMPARE(window_->LeftOutList->item(1)->text(),
                 QStringLiteral("The photo \"%1\" no longer exists.").arg(Q(PhotoFolder() / "c.bmp")));

        // What the library remembers, whenever it is highlighted again.
        Select(QStringLiteral("Shipped"));
        QCOMPARE(window_->LeftOutHeading->text(), QStringLiteral("Nothing of \"Shipped\" is left out of projects."));
        QCOMPARE(window_->LeftOutList->count(), 0);
        Select(QStringLiteral("Holiday"));
        QCOMPARE(window_->LeftOutHeading->text(), QStringLiteral("Left out of \"Holiday\":"));
        QStringList left;
        for (int i = 0; i < window_->LeftOutList->count(); ++i)
            left << window_->LeftOutList->item(i)->text();
        QCOMPARE(left.size(), 2);
        QCOMPARE(left[0], QStringLiteral("The photo \"%1\" no longer exists.").arg(Q(PhotoFolder() / "c.bmp")));
        // The decoder's own sentence, which the feature cache kept.
        QVERIFY2(left[1].contains(Q(PhotoFolder() / "b.bmp")) && left[1].endsWith(". It is left out until it changes."),
                 qPrintable(left[1]));
        QVERIFY(interaction_.Messages.isEmpty());
    }

    void theInstallationsLibraryIsNotRemoved()
    {
        Select(QStringLiteral("Shipped"));
        QTest::mouseClick(window_->RemoveButton, Qt::LeftButton);
        // Remove refuses with one error message and asks no question.
        QCOMPARE(interaction_.Messages.size(), 1);
        QVERIFY2(interaction_.Messages.value(0).startsWith(
                     QStringLiteral("Error|The photo library \"Shipped\" came with the installed program")),
                 qPrintable(interaction_.Messages.value(0)));
        QVERIFY(interaction_.Questions.isEmpty());
        QVERIFY(RowOf(QStringLiteral("Shipped")) >= 0);
    }

    // Stop, pressed while the job still runs, ends the indexing; the library
    // and its full photo list stay.
    void stopKeepsTheLibrary()
    {
        // Sixty photos keep the job running long enough for Stop to land.
        std::vector<std::string> many;
        for (int i = 0; i < 60; ++i)
            many.push_back("m" + std::to_string(100 + i) + ".bmp");
        Photos(root_ / "many", many);
        QTest::keyClicks(window_->NewName, QStringLiteral("Big"));
        interaction_.Folder = Q(root_ / "many");
        QSignalSpy finished(window_.get(), &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(window_->MakeButton, Qt::LeftButton);
        // While the job runs, Stop is enabled and Make is not.
        QVERIFY(window_->StopButton->isEnabled());
        QVERIFY(!window_->MakeButton->isEnabled());
        QTest::mouseClick(window_->StopButton, Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        QVERIFY2(window_->Outcome->text().contains(QStringLiteral("Indexing was stopped")),
                 qPrintable(window_->Outcome->text()));
        QCOMPARE(Row(QStringLiteral("Big")).value(1), QStringLiteral("60"));
        QVERIFY(window_->MakeButton->isEnabled());
        QVERIFY(!window_->StopButton->isEnabled());

        // Update is stopped the same way; what it indexed stays.
        fs::remove(UserLibraries() / "Big" / "photofeatures.cache");
        Select(QStringLiteral("Big"));
        QSignalSpy updated(window_.get(), &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(window_->UpdateButton, Qt::LeftButton);
        // Update is disabled while its own job runs.
        QVERIFY(!window_->UpdateButton->isEnabled());
        QTest::mouseClick(window_->StopButton, Qt::LeftButton);
        QVERIFY(updated.count() > 0 || updated.wait(20000));
        QCOMPARE(window_->Outcome->text(), QStringLiteral("The update of the photo library \"Big\" was stopped; the "
                                                          "photos indexed so far are kept."));
        QVERIFY(window_->UpdateButton->isEnabled());
    }

    // The Tile panel's empty list says how to fill it; its button opens the
    // window for tiles, and closing the window lists the new library.
    void tilePanelHintOpensTheWindowAndItsCloseRefreshesTheList()
    {
        // A Tile panel: Shipped holds photos, so its list starts empty.
        qx::ui::CellPhotosPage page(*session_, interaction_, qx::TPanelKind::Tile);
        page.resize(500, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.liblist->count(), 0);
        QVERIFY(page.lbnolibs->isVisible());
        QCOMPARE(page.lbnolibs->accessibleName(), page.lbnolibs->text());
        QVERIFY(page.lbnolibs->text().startsWith(QStringLiteral("No tile library yet")));

        QTest::mouseClick(page.PhotoLibrariesButton, Qt::LeftButton);
        qx::ui::Tfphotolibs* opened = page.LibrariesWindow();
        QVERIFY(opened != nullptr && opened->isVisible());
        // The panel's button opens the window on the Tiles kind.
        QCOMPARE(opened->NewKind->currentText(), QStringLiteral("Tiles"));
        QTest::keyClicks(opened->NewName, QStringLiteral("Kitchen"));
        interaction_.Folder = Q(PhotoFolder());
        interaction_.Yes = false;
        QSignalSpy finished(opened, &qx::ui::Tfphotolibs::JobFinished);
        QTest::mouseClick(opened->MakeButton, Qt::LeftButton);
        QVERIFY(finished.wait(20000));
        // The finished job alone does not refresh the panel's list.
        QCOMPARE(page.liblist->count(), 0);
        QTest::mouseClick(opened->CloseButton, Qt::LeftButton);
        QVERIFY(!opened->isVisible());
        // Closing the window refreshes the panel, which now lists Kitchen and hides the hint.
        QCOMPARE(page.liblist->count(), 1);
        QCOMPARE(page.liblist->item(0)->text(), QStringLiteral("Kitchen"));
        QVERIFY(!page.lbnolibs->isVisible());
    }
};

QTEST_MAIN(PhotoLibrariesWindowTest)
#include "PhotoLibrariesWindowTest.moc"
