#include "app/TForm1.h"
#include "common/AppFolder.h"
#include "common/QuiltixError.h"
#include "common/QuiltixVersion.h"
#include "common/ui/UserInteraction.h"
#include "session/Session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {

// Start-up: the session (random seed, data folder, curves, masks), then the
// main window. A data folder without a mask library, or whose mask library
// or curves cannot be read, stops the program with the sentence saying why.
std::unique_ptr<qx::Session> StartSession()
{
    try {
        auto session = std::make_unique<qx::Session>(qx::FindAppFolder(qx::ExecutablePath()));
        session->Masks.Require();
        return session;
    } catch (const qx::QuiltixError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quiltix"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(qx::QuiltixTitle));
    QApplication::setDesktopFileName(QStringLiteral("quiltix"));
    QApplication::setApplicationVersion(QString::fromLatin1(qx::QuiltixVersion));
    // --help and --version answer on stdout and end the program; the man
    // page is made from them at build time.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quiltix photo-mosaic maker, the desktop program: make, render, view and edit photo "
                       "mosaics. quiltix-cli does the same without a window."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("PROJECT"),
                                 QStringLiteral("A project to open at start-up: its folder or its project.QX8 file."),
                                 QStringLiteral("[PROJECT]"));
    parser.process(app);
    // Outside a desktop session no icon theme is set; the toolbar's glyphs
    // then come from a common theme, or from Qt's own icons when that is
    // missing too.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    const std::unique_ptr<qx::Session> session = StartSession();
    if (!session)
        return 1;
    qx::ui::DesktopInteraction interaction;
    qx::ui::TForm1 window(*session, interaction);
    window.show();
    const QStringList arguments = parser.positionalArguments();
    if (!arguments.isEmpty()) {
        // A project given at start-up (a file manager opening a project
        // file) is opened once the window is on screen.
        const std::filesystem::path project(arguments.at(0).toStdString());
        QTimer::singleShot(0, &window, [&window, project] { window.OpenProjectPath(project); });
    }
    return QApplication::exec();
}
