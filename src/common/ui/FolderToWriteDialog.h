#pragma once

#include <QFileDialog>

namespace qx::ui {

// A folder chooser that also takes the name of a folder not made yet: the
// name typed is made into a folder when the dialog is accepted, where the
// plain chooser would say the folder is not found. For exports, which want
// a new, empty folder.
class FolderToWriteDialog final : public QFileDialog {
    Q_OBJECT
public:
    FolderToWriteDialog(QWidget* owner, const QString& folder);

    // The folder chosen or made; empty until accepted.
    QString Folder() const;

public slots:
    void accept() override;

private:
    QString folder_;
};

} // namespace qx::ui
