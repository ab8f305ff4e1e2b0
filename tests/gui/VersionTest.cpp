/*
 * Runs the command line with --version and takes the text after its "quiltix-cli " prefix as the
 * version. It then builds the main window over a session and a scripted interaction, and checks
 * that the first line of the About message and the window title both end in that version.
 */
#include "ScriptedInteraction.h"

#include "app/TForm1.h"
#include "session/Session.h"

#include <QAction>
#include <QProcess>
#include <QTest>

#include <memory>

// The desktop program and the command line are one release: About, the
// window's caption and --version name the same version.
class VersionTest : public QObject {
    Q_OBJECT

private slots:
    void aboutAndTheCommandLineAgree()
    {
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI_PATH), {QStringLiteral("--version")});
        // The command line gets sixty seconds to finish, and its trimmed output must be the
        // version line alone, since any other printed text ends up in the prefix or the version
        // and fails a later check.
        QVERIFY(cli.waitForFinished(60000));
        const QString printed = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
        QVERIFY2(printed.startsWith(QStringLiteral("quiltix-cli ")), qPrintable(printed));
        const QString version = printed.mid(QStringLiteral("quiltix-cli ").size());
        QVERIFY(!version.isEmpty());

        qx::Session session(QX_DATA_DIR, 1);
        qx::test::ScriptedInteraction interaction;
        qx::ui::TForm1 window(session, interaction);
        window.About1->trigger();
        QCOMPARE(interaction.Messages.size(), 1);
        const QStringList about = interaction.Messages.value(0).split(QLatin1Char('\n'));
        QCOMPARE(about.value(0), QStringLiteral("About Quiltix|Quiltix ") + version);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quiltix ") + version);
    }
};

QTEST_MAIN(VersionTest)
#include "VersionTest.moc"
