/*
 * Drives the three mosaic mode panels (beginner, advanced, tile) and the mode chooser through
 * their widgets inside a full main window, with a scripted interaction object standing in for
 * dialogs and message boxes. Each test gets a fresh session, interaction and window from init, and
 * cleanup destroys them in reverse order. Pictures are written as 24-bit BMP files into one
 * temporary folder shared by the whole run. Tests read results back from labels, the summary memo,
 * the panel project, what the interaction recorded (messages, questions, opened folders) and, for
 * creation, the project file and ini on disk. The last test also runs the command-line tool and
 * compares its project with the panel's byte for byte.
 */
#include "ScriptedInteraction.h"
#include "support/TestPictures.h"

#include "app/TForm1.h"
#include "common/IniFile.h"
#include "imaging/BmpCodec.h"
#include "imaging/ui/Tfpedit.h"
#include "panels/ui/AdvancedRenderPage.h"
#include "panels/ui/BeginnerOptionsPage.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/CellSizePage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MatchGroups.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/OutputPage.h"
#include "panels/ui/ShapeChoice.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfinter.h"
#include "panels/ui/Tfselectnew.h"
#include "panels/ui/Tftilemode.h"
#include "panels/ui/TileSizePage.h"
#include "project/ProjectBinaryFile.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using qx::test::ScriptedInteraction;

namespace {

// Passed to every session built in init, so each test starts from the same value.
constexpr std::uint64_t kSeed = 5;

QString Text(const fs::path& path)
{
    // Converts a filesystem path to the QString form the widgets and the scripted interaction
    // compare against.
    return QString::fromStdString(path.string());
}

// The one folder the test's create made below `parent`.
fs::path OnlyFolderIn(const fs::path& parent)
{
    // Collects the directories directly below `parent`; plain files are ignored.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(parent))
        if (entry.is_directory())
            folders.push_back(entry.path());
    // Yields an empty path when there are no folders or more than one, so callers can check
    // `empty()` to catch a create that made nothing or made extra folders.
    return folders.size() == 1 ? folders.front() : fs::path();
}

} // namespace

// Qt Test fixture whose private slots run as test cases; the `_data` slots feed rows to the test
// of the same name.
class ModePanelsTest : public QObject {
    Q_OBJECT

private:
    // Created once for the whole run, so files from earlier tests remain in it; tests that need a
    // clean folder make their own subfolder.
    QTemporaryDir dir_;
    // The window holds references to the session and the interaction, so these members must
    // outlive it; cleanup resets the window first.
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;

    // Converts the temporary folder to a filesystem path on each call.
    fs::path Folder() const { return fs::path(dir_.path().toStdString()); }

    fs::path WriteMainImage(int width, int height)
    {
        // Always the same name, so every load overwrites the previous main image; the summary test
        // relies on the name being `main.bmp`.
        const fs::path file = Folder() / "main.bmp";
        // The third argument to NoisePicture is fixed, so the same size gives the same picture in
        // every test.
        qx::SaveBmp24(file, qx::test::NoisePicture(width, height, 3));
        return file;
    }

    QStringList WritePhotos(int count)
    {
        // Creates the folder if missing; calling again overwrites p0.bmp, p1.bmp and so on.
        fs::create_directories(Folder() / "photos");
        QStringList photos;
        for (int i = 0; i < count; ++i) {
            const fs::path file = Folder() / "photos" / ("p" + std::to_string(i) + ".bmp");
            // Each photo gets a different third argument (100, 101, ...), so the photos differ
            // from each other and from the main image.
            qx::SaveBmp24(file, qx::test::NoisePicture(40, 30, 100 + i));
            photos << Text(file);
        }
        return photos;
    }

    void LoadMainImage(qx::ui::ModePanel& panel, int width, int height)
    {
        // The scripted interaction hands this path back when the panel asks for a file to open, so
        // clicking the load button loads it without a dialog.
        interaction_->FileToOpen = Text(WriteMainImage(width, height));
        panel.MainImage->btloadmain->click();
    }

    // The chooser belongs to the window and lives until cleanup; tests show it or click its
    // buttons to open a panel.
    qx::ui::Tfselectnew& Chooser() { return *window_->ModeChooser(); }

private slots:
    void initTestCase()
    {
        // Every later test writes into this folder, so a failure here stops the run early.
        QVERIFY(dir_.isValid());
        // The panels' project directory lies in the documents folder.
        qputenv("XDG_DOCUMENTS_DIR", (dir_.path() + QStringLiteral("/Documents")).toUtf8());
    }

    void init()
    {
        // A new session per test keeps curves, render requests and photo index settings from
        // leaking between tests.
        session_ = std::make_unique<qx::Session>(QX_DATA_DIR, kSeed);
        interaction_ = std::make_unique<ScriptedInteraction>();
        window_ = std::make_unique<qx::ui::TForm1>(*session_, *interaction_);
        // Called once the window exists, so every test runs with a closing delay of zero.
        window_->SetClosingDelay(0);
    }

