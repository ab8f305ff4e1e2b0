/*
 * Drives CellPhotosPage, where photo or tile libraries are checked and own photos are added,
 * through Qt Test. A ScriptedInteraction answers the page's file, folder and question dialogs and
 * records what the page asks and reports. Each slot builds libraries and picture files in a
 * temporary folder, opens the page for one panel kind, and checks the labels, lists, previews and
 * signals that clicks, keys and scripted answers produce. init gives every test function and data
 * row a fresh folder and interaction before OpenPage builds a new Session and page over them.
 */
#include "ScriptedInteraction.h"

#include "imaging/BmpCodec.h"
#include "library/LibraryConfig.h"
#include "library/PhotoListGrid.h"
#include "panels/ui/CellPhotosPage.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using qx::TPanelKind;
using qx::test::ScriptedInteraction;

// Registers TPanelKind as a metatype so it can be used as a QTest data column and read back with
// QFETCH.
Q_DECLARE_METATYPE(qx::TPanelKind)

namespace {

// Turns a filesystem path into the QString form that the scripted dialogs hand back to the page.
QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// Creates any missing parent folders, then writes `bytes` unchanged in binary mode, for files
// whose content is set byte by byte instead of encoded.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Writes a solid (200, 60, 20) BMP of the given size and returns its path, so a call can create
// and name the file at once. The preview checks compare against this colour and size.
fs::path Photo(const fs::path& file, int width = 8, int height = 6)
{
    fs::create_directories(file.parent_path());
    qx::TBitmap32 bitmap(width, height);
    bitmap.Clear(qx::Color32(200, 60, 20));
    qx::SaveBmp32(file, bitmap);
    return file;
}

// Reads the label's WindowText colour, which the count checks expect to be green or red.
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// Centre of a row's visible rectangle in viewport coordinates, used as the click target. It only
// makes sense once the page is shown and laid out.
QPoint Centre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

} // namespace

class CellPhotosPageTest : public QObject {
    Q_OBJECT

private:
    // One temporary root for the whole run; init makes a subfolder under it for each test function
    // and data row.
    QTemporaryDir dir_;
    // Application folder for the current test; the Session is opened on it and Libraries() lies
    // beneath it.
    fs::path app_;
    // Sibling of app_ that holds loose picture files for the add-folder and preview tests.
    fs::path photos_;
    // The page keeps references to this session and to interaction_, so page_ must be destroyed
    // before either is replaced; cleanup does that.
    std::unique_ptr<qx::Session> session_;
    // Tests set its fields before clicking, then read its recorded Questions, Messages and
    // Filters.
    ScriptedInteraction interaction_;
    std::unique_ptr<qx::ui::CellPhotosPage> page_;

    fs::path Libraries() const { return app_ / qx::PhotoLibsFolderName; }

    // A library stating `photoCount` photos and listing `names`.
    fs::path Library(const std::string& name, int kind, int photoCount, int pathType,
                     const std::vector<std::string>& names)
    {
        // The config stores PhotoCount as given, even when it differs from the list's length; the
        // count test relies on this. The list grid has three columns. Row 0 holds
        // PhotoListHeadings, rows 1 to n hold the names with a fixed size and type, and one last
        // row is left empty. Two names give a 3 by 4 grid.
        const fs::path folder = Libraries() / name;
        fs::create_directories(folder);
        qx::Tlibcfg config;
        config.colname = name;
        config.coltype = kind;
        config.PhotoCount = photoCount;
        config.PathType = pathType;
        config.Path = folder.string();
        qx::WriteLibraryConfig(folder / qx::LibraryConfigFileName, config);
        qx::PhotoListGrid grid(3, static_cast<int>(names.size()) + 2);
        for (int c = 0; c < 3; ++c)
            grid.SetCell(c, 0, std::string(qx::PhotoListHeadings[static_cast<std::size_t>(c)]));
        for (std::size_t r = 0; r < names.size(); ++r) {
            grid.SetCell(0, static_cast<int>(r) + 1, names[r]);
            grid.SetCell(1, static_cast<int>(r) + 1, "1 KB");
            grid.SetCell(2, static_cast<int>(r) + 1, "BMP");
        }
        grid.Save(folder / qx::PhotoListFileName);
        return folder;
    }

