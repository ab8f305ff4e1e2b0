#include "common/ui/UserInteraction.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QUrl>

namespace qx::ui {

void OpenOrSayWhere(UserInteraction& interaction, QWidget* owner, const QString& path)
{
    if (interaction.OpenWithDesktop(path))
        return;
    interaction.ShowMessage(owner, QStringLiteral("Caution"),
                            QStringLiteral("No program on this computer opens \"%1\".").arg(QDir::toNativeSeparators(path)));
}

void OpenAppFolderFile(UserInteraction& interaction, QWidget* owner, const QString& appFolder, const QString& name,
                       const QString& missingMessage)
{
    const QString file = QDir(appFolder).filePath(name);
    if (QFileInfo::exists(file))
        OpenOrSayWhere(interaction, owner, file);
    else
        interaction.ShowMessage(owner, QStringLiteral("Caution"), missingMessage);
}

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
    default:
        return TAnswer::Cancel;
    }
}

void DesktopInteraction::ShowMessage(QWidget* owner, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    // A box as narrow as a short text ("Mosaic Loaded") cuts its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(240, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

QString DesktopInteraction::ChooseFileToOpen(QWidget* owner, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, QString(), folder, filter);
}

QStringList DesktopInteraction::ChooseFilesToOpen(QWidget* owner, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileNames(owner, QString(), folder, filter);
}

QString DesktopInteraction::ChooseFileToSave(QWidget* owner, const QString& filter)
{
    // The name is used as typed: the dialog must not add an extension.
    QFileDialog dialog(owner, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DesktopInteraction::ChooseFileToSaveIn(QWidget* owner, const QString& folder, const QString& filter,
                                               const QString& defaultSuffix)
{
    QFileDialog dialog(owner, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString DesktopInteraction::ChooseFolder(QWidget* owner, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner, QString(), folder);
}

std::optional<QColor> DesktopInteraction::ChooseColor(QWidget* owner, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool DesktopInteraction::OpenWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace qx::ui
