/*
 * Qt Test suite checking that the main window, its panels and its tool windows can be used by
 * keyboard and screen reader. It covers labels announcing what they show, tool buttons and library
 * items answering the accessible toggle action and Space, the cell cursor and the tile picker
 * moving by keys, Tab following reading order, Ctrl+Tab turning pages, and shortcuts for the main
 * commands. For each test function, init opens a fresh copy of the small project in a folder named
 * after that function. ScriptedInteraction supplies the answers to file and question dialogs.
 * cleanup sets the three-way answer to No and only then destroys the window.
 */
#include "OpenedSmallProject.h"
#include "ScriptedInteraction.h"
#include "support/SmallProject.h"
#include "support/TestPictures.h"

#include "app/TForm1.h"
#include "imaging/BmpCodec.h"
#include "library/LibraryConfig.h"
#include "library/PhotoListGrid.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/MosaicSizePage.h"
#include "panels/ui/Tfbeginner.h"
#include "panels/ui/Tfinter.h"
#include "panels/ui/Tfselectnew.h"
#include "panels/ui/Tftilemode.h"
#include "render/ui/Tfrendermonitor.h"
#include "session/Session.h"
#include "workspace/CellCursor.h"
#include "workspace/CellHitTest.h"
#include "workspace/CellTools.h"
#include "workspace/ui/MosaicView.h"
#include "workspace/ui/Tfoverview.h"
#include "workspace/ui/Tftileimgpicker.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;
using qx::test::OpenSmallProject;
using qx::test::ScriptedInteraction;
using qx::ui::TCellTool;

// Registers the tool type so it can be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(qx::ui::TCellTool)

