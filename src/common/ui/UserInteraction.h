#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace qx::ui {

enum class TAnswer { Yes, No, Cancel };

// What a save dialog gave: the name as typed (no extension added; empty when
// cancelled) and the filter chosen, one of those offered.
struct TSaveChoice {
    QString File;
    QString Filter;
};

// Every question, message, file or folder choice and shell hand-off the
// windows make goes through here, so tests answer them without a person.
// All calls are made on the GUI thread and block until answered.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // A box with Yes and No; true for Yes.
    virtual bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) = 0;
    // A box with Yes, No and Cancel.
    virtual TAnswer AskYesNoCancel(QWidget* owner, const QString& caption, const QString& text) = 0;
    // A box with OK.
    virtual void ShowMessage(QWidget* owner, const QString& caption, const QString& text) = 0;
    // Empty when cancelled. Filters are Qt's "Name (*.ext)" form.
    virtual QString ChooseFileToOpen(QWidget* owner, const QString& folder, const QString& filter) = 0;
    // Several files at once; empty when cancelled.
    virtual QStringList ChooseFilesToOpen(QWidget* owner, const QString& folder, const QString& filter) = 0;
    virtual TSaveChoice ChooseFileToSave(QWidget* owner, const QString& filter) = 0;
    // Starts in `folder`; a name typed without an extension gets `defaultSuffix`.
    virtual QString ChooseFileToSaveIn(QWidget* owner, const QString& folder, const QString& filter,
                                       const QString& defaultSuffix) = 0;
    // An existing folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* owner, const QString& folder) = 0;
    // A folder to write into: an existing one, or a new one whose name was
    // typed in the dialog, which is then made. Empty when cancelled.
    virtual QString ChooseFolderToWrite(QWidget* owner, const QString& folder) = 0;
    virtual std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial) = 0;
    // Opens a folder or a document with the desktop's default program;
    // false when no program took it. The desktop may find out only later
    // that no program opens it; with an owner, that is then said to the
    // owner in the box OpenOrSayWhere shows.
    virtual bool OpenWithDesktop(const QString& path, QWidget* owner) = 0;
};

// "No program on this computer opens "PATH".": the sentence of the
// "Caution" box that says so.
QString NoProgramOpensText(const QString& path);

// Opens a folder or a document with the desktop, or says in a "Caution" box
// that no program opens it, naming the path so the user can go there.
void OpenOrSayWhere(UserInteraction& interaction, QWidget* owner, const QString& path);

// Opens a file of the application folder (the manual, the toolkit) with
// the desktop, or says `missingMessage` in a "Caution" box when it is not
// there.
void OpenAppFolderFile(UserInteraction& interaction, QWidget* owner, const QString& appFolder, const QString& name,
                       const QString& missingMessage);

// The real thing: message boxes, file and colour dialogs, the desktop.
class DesktopInteraction final : public UserInteraction {
public:
    // `opener` hands documents and folders to the desktop (xdg-open); where
    // it is not installed, Qt's own way is taken.
    explicit DesktopInteraction(QString opener = QStringLiteral("xdg-open"));

    bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) override;
    TAnswer AskYesNoCancel(QWidget* owner, const QString& caption, const QString& text) override;
    void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override;
    QString ChooseFileToOpen(QWidget* owner, const QString& folder, const QString& filter) override;
    QStringList ChooseFilesToOpen(QWidget* owner, const QString& folder, const QString& filter) override;
    TSaveChoice ChooseFileToSave(QWidget* owner, const QString& filter) override;
    QString ChooseFileToSaveIn(QWidget* owner, const QString& folder, const QString& filter,
                               const QString& defaultSuffix) override;
    QString ChooseFolder(QWidget* owner, const QString& folder) override;
    QString ChooseFolderToWrite(QWidget* owner, const QString& folder) override;
    std::optional<QColor> ChooseColor(QWidget* owner, const QColor& initial) override;
    bool OpenWithDesktop(const QString& path, QWidget* owner) override;

private:
    QString opener_;
};

} // namespace qx::ui
