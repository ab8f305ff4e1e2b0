/*
 * Implements the user interaction interface with Qt message boxes and file, folder and colour
 * dialogs. It adds helpers that open a path with the desktop or explain in a Caution box why it
 * could not. OpenWithDesktop runs the opener as an application-owned process and reports a later
 * failure through the same box ShowBox draws. Its immediate result therefore only says whether the
 * opener started.
 */
#include "common/ui/UserInteraction.h"

#include "common/ui/FolderToWriteDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace qx::ui {

QString NoProgramOpensText(const QString& path)
{
    return QStringLiteral("No program on this computer opens \"%1\".").arg(QDir::toNativeSeparators(path));
}

void OpenOrSayWhere(UserInteraction& interaction, QWidget* owner, const QString& path)
{
    if (interaction.OpenWithDesktop(path, owner))
        return;
    interaction.ShowMessage(owner, QStringLiteral("Caution"), NoProgramOpensText(path));
}

void OpenAppFolderFile(UserInteraction& interaction, QWidget* owner, const QString& appFolder, const QString& name,
                       const QString& missingMessage)
{
    // The file's existence is checked first, so a missing file gets the caller's message rather
    // than the generic no-program box.
    const QString file = QDir(appFolder).filePath(name);
    if (QFileInfo::exists(file))
        OpenOrSayWhere(interaction, owner, file);
    else
        interaction.ShowMessage(owner, QStringLiteral("Caution"), missingMessage);
}

DesktopInteraction::DesktopInteraction(QString opener) : opener_(std::move(opener)) {}

bool DesktopInteraction::AskYesNo(QWidget* owner, const QString& caption, const QString& text)
{
    return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TAnswer DesktopInteraction::AskYesNoCancel(QWidget* owner, const QString& caption, const QString& text)
{
    switch (QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TAnswer::Yes;
    case QMessageBox::No:
        return TAnswer::No;
    // Anything other than Yes or No maps to Cancel.
    default:
        return TAnswer::Cancel;
    }
}

namespace {

void ShowBox(QWidget* owner, const QString& caption, const QString& text)
{
    // The box is modal and lives on the stack, so ShowBox returns only after it is closed and
    // leaves nothing behind.
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    // A box as narrow as a short text ("Mosaic Loaded") cuts its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(240, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

} // namespace

void DesktopInteraction::ShowMessage(QWidget* owner, const QString& caption, const QString& text)
{
    ShowBox(owner, caption, text);
}

QString DesktopInteraction::ChooseFileToOpen(QWidget* owner, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, QString(), folder, filter);
}

QStringList DesktopInteraction::ChooseFilesToOpen(QWidget* owner, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileNames(owner, QString(), folder, filter);
}

TSaveChoice DesktopInteraction::ChooseFileToSave(QWidget* owner, const QString& filter)
{
    // The caller makes the name fit the filter, and asks when the two
    // disagree: the dialog must not add an extension of its own.
    QFileDialog dialog(owner, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString());
    // Cancel or an empty selection yields a default TSaveChoice whose File is empty, which callers
    // read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

QString DesktopInteraction::ChooseFileToSaveIn(QWidget* owner, const QString& folder, const QString& filter,
                                               const QString& defaultSuffix)
{
    QFileDialog dialog(owner, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Unlike ChooseFileToSave, a name typed here without an extension gets defaultSuffix.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DesktopInteraction::ChooseFolder(QWidget* owner, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner, QString(), folder);
}

QString DesktopInteraction::ChooseFolderToWrite(QWidget* owner, const QString& folder)
{
    FolderToWriteDialog dialog(owner, folder);
    // The result of exec is not needed: Folder() is empty unless accept found or made the folder.
    dialog.exec();
    return dialog.Folder();
}

std::optional<QColor> DesktopInteraction::ChooseColor(QWidget* owner, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// The opener starts at once and finds out only then whether a program
// takes the file: without a PDF viewer it exits with a failure after a
// moment, and it may run the viewer itself until the viewer closes. So it
// is watched rather than waited for. It belongs to the application, so it
// outlives the window that asked.
bool DesktopInteraction::OpenWithDesktop(const QString& path, QWidget* owner)
{
    // Without the opener on the path, Qt's desktop services open the file and their answer is
    // final; no later message can follow.
    if (QStandardPaths::findExecutable(opener_).isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Parented to the application object, the process lives on after the asking window closes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener_);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The owner is held as a QPointer, so a window closed before the opener exits gets no box.
    // Only a normal exit with a non-zero code is taken to mean that no program took the file.
    QObject::connect(process, &QProcess::finished, process,
                     [process, path, said = QPointer<QWidget>(owner), told = owner != nullptr](
                         int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (told && said && status == QProcess::NormalExit && exitCode != 0)
                             ShowBox(said, QStringLiteral("Caution"), NoProgramOpensText(path));
                     });
    process->start();
    // waitForStarted only tells whether the opener could be launched; its verdict on the file
    // arrives later through finished.
    if (process->waitForStarted())
        return true;
    // A process that never started emits no finished signal, so it is deleted here instead of in
    // the handler.
    process->deleteLater();
    return false;
}

} // namespace qx::ui