    void cleanup()
    {
        // Reverse of construction: the window refers to the interaction and session, so it must go
        // before them.
        window_.reset();
        interaction_.reset();
        session_.reset();
    }

    void chooserDescribesTheModeUnderTheMouse_data()
    {
        // Which chooser button to hover: 1, 2 or 5, matching SpeedButton1, SpeedButton2 and
        // SpeedButton5.
        QTest::addColumn<int>("button");
        // Expected number of lines in the description memo, with the first line given separately.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("first");
        QTest::newRow("beginner") << 1 << 5 << QStringLiteral("-= Beginner Mode =-");
        QTest::newRow("advanced") << 2 << 6 << QStringLiteral("-= Intermediate Mode =-");
        QTest::newRow("tile") << 5 << 8 << QStringLiteral("-= Tile Mosaic Plan=-");
    }

    void chooserDescribesTheModeUnderTheMouse()
    {
        QFETCH(int, button);
        QFETCH(int, lines);
        QFETCH(QString, first);
        // The chooser has to be shown for mouse moves to reach its buttons.
        Chooser().show();
        QToolButton* target = button == 1 ? Chooser().SpeedButton1
                              : button == 2 ? Chooser().SpeedButton2
                                            : Chooser().SpeedButton5;
        // Another button to start from, so that the move onto the target is a real change of
        // hover; for button 1 it is button 5, otherwise button 1.
        QToolButton* other = button == 1 ? Chooser().SpeedButton5 : Chooser().SpeedButton1;
        QTest::mouseMove(other);
        QTest::mouseMove(target);
        // Splitting on newlines counts the lines; e.g. the beginner text must give 5 with "-=
        // Beginner Mode =-" first.
        const QStringList shown = Chooser().Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), lines);
        QCOMPARE(shown.first(), first);
        // Moving off the buttons onto the memo itself must leave the last description in place
        // rather than clear it.
        QTest::mouseMove(Chooser().Memo1);
        QCOMPARE(Chooser().Memo1->toPlainText().split(QLatin1Char('\n')).first(), first);
    }

    // Screen readers find every control of the panels and the chooser by
    // its caption.
    void everyControlCarriesItsName()
    {
        // The curve editor is checked along with the chooser and the three panels.
        const QList<QWidget*> windows{&Chooser(), window_->BeginnerPanel(), window_->AdvancedPanel(),
                                      window_->TilePanel(), window_->CurveEditor()};
        for (QWidget* window : windows) {
            // findChildren searches recursively, so controls nested in pages and group boxes are
            // included.
            const auto controls = window->findChildren<QWidget*>();
            for (QWidget* control : controls) {
                // Only interactive widget kinds need a name; labels, frames and plain containers
                // are skipped.
                const bool named = control->inherits("QAbstractButton") || control->inherits("QComboBox") ||
                                   control->inherits("QLineEdit") || control->inherits("QAbstractSpinBox") ||
                                   control->inherits("QAbstractSlider") || control->inherits("QAbstractItemView") ||
                                   control->inherits("QPlainTextEdit");
                // Qt's own parts of a control (a spin box's edit, a list's
                // viewport, a tab bar's scroll buttons) take their parent's name.
                const bool part = control->parentWidget() != nullptr &&
                                  (control->parentWidget()->inherits("QAbstractSpinBox") ||
                                   control->parentWidget()->inherits("QComboBox") ||
                                   control->parentWidget()->inherits("QTabBar") ||
                                   control->parentWidget()->inherits("QAbstractScrollArea") ||
                                   control->inherits("QScrollBar"));
                // On failure the message gives the window title and the class of the unnamed
                // control, e.g. "Beginner...: QCheckBox".
                if (named && !part)
                    QVERIFY2(!control->accessibleName().isEmpty(),
                             qPrintable(window->windowTitle() + QStringLiteral(": ") +
                                        QString::fromLatin1(control->metaObject()->className())));
            }
        }
    }

    void chooserHelpNeedsTheManual()
    {
        // The beginner panel is passed for all three panel parameters, since only the help button
        // is used.
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        // A second chooser whose folder is the temporary folder, where no help manual exists.
        qx::ui::Tfselectnew missing(*interaction_, dir_.path(), panel, panel, panel);
        missing.SpeedButton7->click();
        // Messages are recorded as "title|text"; exactly one caution must appear.
        QCOMPARE(interaction_->Messages, QStringList{QStringLiteral("Caution|qx8help.pdf file is missing.")});
        // With the manual missing, nothing may be handed to the system to open.
        QVERIFY(interaction_->Opened.isEmpty());
    }

    void beginnerReopensOnTheFirstShapeAdvancedKeepsItsOwn()
    {
        // Clicking a mode button hides the chooser and shows that panel.
        Chooser().SpeedButton1->click();
        qx::ui::Tfbeginner& beginner = *window_->BeginnerPanel();
        QVERIFY(beginner.isVisible());
        QVERIFY(!Chooser().isVisible());
        // The default project directory comes from the documents folder set in initTestCase.
        QVERIFY(beginner.Output->Eprjdir->text().endsWith(QStringLiteral("Documents/MosaicProject/")));
        // At least two shapes must exist so that choosing index 1 is a real change.
        QVERIFY(beginner.Cells->Shape->cbmask->count() > 1);
        beginner.Cells->Shape->cbmask->setCurrentIndex(1);
        beginner.Output->Eprjdir->setText(QStringLiteral("/elsewhere/"));
        beginner.close();
        // Reopening the beginner panel must put back the first mask and pattern and the default
        // project directory, whatever was chosen before closing.
        Chooser().SpeedButton1->click();
        QCOMPARE(beginner.Cells->Shape->cbmask->currentIndex(), 0);
        QCOMPARE(beginner.Cells->Shape->cbpattern->currentIndex(), 0);
        QVERIFY(beginner.Output->Eprjdir->text().endsWith(QStringLiteral("Documents/MosaicProject/")));

        // The advanced panel, by contrast, keeps both the chosen mask and the edited project
        // directory across close and reopen.
        Chooser().SpeedButton2->click();
        qx::ui::Tfinter& advanced = *window_->AdvancedPanel();
        advanced.Cells->Shape->cbmask->setCurrentIndex(1);
        advanced.Output->Eprjdir->setText(QStringLiteral("/elsewhere/"));
        advanced.close();
        Chooser().SpeedButton2->click();
        QCOMPARE(advanced.Cells->Shape->cbmask->currentIndex(), 1);
        QCOMPARE(advanced.Output->Eprjdir->text(), QStringLiteral("/elsewhere/"));
    }

    void mainImageDrivesTheSizeAndCellLabels()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        // The panel is opened before loading, so the load works on a visible panel.
        Chooser().SpeedButton1->click();
        LoadMainImage(panel, 1600, 1200);
        QCOMPARE(panel.MainImage->lbmainsize->text(), QStringLiteral("1600 x 1200"));
        // The aspect is height over width: 1200 / 1600 = 0.75, shown as "75 / 100".
        QCOMPARE(panel.MainImage->lbaspect1->text(), QStringLiteral("75 / 100"));
        // 2112 x 1584 keeps the main image's 4:3 shape: 2112 / 1600 = 1584 / 1200 = 1.32.
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("2112 x 1584 Pixels"));
        QCOMPARE(panel.Cells->lbcwi->text(), QStringLiteral("0.5 Inch"));
        // The cell height follows the main image aspect: 0.5 x 0.75 = 0.375, shown as "0.37"; the
        // cell aspect is then 0.5 / 0.375 = 1.33.
        QCOMPARE(panel.Cells->lbchi->text(), QStringLiteral("0.37 Inch"));
        QCOMPARE(panel.Cells->lbcaspect->text(), QStringLiteral("Cell Aspect Ratio = 1.33"));
        QVERIFY(panel.Cells->lbcellcount->text().endsWith(QStringLiteral(" cell images will be used to create final mosaic.")));

        // After this radio button the size becomes 1584 x 1188, which is 0.75 of the previous 2112
        // x 1584.
        QTest::mouseClick(panel.Size->RadioButton2, Qt::LeftButton);
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("1584 x 1188 Pixels"));
        panel.Size->cbpsi->setCurrentIndex(3); // a separator acts as the custom entry
        // Choosing the custom entry unlocks the width edit.
        QVERIFY(panel.Size->epwi->isEnabled());
        panel.Size->epwi->setText(QStringLiteral("55"));
        // Setting text in code does not emit editingFinished, so it is emitted here to run the
        // panel's check.
        emit panel.Size->epwi->editingFinished();
        // A width of 55 is brought back to 40, and no message is expected for it.
        QCOMPARE(panel.Size->epwi->text(), QStringLiteral("40"));
    }

    void mainImageDialogStartsInPicturesThenWhereTheLastCameFrom()
    {
        const fs::path config = Folder() / "config";
        const fs::path pictures = Folder() / "My Pictures";
        fs::create_directories(config);
        fs::create_directories(pictures);
        // Writes an XDG user-dirs file naming "My Pictures", so the panel's pictures location
        // resolves to a folder this test controls.
        std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures.string() << "\"\n";
        // Saved so the variable can be put back as it was, including being unset.
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        // An empty file name makes the first click act like a cancelled dialog.
        interaction_->FileToOpen.clear();
        panel.MainImage->btloadmain->click();
        fs::create_directories(Folder() / "holiday");
        const fs::path main = Folder() / "holiday" / "beach.bmp";
        qx::SaveBmp24(main, qx::test::NoisePicture(40, 30, 3));
        interaction_->FileToOpen = Text(main);
        // This load succeeds, so the following click should start in the folder the image came
        // from.
        panel.MainImage->btloadmain->click();
        panel.MainImage->btloadmain->click();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the redirected config for later tests.
        if (before.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", before);
        // The first two dialogs (cancelled, then the first successful load) start in Pictures;
        // only the third starts in "holiday".
        QCOMPARE(interaction_->OpenFolders,
                 (QStringList{Text(pictures), Text(pictures), Text(Folder() / "holiday")}));
    }

    // The size label follows the paper again once the user leaves a bad
    // custom edit for a listed size; the separators cannot be chosen.
    void sizeLabelRecoversFromABadCustomEdit()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        Chooser().SpeedButton1->click();
        LoadMainImage(panel, 1600, 1200);
        // Index 21 is a listed size; index 3 on the PPI box together with the emitted activation
        // triggers the recomputation giving 2560 x 1920.
        panel.Size->cbpsi->setCurrentIndex(21);
        panel.Size->cbppi->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // panel's handler.
        emit panel.Size->cbppi->activated(3);
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("2560 x 1920 Pixels"));
        panel.Size->epwi->setText(QStringLiteral("abc"));
        emit panel.Size->epwi->editingFinished();
        // Non-numeric text in the custom width produces exactly one message.
        QCOMPARE(interaction_->Messages.size(), 1);
        // Leaving the bad edit for listed size 12 must recompute the label without a second
        // message about the old text.
        panel.Size->cbpsi->setCurrentIndex(12);
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("2640 x 1980 Pixels"));
        QCOMPARE(interaction_->Messages.size(), 1);

        // The separators are items of a standard item model, so their enabled flag can be read
        // directly.
        const auto* model = qobject_cast<const QStandardItemModel*>(panel.Size->cbpsi->model());
        QVERIFY(model != nullptr);
        // Rows 3, 10, 15 and 20 are the separators and must be disabled; row 21, a real size,
        // stays enabled.
        for (int separator : {3, 10, 15, 20})
            QVERIFY(!model->item(separator)->isEnabled());
        QVERIFY(model->item(21)->isEnabled());
    }

    void escapeClosesTheChooserAndEveryPanel_data()
    {
        // -1 means the chooser itself; 0, 1 and 2 open the beginner, advanced and tile panels
        // through buttons 1, 2 and 5.
        QTest::addColumn<int>("mode");
        QTest::newRow("chooser") << -1;
        QTest::newRow("beginner") << 0;
        QTest::newRow("advanced") << 1;
        QTest::newRow("tile") << 2;
    }

    // The key reaches the window from whichever control has the focus.
    void escapeClosesTheChooserAndEveryPanel()
    {
        QFETCH(int, mode);
        // The chooser is the default target and stays the window checked when mode is -1.
        QWidget* window = &Chooser();
        Chooser().show();
        if (mode == 0) {
            Chooser().SpeedButton1->click();
            window = window_->BeginnerPanel();
        } else if (mode == 1) {
            Chooser().SpeedButton2->click();
            window = window_->AdvancedPanel();
        } else if (mode == 2) {
            Chooser().SpeedButton5->click();
            window = window_->TilePanel();
        }
        QVERIFY(window->isVisible());
        // The chooser is not a ModePanel, so the cast gives null for it and the key goes to the
        // window directly.
        auto* panel = qobject_cast<qx::ui::ModePanel*>(window);
        // For a panel the key goes to the paper size box, a child control, to show that Escape
        // travels up to the window.
        QWidget* target = panel != nullptr ? static_cast<QWidget*>(panel->Size->cbpsi) : window;
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        // Escape must close without asking any question.
        QVERIFY(interaction_->Questions.isEmpty());
    }

    // The Tile Count Calculator and the summary count the same cells: 96
    // pixel tiles over the 1024 x 1024 mosaic that stands before a main image.
    void tileCountMatchesTheSummary()
    {
        // Opens the tile panel with no main image loaded.
        Chooser().SpeedButton5->click();
        qx::ui::Tftilemode& tile = *window_->TilePanel();
        // With 96-pixel cells over 1024 x 1024 pixels, each side takes 10 whole cells (1024 / 96 =
        // 10.67), giving 10 x 10 = 100.
        QCOMPARE(tile.Size->lbcellcount->text(),
                 QStringLiteral("100 cell images will be used to create final mosaic."));
        QCOMPARE(tile.Tiles->lbtwp->text(), QStringLiteral("96"));
        // Showing the Output page writes the summary that is checked next.
        tile.Pages->setCurrentWidget(tile.Output);
        QVERIFY(tile.Output->Memo1->toPlainText().contains(QStringLiteral("  Cell Count: 100\n")));
        // The summary's cells are the pixels the Tile Size page shows.
        QVERIFY(tile.Output->Memo1->toPlainText().contains(
            QStringLiteral("  Cell Size: 96 x 96 pixels\n  Tile Size: 1 x 1 inch\n")));
        // Building the summary must not change the cell count label.
        QCOMPARE(tile.Size->lbcellcount->text(),
                 QStringLiteral("100 cell images will be used to create final mosaic."));
    }

    void aMainImageOfNoKnownTypeIsRefused()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        // A ".jpg" name whose content is plain text, so the extension alone must not make it
        // acceptable.
        const fs::path text = Folder() / "notes.jpg";
        std::ofstream(text) << "not a picture";
        interaction_->FileToOpen = Text(text);
        panel.MainImage->btloadmain->click();
        QCOMPARE(interaction_->Messages.size(), 1);
        // The refusal is one error message beginning with "The main image ".
        QVERIFY(interaction_->Messages.first().startsWith(QStringLiteral("Error|The main image ")));
        QCOMPARE(panel.MainImage->lbmainfilename->text(), QStringLiteral("unknown"));
        // The file name label stays "unknown" and the project still has no main image.
        QVERIFY(!panel.PanelProject().MainImageLoaded);
    }

    void tileEditsFollowTheTypingRules_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // Index for the tile unit box: 0 for inches, 1 for millimetres.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("shownWidth");
        QTest::addColumn<QString>("cellWidth");
        QTest::addColumn<QString>("aspect");
        // A trailing point is kept while typing, and the width still counts as 1 inch, i.e. 96
        // pixels.
        QTest::newRow("still typing") << QStringLiteral("0.") << QStringLiteral("1") << 0 << QStringLiteral("0.")
                                      << QStringLiteral("96") << QStringLiteral("Cell Aspect Ratio = 1.0000");
        // 0.3 is raised to 0.4; at 96 PPI that is 38.4, shown as 38 pixels, and 38 / 96 = 0.3958.
        QTest::newRow("below the smallest tile") << QStringLiteral("0.3") << QStringLiteral("1") << 0
                                                 << QStringLiteral("0.4") << QStringLiteral("38")
                                                 << QStringLiteral("Cell Aspect Ratio = 0.3958");
        // 1 mm is raised to 10 mm, shown as 37 pixels (10 / 25.4 x 96 = 37.8); the aspect stays
        // 1.0000.
        QTest::newRow("mm raises to 10") << QStringLiteral("1") << QStringLiteral("1") << 1 << QStringLiteral("10")
                                         << QStringLiteral("37") << QStringLiteral("Cell Aspect Ratio = 1.0000");
        // 2 inches give 2 x 96 = 192 pixels against a 96-pixel height, an aspect of 2.0000.
        QTest::newRow("two by one") << QStringLiteral("2") << QStringLiteral("1") << 0 << QStringLiteral("2")
                                    << QStringLiteral("192") << QStringLiteral("Cell Aspect Ratio = 2.0000");
        // Letters leave the width at 1, and no message is expected.
        QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("1") << 0 << QStringLiteral("1")
                                      << QStringLiteral("96") << QStringLiteral("Cell Aspect Ratio = 1.0000");
    }

    void tileEditsFollowTheTypingRules()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, unit);
        QFETCH(QString, shownWidth);
        QFETCH(QString, cellWidth);
        QFETCH(QString, aspect);
        qx::ui::Tftilemode& panel = *window_->TilePanel();
        Chooser().SpeedButton5->click();
        // Loading the main image runs the recomputation, and the next check confirms 96-pixel
        // cells before the edits start.
        LoadMainImage(panel, 400, 300); // the recomputation sets 96 PPI
        QCOMPARE(panel.Tiles->lbtwp->text(), QStringLiteral("96"));
        panel.Tiles->cbtileinch->setCurrentIndex(unit);
        // The height is set first, so only the width edit is typed into.
        panel.Tiles->etileht->setText(height);
        panel.Tiles->etilewd->clear();
        // keyClicks sends real key events, so the width edit's input filtering and per-keystroke
        // handlers run as for a user.
        QTest::keyClicks(panel.Tiles->etilewd, width);
        QCOMPARE(panel.Tiles->etilewd->text(), shownWidth);
        QCOMPARE(panel.Tiles->lbtwp->text(), cellWidth);
        QCOMPARE(panel.Tiles->lbcaspect->text(), aspect);
        // None of the rows may raise a message while typing.
        QVERIFY(interaction_->Messages.isEmpty());
    }

    void advancedPagesAreCountedAndLabelled()
    {
        qx::ui::Tfinter& panel = *window_->AdvancedPanel();
        Chooser().SpeedButton2->click();
        // Index 2 of the main-use box is chosen before the load, so the load's recomputation uses
        // it.
        panel.Size->cbmainuse->setCurrentIndex(2);
        LoadMainImage(panel, 800, 600);
        // RadioButton3 enables the page edits; with 1000 x 1000 pages the 2244 x 1584 mosaic needs
        // ceil(2244 / 1000) = 3 by ceil(1584 / 1000) = 2 pages.
        QTest::mouseClick(panel.Render->RadioButton3, Qt::LeftButton);
        panel.Render->epgwdpx->setText(QStringLiteral("1000"));
        panel.Render->epghtpx->setText(QStringLiteral("1000"));
        // Both sizes fit four bytes per pixel: 2244 x 1584 x 4 bytes is about 13.56 MiB, shown as
        // 13MB, and 1000 x 1000 x 4 bytes is about 3.81 MiB a page.
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("2244 x 1584 Pixels   = 13MB"));
        QCOMPARE(panel.Render->lbpagecount->text(), QStringLiteral("Page Count = 3 x 2 = 6"));
        QCOMPARE(panel.Render->lbpagesize->text(), QStringLiteral("Each Page: 3.81MB"));
        QCOMPARE(panel.PanelProject().PageWidth, 1000);
        // The oversized warning stays hidden for this mosaic.
        QVERIFY(panel.Size->lboversized->isHidden());
        // An empty page edit holds the recomputation back.
        panel.Render->epgwdpx->clear();
        // With the page width empty, this change must leave the size label as it was.
        QTest::mouseClick(panel.Size->RadioButton2, Qt::LeftButton);
        QCOMPARE(panel.Size->lbmosaicsize->text(), QStringLiteral("2244 x 1584 Pixels   = 13MB"));
    }

    // The curve buttons open the editor on the store of their curve; its
    // Apply writes the panel project, which the next update keeps.
    void advancedCurveButtonsOpenTheEditor()
    {
        qx::ui::Tfinter& panel = *window_->AdvancedPanel();
        qx::ui::Tfpedit& editor = *window_->CurveEditor();
        Chooser().SpeedButton2->click();
        // Five points with y = 7 are put into the session's alpha store before the editor opens,
        // so Apply has known values to copy.
        session_->Curves.AlphaPoints = {{{0, 7}, {60, 7}, {120, 7}, {180, 7}, {240, 7}}};
        // Button3 opens the alpha curve and Button1 the colour enhance curve, as the editor titles
        // checked below show.
        panel.Render->Button3->click();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.Label1->text(), QStringLiteral("Alpha Mainimg Points Setup"));
        editor.btapply->click();
        QVERIFY(!editor.isVisible());
        // Apply closes the editor and copies the session's alpha points into the panel project.
        QCOMPARE(panel.PanelProject().AlphaCurve, session_->Curves.AlphaPoints);
        panel.Render->Button1->click();
        QCOMPARE(editor.Label1->text(), QStringLiteral("Color Enhance Points Setup"));
        // A full update must not overwrite the applied alpha curve; its first point keeps y = 7.
        panel.btupdateallClick();
        QCOMPARE(panel.PanelProject().AlphaCurve[0].y, 7);
    }

    void createWithoutPhotosIsRefused()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        Chooser().SpeedButton1->click();
        LoadMainImage(panel, 400, 300);
        // A dedicated projects folder lets the test check that nothing was created in it.
        panel.Output->SetProjectDirectory(Folder() / "projects");
        fs::create_directories(Folder() / "projects");
        // Creating with a main image but no cell photos must stop at a caution.
        panel.Output->sboutput->click();
        QCOMPARE(interaction_->Messages,
                 QStringList{QStringLiteral("Caution!|You have not load any images for cells")});
        QVERIFY(fs::is_empty(Folder() / "projects"));
        QVERIFY(panel.isVisible());
        // The panel stays open and no render is requested.
        QVERIFY(!session_->RenderRequest);
    }

    void summaryIsWrittenAfreshEachTime()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        Chooser().SpeedButton1->click();
        // Switching to Output and away before the load writes the summary once early; the later
        // visit must replace it, not append.
        panel.Pages->setCurrentWidget(panel.Output);
        panel.Pages->setCurrentIndex(0);
        LoadMainImage(panel, 400, 300);
        panel.Pages->setCurrentWidget(panel.Output);
        const QStringList lines = panel.Output->Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral(" New Mosaic Project"));
        QCOMPARE(lines.value(2), QStringLiteral("  Main Image Source File: main.bmp"));
        // The title line appears once, showing the memo was rewritten rather than added to.
        QCOMPARE(lines.count(QStringLiteral(" New Mosaic Project")), 1);
        // The mode and options lines are counted from the end, so the checks hold however many
        // lines lie above them.
        QCOMPARE(lines.value(lines.size() - 4), QStringLiteral(" You are running Beginner Mode."));
        QCOMPARE(lines.value(lines.size() - 3), QStringLiteral(" All options using default value"));

        // An option ticked is no default any more; its box says what it does.
        QVERIFY(!panel.Options->cbspread->toolTip().isEmpty());
        panel.Pages->setCurrentWidget(panel.Options);
        // Ticking spread makes the options part list it by its description instead of the
        // all-defaults line.
        panel.Options->cbspread->click();
        panel.Pages->setCurrentWidget(panel.Output);
        const QStringList changed = panel.Output->Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(changed.mid(changed.size() - 5, 3),
                 (QStringList{" You are running Beginner Mode.", " Options changed from their defaults:",
                              "   Keep repeated photos apart"}));
    }

    void edgeChoiceReachesTheSummaryAndTheProject_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QString>("sizeLabel");
        QTest::addColumn<QString>("stripLine");
        QTest::addColumn<QString>("optionLine"); // the second line of the render mode
        // Index 0 keeps the full size and reports the uncovered strip at the right and bottom.
        QTest::newRow("keep") << 0 << QStringLiteral("2244 x 1496 Pixels")
                              << QStringLiteral("  Uncovered Strip: 36 x 20 pixels, at the right and bottom")
                              << QStringLiteral(" All options using default value");
        QTest::newRow("centre") << 1 << QStringLiteral("2244 x 1496 Pixels")
                                << QStringLiteral("  Uncovered Strip: 36 x 20 pixels, shared by opposite edges")
                                << QStringLiteral("   Cells at the Page Edges: Centre the cells on the page");
        QTest::newRow("trim") << 2 << QStringLiteral("2208 x 1476 Pixels") << QString()
                              << QStringLiteral("   Cells at the Page Edges: Trim to whole cells");
    }

    // A 3:2 main image on A2 at 96 PPI leaves 36 x 20 pixels that cells of
    // 48 x 36 do not cover.
    void edgeChoiceReachesTheSummaryAndTheProject()
    {
        QFETCH(int, edges);
        QFETCH(QString, sizeLabel);
        QFETCH(QString, stripLine);
        QFETCH(QString, optionLine);
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        Chooser().SpeedButton1->click();
        // 1500 x 1000 gives the 2244 x 1496 mosaic: 2244 / 48 = 46.75 leaves 36 pixels, 1496 / 36
        // = 41.6 leaves 20.
        LoadMainImage(panel, 1500, 1000);
        panel.Size->cbedges->setCurrentIndex(edges);
        // The activated signal is emitted by hand, since setCurrentIndex alone does not emit it.
        emit panel.Size->cbedges->activated(edges);
        panel.Pages->setCurrentWidget(panel.Output);

        // The combo index and the project's EdgeFit value share numbering: 0 keep, 1 centre, 2
        // trim.
        QCOMPARE(static_cast<int>(panel.PanelProject().EdgeFit), edges);
        QCOMPARE(panel.Size->lbmosaicsize->text(), sizeLabel);
        const QStringList lines = panel.Output->Memo1->toPlainText().split(QLatin1Char('\n'));
        // 46 x 41 = 1886 whole cells for every edge choice; trim gives 46 x 48 = 2208 by 41 x 36 =
        // 1476 pixels.
        QCOMPARE(lines.value(7), QStringLiteral("  Cell Count: 1886"));
        QCOMPARE(lines.value(8), stripLine.isEmpty() ? QString(32, QLatin1Char('=')) : stripLine);
        QCOMPARE(lines.value(lines.size() - 3), optionLine);
        QVERIFY(!panel.Size->cbedges->toolTip().isEmpty());
    }

    void everyPanelOffersTheEdgeChoice()
    {
        Chooser().SpeedButton5->click();
        qx::ui::Tftilemode& tile = *window_->TilePanel();
        tile.Pages->setCurrentWidget(tile.Size);
        // isVisibleTo checks that the box would show on the Size page, not just that it exists.
        QVERIFY(tile.Size->cbedges->isVisibleTo(&tile));
        QCOMPARE(tile.Size->cbedges->accessibleName(), QStringLiteral("Cells at the Page Edges"));
        tile.Size->cbedges->setCurrentIndex(2);
        tile.Pages->setCurrentWidget(tile.Output);
        // Moving to the Output page is enough for the trim choice to reach the tile panel's
        // project.
        QCOMPARE(tile.PanelProject().EdgeFit, qx::TEdgeFit::Trim);
        // The advanced panel has the box too.
        QVERIFY(window_->AdvancedPanel()->Size->cbedges != nullptr);
    }

    void createMatchesTheCommandLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("cliOptions");
        // Options given to the command line for the same choices the panel makes below: Letter
        // paper and 72 PPI stand for index 0 of each box.
        QTest::newRow("beginner") << 0
                                  << QStringList{QStringLiteral("--paper"), QStringLiteral("Letter"),
                                                 QStringLiteral("--ppi"), QStringLiteral("72"),
                                                 QStringLiteral("--spread"), QStringLiteral("--use-every")};
        QTest::newRow("advanced") << 1
                                  << QStringList{QStringLiteral("--mode"), QStringLiteral("advanced"),
                                                 QStringLiteral("--paper"), QStringLiteral("Letter"),
                                                 QStringLiteral("--ppi"), QStringLiteral("72"),
                                                 QStringLiteral("--hflip"), QStringLiteral("--max-repeat"),
                                                 QStringLiteral("7"), QStringLiteral("--placement"),
                                                 QStringLiteral("best")};
        // Tile mode takes an 8 x 6 wall and 0.5 x 0.5 tiles, the values typed into the tile
        // panel's edits.
        QTest::newRow("tile") << 2
                              << QStringList{QStringLiteral("--mode"), QStringLiteral("tile"), QStringLiteral("--wall"),
                                             QStringLiteral("8x6"), QStringLiteral("--tile"), QStringLiteral("0.5x0.5")};
    }

    // The panel writes the same project the command line does for the same
    // choices, and the render it requests runs to the end.
    void createMatchesTheCommandLine()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, cliOptions);
        // Six photos are enough for a create that must succeed.
        const QStringList photos = WritePhotos(6);
        qx::ui::ModePanel* panel = nullptr;
        if (mode == 0) {
            Chooser().SpeedButton1->click();
            auto* beginner = window_->BeginnerPanel();
            beginner->Size->cbpsi->setCurrentIndex(0);
            beginner->Size->cbppi->setCurrentIndex(0);
            // Only the beginner row ticks this box.
            beginner->Output->cbsafe->setChecked(true);
            beginner->Options->cbspread->setChecked(true);
            beginner->Options->cbuseevery->setChecked(true);
            panel = beginner;
        } else if (mode == 1) {
            Chooser().SpeedButton2->click();
            auto* advanced = window_->AdvancedPanel();
            advanced->Size->cbpsi->setCurrentIndex(0);
            advanced->Size->cbppi->setCurrentIndex(0);
            advanced->Render->cbhf->setChecked(true);
            advanced->Render->Match->ecellrepeattimeMax->setValue(7);
            // Index 1 of the placement box is expected to match "--placement best".
            advanced->Render->Match->cbplacement->setCurrentIndex(1);
            panel = advanced;
        } else {
            Chooser().SpeedButton5->click();
            auto* tile = window_->TilePanel();
            // Tile mode sets wall and tile sizes through edits instead of paper and PPI boxes.
            tile->Size->epwi->setText(QStringLiteral("8"));
            tile->Size->ephi->setText(QStringLiteral("6"));
            tile->Tiles->etilewd->setText(QStringLiteral("0.5"));
            tile->Tiles->etileht->setText(QStringLiteral("0.5"));
            panel = tile;
        }
        LoadMainImage(*panel, 400, 300);
        interaction_->FilesToOpen = photos;
        panel->Photos->AddFilesButton->click();
        // The scripted interaction returns all six files from one add, and all must count as
        // selected.
        QCOMPARE(panel->Photos->SelectedPhotoCount(), 6);
        // Separate GUI and CLI folders per mode, so OnlyFolderIn sees only the project made by
        // that side.
        const fs::path guiProjects = Folder() / ("gui-" + std::to_string(mode));
        const fs::path cliProjects = Folder() / ("cli-" + std::to_string(mode));
        fs::create_directories(guiProjects);
        panel->Output->SetProjectDirectory(guiProjects);

        // Made before the click, so a render that ends early is still caught.
        QSignalSpy ended(window_->RenderMonitor(), &qx::ui::Tfrendermonitor::JobEnded);
        panel->Output->sboutput->click();
        // A successful create raises no message and hides the panel.
        QCOMPARE(interaction_->Messages, QStringList());
        QVERIFY(!panel->isVisible());
        // The beginner create is expected to set IndexThreads to 1; the other modes leave it 0.
        QCOMPARE(session_->PhotoIndex.IndexThreads, mode == 0 ? 1 : 0);
        const fs::path guiFolder = OnlyFolderIn(guiProjects);
        QVERIFY(!guiFolder.empty());
        qx::TqxProject07 gui;
        qx::ReadProjectBinaryFile(guiFolder / "project.QX8", gui);

        // "--no-render" keeps the tool from rendering, so the only render is the one the panel
        // requested.
        QStringList arguments{QStringLiteral("--app-folder"), QStringLiteral(QX_DATA_DIR), QStringLiteral("create"),
                              QStringLiteral("--main"), Text(Folder() / "main.bmp"), QStringLiteral("--projects-dir"),
                              Text(cliProjects), QStringLiteral("--no-render")};
        for (const QString& photo : photos)
            arguments << QStringLiteral("--photos") << photo;
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI_PATH), arguments + cliOptions);
        // A 60-second limit; a timeout fails the test rather than hanging.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        qx::TqxProject07 made;
        qx::ReadProjectBinaryFile(OnlyFolderIn(cliProjects) / "project.QX8", made);
        // The path and name fields differ by where each project was made, so they are copied from
        // the GUI project before comparing.
        made.Projectpath = gui.Projectpath;
        made.Projectname = gui.Projectname;
        made.MainimageFilename = gui.MainimageFilename;
        made.OrgMainimageFilename = gui.OrgMainimageFilename;
        // With those fields equal, the two encodings must match byte for byte.
        QVERIFY(qx::EncodeProjectBinary(made) == qx::EncodeProjectBinary(gui));
        const auto placement = [](const fs::path& folder) {
            // Placement is read from project.ini, with an empty string when the key is absent.
            return qx::IniFile::Load(folder / "project.ini").ReadString("renderpara", "placement", "");
        };
        QCOMPARE(placement(guiFolder), placement(OnlyFolderIn(cliProjects)));
        // Beginner and advanced projects both record "best"; the tile project records no
        // placement.
        QCOMPARE(placement(guiFolder), std::string(mode == 2 ? "" : "best"));

        // Waits up to two minutes for the render monitor to report the job's end, then checks that
        // the output picture exists.
        QVERIFY(ended.wait(120000));
        QVERIFY(fs::exists(guiFolder / "output.bmp"));
    }
};

// Generates main() for this fixture; the moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(ModePanelsTest)
#include "ModePanelsTest.moc"
