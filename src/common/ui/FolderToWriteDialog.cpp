#include "common/ui/FolderToWriteDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace qx::ui {

FolderToWriteDialog::FolderToWriteDialog(QWidget* owner, const QString& folder) : QFileDialog(owner, QString(), folder)
{
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    // The platform's own chooser refuses a folder that does not exist
    // before this dialog could make it.
    setOption(QFileDialog::DontUseNativeDialog);
    setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
}

QString FolderToWriteDialog::Folder() const
{
    return result() == QDialog::Accepted ? folder_ : QString();
}

void FolderToWriteDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty())
        return;
    const QFileInfo folder(chosen.constFirst());
    if (!folder.exists() && !QDir().mkpath(folder.absoluteFilePath())) {
        QMessageBox::warning(this, QStringLiteral("Error"),
                             QStringLiteral("The folder \"%1\" cannot be made.")
                                 .arg(QDir::toNativeSeparators(folder.absoluteFilePath())));
        return;
    }
    // The dialog forgets what was typed once it closes.
    folder_ = folder.absoluteFilePath();
    QFileDialog::accept();
}

} // namespace qx::ui