    void OpenPage(TPanelKind panel)
    {
        // Builds a new session for every call, so any earlier page, which referred to the old
        // session, must already be gone.
        session_ = std::make_unique<qx::Session>(app_, 1);
        // Only the test's own libraries, whatever the user running it keeps.
        session_->PhotoLibs.UserPhotoLibsFolder.clear();
        page_ = std::make_unique<qx::ui::CellPhotosPage>(*session_, interaction_, panel);
        // A fixed size, show, and the exposure wait give visualItemRect real positions for the
        // mouse clicks that follow.
        page_->resize(430, 470);
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    }

    // Texts of liblist in display order, compared as a whole against the expected library names.
    QStringList LibraryNames() const
    {
        QStringList names;
        for (int i = 0; i < page_->liblist->count(); ++i)
            names.append(page_->liblist->item(i)->text());
        return names;
    }

    // Scripts the file dialog's picks, then clicks AddFilesButton so the page appends them as own
    // photos.
    void AddOwnPhotos(const QStringList& files)
    {
        interaction_.FilesToOpen = files;
        page_->AddFilesButton->click();
    }

private slots:
    void init()
    {
        // currentDataTag is null for test functions without a _data function.
        const char* row = QTest::currentDataTag();
        // For the "tile" row of the count test this gives
        // <temp>/countsTheCheckedLibrariesAndTheOwnPhotos/tile; a function without data rows uses
        // "app".
        app_ = fs::path(dir_.path().toStdString()) / QTest::currentTestFunction() / (row != nullptr ? row : "app");
        photos_ = app_.parent_path() / "photos";
        // Removing the whole function folder, photos_ included, keeps files from an earlier row
        // out of this one; Libraries() is then recreated empty.
        fs::remove_all(app_.parent_path());
        fs::create_directories(Libraries());
        // A fresh interaction stops scripted answers and recorded messages from carrying over
        // between tests.
        interaction_ = ScriptedInteraction();
    }

    // Destroys the page while the session and interaction it refers to still exist.
    void cleanup() { page_.reset(); }

    void countsTheCheckedLibrariesAndTheOwnPhotos_data()
    {
        QTest::addColumn<TPanelKind>("panel");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("starting"); // library, highlighted, selected, own
        QTest::addColumn<QString>("loadCaption");
        QTest::addColumn<QStringList>("checked");
        // Tile libraries are offered where tiles are asked for, and only there.
        const QStringList photos{"holiday", "portraits"};
        const QStringList tiles{"stones", "walls"};
        // The beginner and advanced rows differ only in the capital L of the load caption. The
        // tile row names tiles in every label, and its own-photo label reads Tile Sample Count.
        QTest::newRow("beginner") << TPanelKind::Beginner << photos
                                  << QStringList{"Photo Count = 0", "Photos in highlited library = 0",
                                                 "Selected Photo Count = 0", "Photo Count = 0"}
                                  << "Load Filelist" << photos;
        QTest::newRow("advanced") << TPanelKind::Advanced << photos
                                  << QStringList{"Photo Count = 0", "Photos in highlited library = 0",
                                                 "Selected Photo Count = 0", "Photo Count = 0"}
                                  << "Load FileList" << photos;
        QTest::newRow("tile") << TPanelKind::Tile << tiles
                              << QStringList{"Tile Count = 0", "Tiles in highlited library = 0",
                                             "Selected Tile Count = 0", "Tile Sample Count = 0"}
                              << "Load Filelist" << tiles;
    }

