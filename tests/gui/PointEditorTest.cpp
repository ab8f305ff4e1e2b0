/*
 * Drives the point editor window with real mouse events on its two picture labels and checks the
 * points held in the editor, in the session's curve store and in the project. Each test gets a
 * fresh temporary app folder whose curve folder holds both default curve files, plus a new session
 * on it, a reset scripted interaction and project, and a new editor; cleanup tears these down in
 * reverse. A point of value v is placed at y = 256 - v with x unchanged, as the drag rows'
 * expected values show. File dialogs and message boxes go through the scripted interaction, so
 * tests set its answers first and read its records after.
 */
#include "ScriptedInteraction.h"

#include "imaging/CurveFile.h"
#include "imaging/CurveStore.h"
#include "imaging/ui/Tfpedit.h"
#include "project/TqxProject07.h"
#include "session/Session.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace fs = std::filesystem;
using qx::TCurveEditorMode;
using qx::TCurvePoint;
using qx::TCurvePoints;
using qx::test::ScriptedInteraction;

// Registered so these types can serve as QTest data columns and come back through QFETCH.
Q_DECLARE_METATYPE(TCurveEditorMode)
Q_DECLARE_METATYPE(TCurvePoint)

namespace {

// On the curve picture the points sit at (10, 1), (50, 66), (100, 106), (150, 136), (200, 156).
const TCurvePoints kEnhance{{{10, 255}, {50, 190}, {100, 150}, {150, 120}, {200, 100}}};
// Alpha default; its last point (120, 75) sits on the curve picture at (120, 181), where the alpha
// drags below press.
const TCurvePoints kAlpha{{{10, 0}, {15, 20}, {35, 40}, {50, 50}, {120, 75}}};
// A curve unlike both defaults, so after apply the project shows which curve received it.
const TCurvePoints kLoaded{{{0, 30}, {64, 30}, {128, 60}, {192, 30}, {255, 30}}};

// Counts a pixel as drawn ink when its grey level is under 64 of 255.
bool IsDark(const QImage& picture, QPoint at)
{
    return qGray(picture.pixel(at)) < 64;
}

// Every mode other than Enhance gets the alpha default.
const TCurvePoints& DefaultOf(TCurveEditorMode mode)
{
    return mode == TCurveEditorMode::Enhance ? kEnhance : kAlpha;
}

} // namespace

class PointEditorTest : public QObject {
    Q_OBJECT

private:
    // A new folder for each test, made in init and removed last in cleanup.
    std::unique_ptr<QTemporaryDir> dir_;
    fs::path app_;
    std::unique_ptr<qx::Session> session_;
    ScriptedInteraction interaction_;
    std::unique_ptr<qx::ui::Tfpedit> editor_;
    qx::TqxProject07 project_;

    fs::path File(const char* name) const { return fs::path(dir_->path().toStdString()) / name; }
    // Copies the label's pixmap as it is at this moment, so take it again after each event.
    QImage Curve() const { return editor_->img1->pixmap().toImage(); }
    QImage Table() const { return editor_->img2->pixmap().toImage(); }

    // Waits until the window is exposed, so the mouse events sent next reach its labels.
    void Open(TCurveEditorMode mode)
    {
        editor_->OpenFor(mode, project_);
        QVERIFY(QTest::qWaitForWindowExposed(editor_.get()));
    }

    // Press, a single move, then release: the move made while the button is down carries a grabbed
    // point to the release place.
    void Drag(QLabel* picture, QPoint from, QPoint to)
    {
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        app_ = fs::path(dir_->path().toStdString()) / "app";
        fs::create_directories(qx::CurveFolder(app_));
        qx::WriteCurveFile(qx::DefaultEnhanceCurveFile(app_), kEnhance);
        qx::WriteCurveFile(qx::DefaultAlphaCurveFile(app_), kAlpha);
        session_ = std::make_unique<qx::Session>(app_, 5);
        // The interaction and project are members that live across tests, so assigning fresh ones
        // drops the previous test's answers, records and curves.
        interaction_ = ScriptedInteraction();
        project_ = qx::TqxProject07();
        // Built last, on the session and interaction just set up.
        editor_ = std::make_unique<qx::ui::Tfpedit>(*session_, interaction_);
    }

