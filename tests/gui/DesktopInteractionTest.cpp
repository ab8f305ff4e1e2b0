#include "common/ui/FolderToWriteDialog.h"
#include "common/ui/UserInteraction.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The desktop side of the windows' questions: handing files to the
// desktop's opener, and the folder chooser of the exports.
class DesktopInteractionTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // Answers every box that opens and notes its caption and text.
    struct BoxWatcher {
        QStringList Seen;
        QTimer Poll;
        BoxWatcher()
        {
            Poll.setInterval(10);
            QObject::connect(&Poll, &QTimer::timeout, [this] {
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                        Seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                        box->accept();
                    }
            });
            Poll.start();
        }
    };

private slots:
    void openerThatFindsNoProgramIsSaidLater_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("refused");
        // The desktop's opener exits with a failure when no program takes
        // the file (no PDF viewer), after it has started.
        QTest::newRow("no program") << QStringLiteral("false") << true;
        QTest::newRow("a program took it") << QStringLiteral("true") << false;
    }

    void openerThatFindsNoProgramIsSaidLater()
    {
        QFETCH(QString, opener);
        QFETCH(bool, refused);
        qx::ui::DesktopInteraction interaction(opener);
        QWidget owner;
        BoxWatcher boxes;
        const QString manual = dir_.filePath(QStringLiteral("qx8help.pdf"));
        qx::ui::OpenOrSayWhere(interaction, &owner, manual);
        const QStringList expected{QStringLiteral("Caution|") + qx::ui::NoProgramOpensText(manual)};
        if (refused) {
            QTRY_COMPARE(boxes.Seen, expected);
        } else {
            QTest::qWait(300);
            QVERIFY(boxes.Seen.isEmpty());
        }
        // Without an owner (a courtesy opening) a refusal stays unsaid.
        QVERIFY(interaction.OpenWithDesktop(manual, nullptr));
        QTest::qWait(300);
        QCOMPARE(boxes.Seen.size(), refused ? 1 : 0);
    }

    // Exports want a new folder: a name typed in the chooser is made
    // instead of being refused as not found.
    void folderChooserMakesATypedFolder()
    {
        qx::ui::FolderToWriteDialog dialog(nullptr, dir_.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* typed = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(typed != nullptr);
        typed->clear();
        QTest::keyClicks(typed, QStringLiteral("zoom export"));
        QTest::keyClick(typed, Qt::Key_Return);
        const QString made = QDir(dir_.path()).filePath(QStringLiteral("zoom export"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QDir::cleanPath(dialog.Folder()), made);
        QVERIFY(QFileInfo(made).isDir());
    }
};

QTEST_MAIN(DesktopInteractionTest)
#include "DesktopInteractionTest.moc"