    // Each photo counts once: the libraries by what their lists hold, and
    // an own photo a checked library lists already not again.
    void countsTheCheckedLibrariesAndTheOwnPhotos()
    {
        QFETCH(TPanelKind, panel);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, starting);
        QFETCH(QString, loadCaption);
        QFETCH(QStringList, checked);
        // Builds "/p/<stem><i>.jpg" for i from `first` upward; names("holiday", 2) gives
        // /p/holiday0.jpg and /p/holiday1.jpg.
        const auto names = [](const std::string& stem, int count, int first = 0) {
            std::vector<std::string> list;
            for (int i = first; i < first + count; ++i)
                list.push_back("/p/" + stem + std::to_string(i) + ".jpg");
            return list;
        };
        // 70 names from the second checked library, then the first checked library's first name
        // and "/p/./1.jpg": 72 entries. One repeats a name of the other checked library, and one
        // reaches /p/1.jpg through a "." step.
        std::vector<std::string> second = names(checked.value(1).toStdString(), 70);
        second.insert(second.end(), {names(checked.value(0).toStdString(), 10).front(), "/p/./1.jpg"});
        // In the tile row, walls lists `second` and stones its own 120 names; in the photo rows,
        // portraits lists `second` and holiday 120. Either way the checked pair covers 120 + 70 +
        // 1 = 191 distinct photos.
        Library("walls", qx::TileLibraryKind, 80, 0, panel == TPanelKind::Tile ? second : names("walls", 80));
        // Holiday states 1000 photos but lists 120. The expected 191 shows that the list is
        // counted, not the stated number.
        Library("holiday", qx::PhotoLibraryKind, 1000, 0,
                names("holiday", 120));
        Library("stones", qx::TileLibraryKind, 120, 0, names("stones", 120));
        // Kind 7 is given as a raw number; the expectations place this library among the photo
        // libraries and leave it out of the tile panel.
        Library("portraits", 7, 3, 0, panel == TPanelKind::Tile ? names("portraits", 80) : second);
        OpenPage(panel);
        // Before anything is checked, every count label reads zero.
        QCOMPARE(LibraryNames(), listed);
        QCOMPARE((QStringList{page_->lblibitemcountTotal->text(), page_->lblibitemcount1->text(),
                              page_->lballphoto->text(), page_->lbmyphotoct->text()}),
                 starting);
        QCOMPARE(page_->SpeedButton5->text(), loadCaption);

        QSignalSpy counts(page_.get(), &qx::ui::CellPhotosPage::SelectedCountChanged);
        // Items are checked through setCheckState, not clicks, yet the counts and the signal still
        // follow.
        for (const QString& name : checked)
            page_->liblist->findItems(name, Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        // 120 + 70 photos and "/p/1.jpg"; "/p/1.jpg" is listed again among
        // the own photos, beside four new ones and one named twice.
        AddOwnPhotos({"/p/1.jpg", "/p/2.jpg", "/p/3.bmp", "/p/4.gif", "/p/5.jpg", "/p/5.jpg"});
        // The add dialog must be offered PanelPictureFilter.
        QCOMPARE(interaction_.Filters.last(), qx::ui::PanelPictureFilter());
        QCOMPARE(page_->lblibitemcountTotal->text(), QStringLiteral("Photo Count = 191"));
        // 195 = 191 from the libraries plus /p/2.jpg, /p/3.bmp, /p/4.gif and /p/5.jpg once;
        // /p/1.jpg is already present as /p/./1.jpg.
        QCOMPARE(page_->lballphoto->text(), QStringLiteral("Selected Photo Count = 195"));
        QCOMPARE(TextColour(page_->lballphoto), QColor(0, 128, 0));
        // The own list keeps all six entries, the repeat included; only the selected count drops
        // duplicates.
        QCOMPARE(page_->lbmyphotoct->text(), QStringLiteral("Photo Count = 6"));
        QCOMPARE(page_->SelectedPhotoCount(), 195);
        QCOMPARE(counts.last().at(0).toInt(), 195);
        std::vector<std::string> checkedNames;
        std::vector<fs::path> checkedFolders;
        for (const QString& name : checked) {
            checkedNames.push_back(name.toStdString());
            checkedFolders.push_back(Libraries() / name.toStdString());
        }
        // Expected in the order of `checked`, which is also the display order here.
        QCOMPARE(page_->CheckedLibraryNames(), checkedNames);
        QCOMPARE(page_->CheckedLibraries(), checkedFolders);

        for (int i = 0; i < page_->liblist->count(); ++i)
            page_->liblist->item(i)->setCheckState(Qt::Unchecked);
        // SpeedButton3 empties the own photos; with no library checked, the selected count falls
        // to 0 and its label turns red.
        page_->SpeedButton3->click();
        QCOMPARE(page_->lballphoto->text(), QStringLiteral("Selected Photo Count = 0"));
        QCOMPARE(TextColour(page_->lballphoto), QColor(255, 0, 0));
        QCOMPARE(page_->lbmyphotoct->text(), QStringLiteral("Photo Count = 0"));
        QCOMPARE(page_->SelectedPhotoCount(), 0);
        QCOMPARE(counts.last().at(0).toInt(), 0);
    }

    void highlightingShowsTheLibraryAndPreviewsARow_data()
    {
        QTest::addColumn<TPanelKind>("panel");
        QTest::addColumn<int>("pathType");
        QTest::addColumn<int>("kind");
        QTest::newRow("beginner, names in the library") << TPanelKind::Beginner << 1 << qx::PhotoLibraryKind;
        QTest::newRow("tile, full paths") << TPanelKind::Tile << 0 << qx::TileLibraryKind;
    }