    void cleanup()
    {
        // The editor goes before the session it was built on, and the folder goes last.
        editor_.reset();
        session_.reset();
        dir_.reset();
    }

    void pressGrabsAndDragMovesPoint_data()
    {
        QTest::addColumn<bool>("onTable");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("position");
        QTest::addColumn<TCurvePoint>("expected");

        // Point 1 sits at (50, 66); a press 19 pixels to its right grabs it, and the move to (60,
        // 26) gives x 60 and value 256 - 26 = 230.
        QTest::newRow("curve, nineteen away") << false << QPoint(69, 66) << QPoint(60, 26) << 1 << TCurvePoint{60, 230};
        // At 20 pixels the press grabs nothing, so the point keeps (50, 190).
        QTest::newRow("curve, twenty away") << false << QPoint(70, 66) << QPoint(60, 26) << 1 << TCurvePoint{50, 190};
        // The same limit holds on the table: point 2 at y 106 is grabbed from y 125 and moves to
        // (90, 256 - 56 = 200), but it is not grabbed from y 126.
        QTest::newRow("table, nineteen away") << true << QPoint(100, 125) << QPoint(90, 56) << 2 << TCurvePoint{90, 200};
        QTest::newRow("table, twenty away") << true << QPoint(100, 126) << QPoint(90, 56) << 2 << TCurvePoint{100, 150};
        // Dragging point 0 to x -30 stops it at x 0, the picture's left edge.
        QTest::newRow("left of the picture") << false << QPoint(10, 1) << QPoint(-30, 1) << 0 << TCurvePoint{0, 255};
    }

    void pressGrabsAndDragMovesPoint()
    {
        QFETCH(bool, onTable);
        QFETCH(QPoint, press);
        QFETCH(QPoint, move);
        QFETCH(int, position);
        QFETCH(TCurvePoint, expected);
        Open(TCurveEditorMode::Enhance);
        Drag(onTable ? editor_->img2 : editor_->img1, press, move);
        // The drag must change the session's store and the editor alike, release the grab, and
        // leave the other mode's curve alone.
        QCOMPARE(session_->Curves.EnhancePoints[position], expected);
        QCOMPARE(editor_->Editor().Points()[position], expected);
        QVERIFY(!editor_->Editor().Grabbed());
        QCOMPARE(session_->Curves.AlphaPoints, kAlpha);
    }

    // Probes on the circle's ring where neither the polyline nor the number
    // reaches, at the point's place with y counted from the bottom.
    void circleDrawnWhereThePointWent_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<QPoint>("ring");