namespace {

// The middle of cell 22 of the small project's 10 x 10 grid of 24 x 18 cells.
const QPoint kCellPoint(60, 45);

QString Q(const fs::path& path)
{
    // Goes through the path's narrow string form.
    return QString::fromStdString(path.string());
}

QString AccessibleName(QObject* object)
{
    // The Name the accessibility layer reports, which is what a screen reader speaks. It expects
    // the object to have an accessible interface.
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// What a sighted user reads on the label.
QString ShownText(const QLabel* label)
{
    // Plain-text labels, and text Qt does not take for rich text, are returned as they stand.
    // Other text is rendered as HTML into a document, so the tags drop out and only the visible
    // characters remain.
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Every visible label with text in `window` is announced as what it shows,
// and every picture without text has a name.
void CompareLabelNames(QWidget* window, const QString& where)
{
    // Counts the labels compared, so that a window whose text labels are all hidden or empty fails
    // instead of passing with nothing checked.
    int compared = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A visible label showing only a pixmap must carry a name of its own, since there is no
        // text to announce.
        if (label->isVisible() && label->text().isEmpty() && !label->pixmap().isNull())
            QVERIFY2(!AccessibleName(label).isEmpty(), qPrintable(where + QStringLiteral(": a picture without name")));
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        ++compared;
        // The name announced must equal the visible text exactly, markup removed.
        QVERIFY2(AccessibleName(label) == ShownText(label),
                 qPrintable(where + QStringLiteral(": \"") + AccessibleName(label) + QStringLiteral("\" for \"") +
                            ShownText(label) + QLatin1Char('"')));
    }
    QVERIFY2(compared > 0, qPrintable(where));
}

void Toggle(QObject* object)
{
    // Presses the control the way assistive software would: through its action interface, after
    // checking that the toggle action is offered.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    QVERIFY(iface != nullptr && iface->actionInterface() != nullptr);
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

qx::TPoint Centre(const qx::TRect& r)
{
    // Integer centre of a rectangle. A cell spanning x 48 to 72 and y 36 to 54 gives (60, 45), the
    // point the default click uses.
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    // Root of every test function's folder, removed together with the test object.
    QTemporaryDir dir_;
    fs::path folder_;
    // The current function's session, dialog answers and main window, all replaced by init for
    // each test function.
    std::unique_ptr<qx::Session> session_;
    std::unique_ptr<ScriptedInteraction> interaction_;
    std::unique_ptr<qx::ui::TForm1> window_;

    fs::path Folder() const { return fs::path(dir_.path().toStdString()); }
    qx::TqxProject07& Project() { return session_->CurrentProject; }
    // Clicks the mosaic view. The default point lies in cell 22, which is row 2, column 2 of the
    // 24 x 18 grid, so its top left is x48 y36.
    void Click(QPoint p = kCellPoint) { QTest::mouseClick(window_->View(), Qt::LeftButton, {}, p); }
    void Key(int key) { QTest::keyClick(window_->View(), static_cast<Qt::Key>(key)); }

    // The expected position panel text, built from the left and top of the cell's rectangle.
    QString Position(qx::TCellRef cell)
    {
        const qx::TRect& r = qx::CellAt(Project(), cell).CellRect;
        return QStringLiteral("Cell Position: x%1 y%2").arg(r.Left).arg(r.Top);
    }

    // A library of the photo kind stating `photoCount` photos, in the
    // session's own library folder.
    void WriteLibrary(const fs::path& libraries, const std::string& name, int photoCount)
    {
        // Writes the config with the photo kind and the stated count, then a three-column list.
        // The list has a heading row, one row per photo path and a last row left empty.
        const fs::path folder = libraries / name;
        fs::create_directories(folder);
        qx::Tlibcfg config;
        config.colname = name;
        config.coltype = qx::PhotoLibraryKind;
        config.PhotoCount = photoCount;
        config.Path = folder.string();
        qx::WriteLibraryConfig(folder / qx::LibraryConfigFileName, config);
        // Counted by what the list holds, as the panels count libraries.
        qx::PhotoListGrid grid(3, photoCount + 2);
        for (int c = 0; c < 3; ++c)
            grid.SetCell(c, 0, std::string(qx::PhotoListHeadings[static_cast<std::size_t>(c)]));
        for (int r = 1; r <= photoCount; ++r)
            grid.SetCell(0, r, "/photos/" + name + std::to_string(r) + ".jpg");
        grid.Save(folder / qx::PhotoListFileName);
    }

    // Every page of a panel after a main image and some photos.
    void ComparePanel(qx::ui::ModePanel& panel)
    {
        // The answer for the open dialog is queued before the load button is pressed, and the two
        // photo paths before the add-files button. This way the pages hold a main image and photos
        // before their labels are compared.
        const fs::path main = Folder() / "main.bmp";
        qx::SaveBmp24(main, qx::test::NoisePicture(640, 480, 3));
        interaction_->FileToOpen = Q(main);
        panel.MainImage->btloadmain->click();
        interaction_->FilesToOpen = {QStringLiteral("/p/1.jpg"), QStringLiteral("/p/2.jpg")};
        panel.Photos->AddFilesButton->click();
        // Each page is made current first, because CompareLabelNames skips labels that are not
        // visible.
        for (int i = 0; i < panel.Pages->count(); ++i) {
            panel.Pages->setCurrentIndex(i);
            CompareLabelNames(&panel, panel.windowTitle() + QLatin1Char('/') + panel.Pages->tabText(i));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Points the documents folder variable into the temporary directory, so any documents path
        // resolves there.
        qputenv("XDG_DOCUMENTS_DIR", (dir_.path() + QStringLiteral("/Documents")).toUtf8());
    }

    void init()
    {
        // Each test function works on its own copy of the small project, in a folder named after
        // the function.
        folder_ = Folder() / QTest::currentTestFunction();
        QVERIFY(OpenSmallProject(folder_, session_, interaction_, window_));
        // A fixed view size, so clicks and scrolling do not depend on the platform's default
        // window size.
        window_->View()->resize(400, 300);
    }

    void cleanup()
    {
        // Set before the window is destroyed, so any three-way question asked while it closes is
        // answered No.
        interaction_->ThreeWay = qx::ui::TAnswer::No;
        window_.reset();
    }

    void labelsAnnounceWhatTheyShow_data()
    {
        // One row per window or panel; the row name picks that window's action from the map in the
        // test.
        QTest::addColumn<QString>("window");
        for (const char* name : {"main window", "render monitor", "tile picker", "mode chooser",
                                 "Beginner", "Advanced", "Tile"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void labelsAnnounceWhatTheyShow()
    {
        QFETCH(QString, window);
        Click();
        // After the click on cell 22, the position panel announces x48 y36, and the fourth panel
        // announces its own text.
        QCOMPARE(AccessibleName(window_->STbar[0]), QStringLiteral("Cell Position: x48 y36"));
        QCOMPARE(AccessibleName(window_->STbar[3]), window_->STbar[3]->text());
        // Where needed, each action opens its window first, because hidden labels are not
        // compared.
        const std::map<QString, std::function<void()>> compare{
            {QStringLiteral("main window"), [&] { CompareLabelNames(window_.get(), window); }},
            {QStringLiteral("render monitor"),
             [&] {
                 window_->RenderMonitor()->show();
                 CompareLabelNames(window_->RenderMonitor(), window);
             }},
            {QStringLiteral("tile picker"),
             [&] {
                 // Choosing the pick-cell tool and then clicking a cell opens the tile picker,
                 // whose labels are then compared.
                 window_->btcgtile->click();
                 Click();
                 CompareLabelNames(window_->TilePicker(), window);
                 QVERIFY(window_->TilePicker()->lbtotalcount->text().startsWith(QStringLiteral("Total Count =")));
             }},
            {QStringLiteral("mode chooser"),
             [&] {
                 window_->ModeChooser()->show();
                 CompareLabelNames(window_->ModeChooser(), window);
             }},
            {QStringLiteral("Beginner"),
             [&] {
                 window_->BeginnerPanel()->OpenForNewProject();
                 ComparePanel(*window_->BeginnerPanel());
             }},
            {QStringLiteral("Advanced"),
             [&] {
                 window_->AdvancedPanel()->OpenForNewProject();
                 ComparePanel(*window_->AdvancedPanel());
             }},
            {QStringLiteral("Tile"),
             [&] {
                 window_->TilePanel()->OpenForNewProject();
                 ComparePanel(*window_->TilePanel());
             }},
        };
        // at() throws for a row name with no entry in the map.
        compare.at(window)();
    }

    void toolButtonsChooseTheToolHoweverPressed_data()
    {
        QTest::addColumn<TCellTool>("tool");
        QTest::newRow("Change") << TCellTool::Change;
        QTest::newRow("Pick Cell") << TCellTool::PickCell;
        QTest::newRow("Cell Info") << TCellTool::CellInfo;
    }

    void toolButtonsChooseTheToolHoweverPressed()
    {
        QFETCH(TCellTool, tool);
        // The row's tool decides which of the three tool buttons is pressed.
        QToolButton* button = tool == TCellTool::Change     ? window_->btfastcg
                              : tool == TCellTool::PickCell ? window_->btcgtile
                                                            : window_->btseltile;
        // Start from another tool, so that each row changes it.
        (tool == TCellTool::Change ? window_->btcgtile : window_->btfastcg)->click();
        // Uses the accessible toggle, not a click, and checks that it both checks the button and
        // sets the window's tool.
        Toggle(button);
        QVERIFY(button->isChecked());
        QCOMPARE(window_->CurrentTool(), tool);

        Click();
        // A click on a cell must give the tool's own result. Only Change makes an edit that can be
        // undone, only Pick Cell opens the picker, and every tool updates the position panel.
        QCOMPARE(window_->Edits().CanUndo(), tool == TCellTool::Change);
        QCOMPARE(window_->TilePicker()->isVisible(), tool == TCellTool::PickCell);
        QCOMPARE(window_->STbar[0]->text(), QStringLiteral("Cell Position: x48 y36"));

        // Space on the focused button chooses as well.
        window_->btseltile->click();
        // After the click on btseltile moves away from the row's tool, Space on the focused button
        // must choose it again. In the Cell Info row, btseltile is that row's own button.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(window_->CurrentTool(), tool);
    }

    void libraryItemsCheckFromTheToggleActionAndSpace()
    {
        // A separate app folder and session holding one library, "holiday", of 12 photos.
        const fs::path app = Folder() / "app";
        fs::create_directories(app / qx::PhotoLibsFolderName);
        WriteLibrary(app / qx::PhotoLibsFolderName, "holiday", 12);
        qx::Session session(app, 1);
        // With the user library folder cleared, the page lists only the app folder's library,
        // which is why the count is exactly 1.
        session.PhotoLibs.UserPhotoLibsFolder.clear();
        qx::ui::CellPhotosPage page(session, *interaction_, qx::TPanelKind::Beginner);
        page.resize(430, 470);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.liblist->count(), 1);
        // The count text is red while no photos are selected and turns green once some are.
        QCOMPARE(page.lballphoto->palette().color(QPalette::WindowText), QColor(255, 0, 0));

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page.liblist);
        QCOMPARE(list->childCount(), 1);
        QAccessibleInterface* item = list->child(0);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("holiday"));
        QVERIFY(item->state().checkable);
        QVERIFY(!item->state().checked);
        QCOMPARE(list->indexOfChild(item), 0);
        // Spies on SelectedCountChanged, so the toggle must emit it exactly once.
        QSignalSpy counts(&page, &qx::ui::CellPhotosPage::SelectedCountChanged);
        item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(page.liblist->item(0)->checkState(), Qt::Checked);
        QVERIFY(item->state().checked);
        QCOMPARE(counts.size(), 1);
        // The count shown is the library's 12 photos, and the label's accessible name follows the
        // new text.
        QCOMPARE(page.lballphoto->text(), QStringLiteral("Selected Photo Count = 12"));
        QCOMPARE(AccessibleName(page.lballphoto), page.lballphoto->text());
        QCOMPARE(page.lballphoto->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        CompareLabelNames(&page, QStringLiteral("Cell Photos page"));

        // Space on the current row of the focused list unchecks it again. The count goes back to 0
        // and the text back to red.
        page.liblist->setFocus();
        page.liblist->setCurrentRow(0);
        QTest::keyClick(page.liblist, Qt::Key_Space);
        QCOMPARE(page.liblist->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(page.lballphoto->text(), QStringLiteral("Selected Photo Count = 0"));
        QCOMPARE(page.lballphoto->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void cellCursorWalksTheCellsAFocusedViewShows()
    {
        qx::ui::MosaicView* view = window_->View();
        // The view takes focus by both Tab and click, and it is the window's focus widget once the
        // project is open.
        QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(window_->focusWidget(), static_cast<QWidget*>(view));
        // A 100 x 80 view shows little more than four cells across and four down, so the moves
        // below have to scroll it.
        view->resize(100, 80);
        QVERIFY(!qx::SelectedCell(Project()));
        // Right from nowhere starts at the first cell; then along the top
        // row past the view's right edge and down past its bottom.
        Key(Qt::Key_Right);
        // Right with no cell selected starts the cursor at cell 0 of layer 1.
        QCOMPARE(qx::SelectedCell(Project()), (qx::TCellRef{1, 0}));
        // Five Rights reach cell 5 of the top row, four Downs move ten cells each to cell 45, and
        // a Left ends on 44. Every key must change the selected cell.
        for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                        Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}) {
            const std::optional<qx::TCellRef> before = qx::SelectedCell(Project());
            Key(key);
            const std::optional<qx::TCellRef> cell = qx::SelectedCell(Project());
            QVERIFY(cell && cell != before);
            const qx::TRect& r = qx::CellAt(Project(), *cell).CellRect;
            // The cell's centre, moved into view coordinates by the scroll origin, must hit the
            // same cell. This shows that the view's mapping agrees with its scrolling.
            QCOMPARE(qx::HitTestCell(Project(), view->MosaicPointAt({Centre(r).X - view->ScrollOrigin().X,
                                                                     Centre(r).Y - view->ScrollOrigin().Y})),
                     cell);
            const qx::TRect shown = view->VisibleRect();
            // After each move, the whole cell must lie inside the visible rectangle.
            QVERIFY(shown.Left <= r.Left && r.Right <= shown.Right && shown.Top <= r.Top && r.Bottom <= shown.Bottom);
            // A screen reader hears where the cursor went: the position panel
            // shows the cell and announces what it shows.
            const QString position = QString::fromStdString(qx::CellPositionText(qx::CellAt(Project(), *cell)));
            QCOMPARE(window_->STbar[0]->text(), position);
            QCOMPARE(QAccessible::queryAccessibleInterface(window_->STbar[0])->text(QAccessible::Name), position);
        }
        // Cell 44 spans x 96 to 120 and y 72 to 90, past both the 100-pixel and the 80-pixel edge
        // of the view. Both scroll origins must therefore be above zero, and the horizontal scroll
        // bar must match the view.
        QCOMPARE(qx::SelectedCell(Project()), (qx::TCellRef{1, 44}));
        QVERIFY(view->ScrollOrigin().X > 0 && view->ScrollOrigin().Y > 0);
        QCOMPARE(window_->MMHScroll->value(), view->ScrollOrigin().X);
    }

    void enterAppliesEachToolToTheCursorsCell_data()
    {
        QTest::addColumn<TCellTool>("tool");
        QTest::addColumn<int>("key");
        // Each row pairs a tool with a different activation key, so Enter, Return and Space are
        // each tried.
        QTest::newRow("Cell Info, Enter") << TCellTool::CellInfo << static_cast<int>(Qt::Key_Enter);
        QTest::newRow("Change, Return") << TCellTool::Change << static_cast<int>(Qt::Key_Return);
        QTest::newRow("Pick Cell, Space") << TCellTool::PickCell << static_cast<int>(Qt::Key_Space);
    }

    void enterAppliesEachToolToTheCursorsCell()
    {
        QFETCH(TCellTool, tool);
        QFETCH(int, key);
        const std::map<TCellTool, QAction*> menu{{TCellTool::CellInfo, window_->CellPicker1},
                                                 {TCellTool::Change, window_->FastChangeCell1},
                                                 {TCellTool::PickCell, window_->NormalChangeCell1}};
        // The tool is chosen through its menu action; then four keys move the cursor away from the
        // start.
        menu.at(tool)->trigger();
        for (int step : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})
            Key(step);
        const qx::TCellRef cell = *qx::SelectedCell(Project());
        // The cursor's cell must be a real cell whose centre maps back to it.
        QCOMPARE(qx::HitTestCell(Project(), Centre(qx::CellAt(Project(), cell).CellRect)), cell);
        // The key applies the tool to the cursor's cell without moving the cursor. The outcomes
        // must match a click with that tool, including the position panel and its announced name.
        Key(key);
        QCOMPARE(qx::SelectedCell(Project()), cell);
        QCOMPARE(window_->STbar[0]->text(), Position(cell));
        QCOMPARE(AccessibleName(window_->STbar[0]), Position(cell));
        QCOMPARE(window_->Edits().CanUndo(), tool == TCellTool::Change);
        QCOMPARE(window_->TilePicker()->isVisible(), tool == TCellTool::PickCell);
    }

    void pickerKeysMoveApplyAndClose()
    {
        window_->btcgtile->click();
        Click();
        qx::ui::Tftileimgpicker* picker = window_->TilePicker();
        QVERIFY(picker->isVisible());
        const qx::TCandidateList& list = picker->Candidates();
        // At least two candidates are needed, so that Left from the last one still lands on a real
        // candidate.
        QVERIFY(list.Count > 1);
        QCOMPARE(picker->FocusedEntry(), 0);
        // Past the end of the list the focus stays on its last candidate.
        for (int i = 0; i < list.Count + 2; ++i)
            QTest::keyClick(picker, Qt::Key_Right);
        QCOMPARE(picker->FocusedEntry(), list.Count - 1);
        // The picker shows four candidates at a time. Focusing the last one scrolls so that it is
        // the last one shown; for example, 10 candidates give first shown 6, and the scroll bar
        // matches.
        QCOMPARE(picker->FirstShown(), std::max(0, list.Count - 4));
        QCOMPARE(picker->ScrollBar1->value(), picker->FirstShown());
        QTest::keyClick(picker, Qt::Key_Left);
        const int chosen = list.Count - 2;
        QCOMPARE(picker->FocusedEntry(), chosen);
        // k is the focused candidate's slot among the four shown. Its image is named by the
        // candidate's 1-based number and described by the text of its label.
        const auto k = static_cast<std::size_t>(chosen - picker->FirstShown());
        QCOMPARE(AccessibleName(picker->Images[k]), QStringLiteral("Candidate %1").arg(chosen + 1));
        QCOMPARE(picker->Images[k]->accessibleDescription(), picker->Labels[k]->text());
        // Only the focused slot's label fills its background and uses the highlighted text role.
        for (std::size_t j = 0; j < 4; ++j) {
            QCOMPARE(picker->Labels[j]->autoFillBackground(), j == k);
            QCOMPARE(picker->Labels[j]->foregroundRole(), j == k ? QPalette::HighlightedText : QPalette::WindowText);
        }

        // Return puts the focused candidate's photo into the clicked cell 22 as an edit that can
        // be undone; Escape then hides the picker.
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(qx::CellAt(Project(), qx::TCellRef{1, 22}).PhotoIndex,
                 list.Entries[static_cast<std::size_t>(chosen)].PhotoIndex);
        QVERIFY(window_->Edits().CanUndo());
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
    }

    void tabFollowsTheReadingOrderOfEveryPage_data()
    {
        QTest::addColumn<QString>("panel");
        for (const char* name : {"Beginner", "Advanced", "Tile"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Along the Tab key's chain through the controls of a page, no control
    // is followed by one that sits higher and not to its right: the next
    // control is further down, on the same line further right, or at the
    // top of a column further right.
    void tabFollowsTheReadingOrderOfEveryPage()
    {
        QFETCH(QString, panel);
        const std::map<QString, qx::ui::ModePanel*> panels{{QStringLiteral("Beginner"), window_->BeginnerPanel()},
                                                          {QStringLiteral("Advanced"), window_->AdvancedPanel()},
                                                          {QStringLiteral("Tile"), window_->TilePanel()}};
        // The row name picks the panel; at() throws for a name with no entry in the map.
        qx::ui::ModePanel* window = panels.at(panel);
        window->OpenForNewProject();
        for (int i = 0; i < window->Pages->count(); ++i) {
            window->Pages->setCurrentIndex(i);
            QWidget* page = window->Pages->widget(i);
            QRect previous;
            QString previousName;
            // Follows the focus chain from the page until it comes back to the page.
            for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
                // Only visible, enabled, Tab-focusable widgets inside the page count. The inner
                // editor of a spin box is skipped, and the spin box stands for it.
                const bool control = page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                                     (w->focusPolicy() & Qt::TabFocus) &&
                                     !w->parentWidget()->inherits("QAbstractSpinBox");
                if (!control)
                    continue;
                // Rectangles are mapped into the panel's coordinates, so that controls in
                // different containers can be compared.
                const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
                const QString name = AccessibleName(w);
                // A control passes if its centre is not above the previous control's top, or if it
                // starts further right. For example, after a control at left 10 and top 100, one
                // at left 5 whose centre is at y 90 fails.
                QVERIFY2(previous.isNull() || r.center().y() >= previous.top() || r.left() > previous.left(),
                         qPrintable(window->Pages->tabText(i) + QStringLiteral(": \"") + name +
                                    QStringLiteral("\" after \"") + previousName + QLatin1Char('"')));
                previous = r;
                previousName = name;
            }
        }
    }

    // A combo box and a page's own tabs keep Ctrl+Tab for themselves; the
    // panel's pages turn all the same.
    void ctrlTabTurnsThePanelPagesFromAnyControl()
    {
        qx::ui::Tfbeginner& panel = *window_->BeginnerPanel();
        panel.OpenForNewProject();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const int pages = panel.Pages->count();
        // Focus is in a combo box on the Size page. Ctrl+Tab sent to the panel's window must still
        // turn to the next page and leave focus on the page tabs.
        panel.Pages->setCurrentWidget(panel.Size);
        panel.Size->cbpsi->setFocus();
        QTest::keyClick(panel.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(panel.Pages->currentIndex(), panel.Pages->indexOf(panel.Size) + 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel.Pages->tabBar()));

        panel.Pages->setCurrentWidget(panel.Photos);
        // With focus on the Photos page's own tab bar, Ctrl+Tab still turns the panel's page and
        // leaves the inner tabs at 0. Ctrl+Shift+Backtab turns back to Photos.
        panel.Photos->PageControl2->tabBar()->setFocus();
        QTest::keyClick(panel.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(panel.Pages->currentIndex(), panel.Pages->indexOf(panel.Photos) + 1);
        QCOMPARE(panel.Photos->PageControl2->currentIndex(), 0);
        QTest::keyClick(panel.windowHandle(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(panel.Pages->currentWidget(), static_cast<QWidget*>(panel.Photos));

        // From the last page, Ctrl+Tab wraps around to the first.
        panel.Pages->setCurrentIndex(pages - 1);
        QTest::keyClick(panel.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(panel.Pages->currentIndex(), 0);
    }

    void mainCommandsHaveShortcuts_data()
    {
        // Each row pairs a menu caption with the key sequence its action must carry.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("New") << QStringLiteral("New Project") << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Load") << QStringLiteral("Open Project") << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Save") << QStringLiteral("Save Project") << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Help") << QStringLiteral("Quiltix Help") << QKeySequence(Qt::Key_F1);
        QTest::newRow("Exit") << QStringLiteral("Exit") << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }

    void mainCommandsHaveShortcuts()
    {
        QFETCH(QString, caption);
        QFETCH(QKeySequence, keys);
        QAction* action = nullptr;
        // Finds the action by its caption among the five main commands; if none matches, the test
        // fails below.
        for (QAction* a : {window_->NewProject1, window_->OpenProject1, window_->SaveProject1, window_->QuiltixHelp1,
                           window_->Exit1})
            if (a->text() == caption)
                action = a;
        QVERIFY(action != nullptr);
        QCOMPARE(action->shortcut(), keys);
        // The window is made active first, because the key sequence is sent to it and the shortcut
        // has to fire there.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window_.get(), keys);
        // Exactly one trigger is expected for the key sequence.
        QCOMPARE(triggered.size(), 1);
    }
};

// Runs the suite inside a QApplication, which the widgets need; the included moc file provides the
// meta-object code for the slots.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