    void highlightingShowsTheLibraryAndPreviewsARow()
    {
        QFETCH(TPanelKind, panel);
        QFETCH(int, pathType);
        QFETCH(int, kind);
        const fs::path folder = Libraries() / "tiles";
        // The photo exists only where the list's name leads.
        Photo(folder / "wide.bmp", 40, 20);
        // Path type 1 lists the bare file name, which leads to the photo only through the library
        // folder; path type 0 lists the full path.
        const std::string listed = pathType == 1 ? "wide.bmp" : (folder / "wide.bmp").string();
        Library("tiles", kind, 2, pathType, {listed, "other.bmp"});
        OpenPage(panel);

        // Clicking the only library highlights it and fills Photolist from its list.
        QTest::mouseClick(page_->liblist->viewport(), Qt::LeftButton, {}, Centre(page_->liblist, 0));
        const QAbstractItemModel* rows = page_->Photolist->model();
        // Two rows: neither the heading row nor the trailing empty grid row becomes a model row.
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File Name"));
        QCOMPARE(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Type"));
        QCOMPARE(rows->index(0, 0).data().toString(), QString::fromStdString(listed));
        QCOMPARE(page_->lblibitemcount1->text(), QStringLiteral("Photos in highlited library = 2"));
        // Highlighting alone checks nothing, so the selected count stays 0.
        QCOMPARE(page_->lballphoto->text(), QStringLiteral("Selected Photo Count = 0"));

        const QPoint row0 = page_->Photolist->visualRect(rows->index(0, 0)).center();
        QTest::mouseClick(page_->Photolist->viewport(), Qt::LeftButton, {}, row0);
        QCOMPARE(page_->limgname->text(), QStringLiteral("wide.bmp"));
        QCOMPARE(page_->limgsize->text(), QStringLiteral("40x20 pixels"));
        // 40 / 20 = 2, printed with four decimals.
        QCOMPARE(page_->limgaspect->text(), QStringLiteral("2.0000"));
        QVERIFY(!page_->cellpicov->pixmap().isNull());
        // The detail pictures stay hidden until cbmorecolor is ticked.
        QVERIFY(page_->cinfo64->isHidden());

        page_->cbmorecolor->click();
        // The row is clicked again after ticking so that the preview is redrawn with the detail
        // pictures.
        QTest::mouseClick(page_->Photolist->viewport(), Qt::LeftButton, {}, row0);
        for (QLabel* picture : {page_->cellpiclevel, page_->cinfo1, page_->cinfo4, page_->cinfo16, page_->cinfo64}) {
            QVERIFY2(picture->isVisible(), qPrintable(picture->objectName()));
            QVERIFY2(!picture->pixmap().isNull(), qPrintable(picture->objectName()));
        }
        // cinfo1 shows Photo()'s fill colour unchanged at (5, 5).
        QCOMPARE(page_->cinfo1->pixmap().toImage().pixel(5, 5), qRgb(200, 60, 20));

        // The arrow keys move the preview along the list as clicks do.
        QTest::keyClick(page_->Photolist, Qt::Key_Down);
        // other.bmp is never written, yet the name follows the key, and the final check expects no
        // message for it.
        QCOMPARE(page_->limgname->text(), QStringLiteral("other.bmp"));
        QTest::keyClick(page_->Photolist, Qt::Key_Up);
        QCOMPARE(page_->limgname->text(), QStringLiteral("wide.bmp"));
        QCOMPARE(page_->limgsize->text(), QStringLiteral("40x20 pixels"));
        QVERIFY(interaction_.Messages.isEmpty());
    }

    void aClickBesideTheLibrariesChangesNothing()
    {
        Library("first", qx::PhotoLibraryKind, 10, 0, {"/p/a.jpg"});
        OpenPage(TPanelKind::Beginner);
        // With a single library, a point 10 px in and 4 px above the viewport's bottom lies below
        // the only item; the next line confirms it.
        const QPoint empty(10, page_->liblist->viewport()->height() - 4);
        QVERIFY(page_->liblist->itemAt(empty) == nullptr);

        QTest::mouseClick(page_->liblist->viewport(), Qt::LeftButton, {}, empty);
        // Nothing was highlighted before, so nothing is shown.
        QCOMPARE(page_->lblibitemcount1->text(), QStringLiteral("Photos in highlited library = 0"));
        QCOMPARE(page_->Photolist->model()->rowCount(), 0);

        QTest::mouseClick(page_->liblist->viewport(), Qt::LeftButton, {}, Centre(page_->liblist, 0));
        // A click on empty space after highlighting keeps the highlighted library and its one row.
        QTest::mouseClick(page_->liblist->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(page_->lblibitemcount1->text(), QStringLiteral("Photos in highlited library = 1"));
        QCOMPARE(page_->Photolist->model()->rowCount(), 1);
        QVERIFY(interaction_.Messages.isEmpty());
    }

    void addFolderAsksAboutSubFolders_data()
    {
        QTest::addColumn<bool>("subFolders");
        QTest::addColumn<QStringList>("expected"); // relative to the folder
        // h.txt and b/d.gif are expected in neither row, and b/e/f.jpg only when sub folders are
        // wanted; the expected lists are ordered by path.
        QTest::newRow("no") << false << QStringList{"a.jpg", "c.BMP", "g.jpeg"};
        QTest::newRow("yes") << true << QStringList{"a.jpg", "b/e/f.jpg", "c.BMP", "g.jpeg"};
    }

    void addFolderAsksAboutSubFolders()
    {
        QFETCH(bool, subFolders);
        QFETCH(QStringList, expected);
        // Pictures are taken by their content, whatever their extension.
        const std::string jpeg = "\xFF\xD8\xFF\xE0 a picture \xFF\xD9";
        for (const auto& [name, bytes] : {std::pair{"a.jpg", jpeg}, std::pair{"b/d.gif", std::string("GIF89a")},
                                          std::pair{"b/e/f.jpg", jpeg}, std::pair{"c.BMP", "BM" + std::string(60, '\0')},
                                          std::pair{"g.jpeg", jpeg}, std::pair{"h.txt", std::string("x")}})
            WriteBytes(photos_ / name, bytes);
        OpenPage(TPanelKind::Beginner);
        // An own photo is added first to show that the folder's pictures are appended after it.
        AddOwnPhotos({"/first.jpg"});
        interaction_.Folder = Q(photos_);
        // `Yes` is the scripted answer to the sub-folder question.
        interaction_.Yes = subFolders;
        page_->SpeedButton1->click();

        // Questions are recorded as title and text joined by "|".
        QCOMPARE(interaction_.Questions,
                 QStringList{QStringLiteral("Choose|Do you want load pictures in sub directory?")});
        std::vector<std::string> photos{"/first.jpg"};
        for (const QString& name : expected)
            photos.push_back((photos_ / name.toStdString()).string());
        QCOMPARE(page_->OwnPhotos(), photos);
        QCOMPARE(page_->lbmyphotoct->text(), QStringLiteral("Photo Count = %1").arg(photos.size()));
        QCOMPARE(page_->SelectedPhotoCount(), static_cast<int>(photos.size()));

        // An empty Folder, as when the dialog is cancelled, asks nothing further and adds nothing.
        interaction_.Folder.clear();
        page_->SpeedButton1->click();
        QCOMPARE(interaction_.Questions.size(), 1);
        QCOMPARE(page_->OwnPhotos().size(), photos.size());
    }

    void deleteSelectedRemovesOnlyTheSelectedPhotos()
    {
        OpenPage(TPanelKind::Advanced);
        AddOwnPhotos({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg"});
        // Rows 0 and 2 are selected; SpeedButton2 must remove just those two.
        page_->myphotolist->item(0)->setSelected(true);
        page_->myphotolist->item(2)->setSelected(true);
        page_->SpeedButton2->click();
        QCOMPARE(page_->OwnPhotos(), std::vector<std::string>{"/p/2.jpg"});
        QCOMPARE(page_->lbmyphotoct->text(), QStringLiteral("Photo Count = 1"));
        QCOMPARE(page_->lballphoto->text(), QStringLiteral("Selected Photo Count = 1"));
    }

    void savedListLoadsBackAndFailuresAreExplained()
    {
        OpenPage(TPanelKind::Tile);
        // The space in "two words" must survive the save and the load.
        const std::vector<std::string> photos{"/p/one.jpg", "/p/two words.bmp"};
        AddOwnPhotos({"/p/one.jpg", "/p/two words.bmp"});
        interaction_.FileToSave = Q(app_ / "mine.lst");
        page_->SpeedButton4->click();
        QCOMPARE(interaction_.Filters.last(), QStringLiteral("Photo List (*.lst *.txt);;All Files (*)"));

        // Empties the list, then reloads it from the saved file through SpeedButton5.
        page_->SpeedButton3->click();
        interaction_.FileToOpen = interaction_.FileToSave;
        page_->SpeedButton5->click();
        QCOMPARE(page_->OwnPhotos(), photos);
        QCOMPARE(page_->lbmyphotoct->text(), QStringLiteral("Photo Count = 2"));
        QCOMPARE(page_->lballphoto->text(), QStringLiteral("Selected Photo Count = 2"));
        QVERIFY(interaction_.Messages.isEmpty());

        // A load from a missing file and a save into a folder that does not exist must each give
        // one Error message naming the file and leave the own photos unchanged.
        interaction_.FileToOpen = Q(app_ / "missing.lst");
        page_->SpeedButton5->click();
        interaction_.FileToSave = Q(app_ / "no-such-folder" / "mine.lst");
        page_->SpeedButton4->click();
        QCOMPARE(interaction_.Messages.size(), 2);
        QVERIFY2(interaction_.Messages[0].startsWith("Error|") && interaction_.Messages[0].contains("missing.lst"),
                 qPrintable(interaction_.Messages[0]));
        QVERIFY2(interaction_.Messages[1].startsWith("Error|") && interaction_.Messages[1].contains("mine.lst"),
                 qPrintable(interaction_.Messages[1]));
        QCOMPARE(page_->OwnPhotos(), photos);
    }

    void ownPhotoPreview_data()
    {
        QTest::addColumn<TPanelKind>("panel");
        QTest::addColumn<bool>("previews");
        QTest::newRow("beginner") << TPanelKind::Beginner << true;
        QTest::newRow("tile") << TPanelKind::Tile << false;
    }

    // A damaged photo is explained in a box; the tile panel's own tiles are
    // not previewed at all.
    void ownPhotoPreview()
    {
        QFETCH(TPanelKind, panel);
        QFETCH(bool, previews);
        const fs::path good = Photo(photos_ / "good.bmp", 30, 30);
        const fs::path damaged = photos_ / "damaged.jpg";
        WriteBytes(damaged, "\xFF\xD8\xFF\xE0 not really a picture \xFF\xD9");
        OpenPage(panel);
        // Switches PageControl2 to its second page before photos are added and clicked.
        page_->PageControl2->setCurrentIndex(1);
        AddOwnPhotos({Q(good), Q(damaged)});
        // Monochrome is turned on before any preview is drawn.
        page_->cbmonocells->click();

        QTest::mouseClick(page_->myphotolist->viewport(), Qt::LeftButton, {}, Centre(page_->myphotolist, 0));
        QCOMPARE(page_->limgname->text(), previews ? QStringLiteral("good.bmp") : QString());
        if (previews) {
            const QRgb shown = page_->cellpicov->pixmap().toImage().pixel(10, 10);
            // Photo()'s (200, 60, 20) has red unlike green, so equal channels show the colour was
            // removed.
            QCOMPARE(qRed(shown), qGreen(shown)); // greyed by the monochrome box
            QCOMPARE(page_->limgsize->text(), QStringLiteral("30x30 pixels"));
        }

        // On photo panels, clicking the damaged row gives one Error naming it while its name is
        // still shown; the tile panel stays silent.
        QTest::mouseClick(page_->myphotolist->viewport(), Qt::LeftButton, {}, Centre(page_->myphotolist, 1));
        QCOMPARE(interaction_.Messages.size(), previews ? 1 : 0);
        if (previews) {
            QVERIFY2(interaction_.Messages[0].startsWith("Error|") && interaction_.Messages[0].contains("damaged.jpg"),
                     qPrintable(interaction_.Messages[0]));
            QCOMPARE(page_->limgname->text(), QStringLiteral("damaged.jpg"));
        }
    }

    void monochromeBoxTellsThePanel()
    {
        OpenPage(TPanelKind::Beginner);
        QSignalSpy clicked(page_.get(), &qx::ui::CellPhotosPage::MonoCellsClicked);
        // The box starts unticked; one click must tick it and emit the signal exactly once,
        // carrying true.
        QVERIFY(!page_->MonoCellPreview());
        QTest::mouseClick(page_->cbmonocells, Qt::LeftButton);
        QVERIFY(page_->MonoCellPreview());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.front().at(0).toBool(), true);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(CellPhotosPageTest)
#include "CellPhotosPageTest.moc"