        // Point 2 is dragged to (90, 56), and the probe is 4 pixels above it.
        QTest::newRow("inside the picture") << QPoint(100, 106) << QPoint(90, 56) << QPoint(90, 52);
        // Point 0 is stopped at x 0, so a probe 4 pixels right of its place lies on the ring.
        QTest::newRow("left of the picture") << QPoint(10, 1) << QPoint(-30, 1) << QPoint(4, 1);
    }

    void circleDrawnWhereThePointWent()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, move);
        QFETCH(QPoint, ring);
        Open(TCurveEditorMode::Enhance);
        QTest::mousePress(editor_->img1, Qt::LeftButton, {}, press);
        QTest::mouseMove(editor_->img1, move);
        // Taken before release, so the circle checked is the one drawn while the point is still
        // held.
        const QImage drawn = Curve();
        QTest::mouseRelease(editor_->img1, Qt::LeftButton, {}, move);
        QVERIFY(IsDark(drawn, ring));
    }

    void hoverDrawsASquareOnThePoint()
    {
        Open(TCurveEditorMode::Enhance);
        // A pixel 2 left of and 1 below point 3's place at (150, 136); it stays blank until the
        // point is hovered.
        const QPoint insideSquare(148, 137);
        QVERIFY(!IsDark(Curve(), insideSquare));
        // A position 9 pixels below point 3 counts as hovering it; as the next move shows, 10
        // pixels below clears the square.
        QTest::mouseMove(editor_->img1, QPoint(150, 145));
        QCOMPARE(editor_->Editor().Hovered(), std::optional<int>(3));
        QVERIFY(IsDark(Curve(), insideSquare));
        QTest::mouseMove(editor_->img1, QPoint(150, 146));
        QVERIFY(!IsDark(Curve(), insideSquare));
    }

    // Bars are grey and `height` pixels high, standing on the bottom row.
    void tableBarsShowTheModesHeights_data()
    {
        QTest::addColumn<TCurveEditorMode>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("height");

        QTest::newRow("enhance, correction of 30") << TCurveEditorMode::Enhance << 30 << 26;
        QTest::newRow("enhance, correction of 200") << TCurveEditorMode::Enhance << 200 << 78;
        // Alpha at 30 lies between (15, 20) and (35, 40): 20 plus 15/20 of 20 gives 35.
        QTest::newRow("alpha, table at 30") << TCurveEditorMode::Alpha << 30 << 35;
        // Past the last point (120, 75), the table stays at 75.
        QTest::newRow("alpha, table at 200") << TCurveEditorMode::Alpha << 200 << 75;
    }

    void tableBarsShowTheModesHeights()
    {
        QFETCH(TCurveEditorMode, mode);
        QFETCH(int, column);
        QFETCH(int, height);
        Open(mode);
        const QImage table = Table();
        // A bar of height h fills rows 256 - h through 255, so its top row is grey and the row
        // above it white; with h 35 those are rows 221 and 220.
        QCOMPARE(table.pixel(column, 256 - height), qRgb(128, 128, 128));
        QCOMPARE(table.pixel(column, 255 - height), qRgb(255, 255, 255));
    }

    void modeSetsTitleAndDialogs_data()
    {
        QTest::addColumn<TCurveEditorMode>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");

        QTest::newRow("enhance") << TCurveEditorMode::Enhance << "Color Enhance Points Setup"
                                 << "Color Enhance Config (*.ehc)" << "ehc";
        QTest::newRow("alpha") << TCurveEditorMode::Alpha << "Alpha Mainimg Points Setup"
                               << "MainImage Alpha Config (*.amc)" << "amc";
    }

    // Cancelled dialogs: nothing is written or read.
    void modeSetsTitleAndDialogs()
    {
        QFETCH(TCurveEditorMode, mode);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        Open(mode);
        QCOMPARE(editor_->Label1->text(), title);
        QCOMPARE(editor_->Editor().Points(), DefaultOf(mode));
        // Button4 saves and Button5 loads; with no file scripted, both dialogs count as cancelled.
        QTest::mouseClick(editor_->Button4, Qt::LeftButton);
        QTest::mouseClick(editor_->Button5, Qt::LeftButton);
        const QString folder = QString::fromStdString(qx::CurveFolder(app_).string());
        // The save dialog records its folder and suffix and the open dialog its folder, and both
        // receive the same filter.
        QCOMPARE(interaction_.SaveFolders, QStringList{folder});
        QCOMPARE(interaction_.OpenFolders, QStringList{folder});
        QCOMPARE(interaction_.Filters, (QStringList{filter, filter}));
        QCOMPARE(interaction_.Suffixes, QStringList{suffix});
        QCOMPARE(interaction_.Messages, QStringList());
        QCOMPARE(editor_->Editor().Points(), DefaultOf(mode));
    }

    void saveThenLoadRoundTrips()
    {
        Open(TCurveEditorMode::Enhance);
        // Moves point 2 from (100, 150) to (90, 200), so the saved curve differs from the default.
        Drag(editor_->img1, QPoint(100, 106), QPoint(90, 56));
        const TCurvePoints saved = session_->Curves.EnhancePoints;
        interaction_.FileToSave = QString::fromStdString(File("mine.ehc").string());
        QTest::mouseClick(editor_->Button4, Qt::LeftButton);
        // Confirms that the save wrote a whole curve file of the fixed length.
        QCOMPARE(fs::file_size(File("mine.ehc")), qx::kCurveFileSize);

        // Default reloads the enhance file written in init, so the points are back at kEnhance
        // before the load.
        QTest::mouseClick(editor_->btdefault, Qt::LeftButton);
        QCOMPARE(session_->Curves.EnhancePoints, kEnhance);
        interaction_.FileToOpen = interaction_.FileToSave;
        QTest::mouseClick(editor_->Button5, Qt::LeftButton);
        QCOMPARE(session_->Curves.EnhancePoints, saved);
        QCOMPARE(interaction_.Messages, QStringList());
    }

    void loadThenApplyWritesTheModesCurveAndCloses_data()
    {
        QTest::addColumn<TCurveEditorMode>("mode");
        QTest::newRow("enhance") << TCurveEditorMode::Enhance;
        QTest::newRow("alpha") << TCurveEditorMode::Alpha;
    }

    void loadThenApplyWritesTheModesCurveAndCloses()
    {
        QFETCH(TCurveEditorMode, mode);
        qx::WriteCurveFile(File("loaded.crv"), kLoaded);
        interaction_.FileToOpen = QString::fromStdString(File("loaded.crv").string());
        const qx::TqxProject07 before;
        Open(mode);
        QTest::mouseClick(editor_->Button5, Qt::LeftButton);
        // Loading alone leaves the window open.
        QVERIFY(editor_->isVisible());
        QTest::mouseClick(editor_->btapply, Qt::LeftButton);
        QVERIFY(!editor_->isVisible());
        const bool enhance = mode == TCurveEditorMode::Enhance;
        // Apply writes only the open mode's curve; the other curve keeps a new project's value.
        QCOMPARE(project_.EnhanceCurve, enhance ? kLoaded : before.EnhanceCurve);
        QCOMPARE(project_.AlphaCurve, enhance ? before.AlphaCurve : kLoaded);
    }

    void closingWithoutApplyKeepsTheStoreButNotTheProject()
    {
        const qx::TqxProject07 before;
        Open(TCurveEditorMode::Alpha);
        // Alpha point 4 at (120, 181) moves to (130, 171), which is x 130 and value 256 - 171 =
        // 85.
        Drag(editor_->img1, QPoint(120, 181), QPoint(130, 171));
        editor_->close();
        QCOMPARE(project_.AlphaCurve, before.AlphaCurve);
        // Reopening shows the dragged point, because the session's store kept it even though the
        // project did not.
        Open(TCurveEditorMode::Alpha);
        QCOMPARE(editor_->Editor().Points()[4], (TCurvePoint{130, 85}));
    }

    void defaultWithoutAFileChangesNothing()
    {
        // With no default alpha file, Default must leave the dragged points as they are and show
        // no message.
        fs::remove(qx::DefaultAlphaCurveFile(app_));
        Open(TCurveEditorMode::Alpha);
        Drag(editor_->img1, QPoint(120, 181), QPoint(130, 171));
        const TCurvePoints dragged = session_->Curves.AlphaPoints;
        QTest::mouseClick(editor_->btdefault, Qt::LeftButton);
        QCOMPARE(session_->Curves.AlphaPoints, dragged);
        QCOMPARE(interaction_.Messages, QStringList());
    }

    void failedSaveAndLoadAreShownNotThrown_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save into a missing folder") << true;
        QTest::newRow("load a folder") << false;
    }

    void failedSaveAndLoadAreShownNotThrown()
    {
        QFETCH(bool, save);
        Open(TCurveEditorMode::Enhance);
        // Both answers are set, but each row presses only one button: a save into a folder that
        // does not exist, or a load of a folder.
        interaction_.FileToSave = QString::fromStdString(File("missing/mine.ehc").string());
        interaction_.FileToOpen = dir_->path();
        QTest::mouseClick(save ? editor_->Button4 : editor_->Button5, Qt::LeftButton);
        QCOMPARE(interaction_.Messages.size(), 1);
        // The failure arrives as one Error box through the interaction, while the points stay at
        // the defaults and the window stays open.
        QVERIFY(interaction_.Messages.front().startsWith(QStringLiteral("Error|")));
        QCOMPARE(editor_->Editor().Points(), kEnhance);
        QVERIFY(editor_->isVisible());
    }

    void controlsCarryTheirCaptions()
    {
        QCOMPARE(editor_->windowTitle(), QStringLiteral("Point Editor"));
        for (QPushButton* b : {editor_->btdefault, editor_->Button4, editor_->Button5, editor_->btapply})
            QCOMPARE(b->accessibleName(), b->text());
        QCOMPARE(editor_->img1->accessibleName(), QStringLiteral("Curve"));
        QCOMPARE(editor_->img2->accessibleName(), QStringLiteral("Curve Table"));
        QCOMPARE(editor_->size(), QSize(567, 430));
    }
};

QTEST_MAIN(PointEditorTest)
#include "PointEditorTest.moc"
