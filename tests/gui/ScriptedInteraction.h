/*
 * Every override writes its arguments into public lists and returns a public answer field. A test
 * therefore sets the answers before acting and reads the lists afterwards. Questions and messages
 * are kept as caption and text joined by '|'.
 */
#pragma once

#include "common/ui/UserInteraction.h"

#include <QList>
#include <QStringList>

namespace qx::test {

// Answers the windows' questions from a script and records every message,
// so window tests run without a person.
class ScriptedInteraction final : public ui::UserInteraction {
public:
    bool AskYesNo(QWidget*, const QString& caption, const QString& text) override
    {
        Questions.append(caption + QLatin1Char('|') + text);
        return Yes;
    }
    ui::TAnswer AskYesNoCancel(QWidget*, const QString& caption, const QString& text) override
    {
        Questions.append(caption + QLatin1Char('|') + text);
        return ThreeWay;
    }
    void ShowMessage(QWidget*, const QString& caption, const QString& text) override
    {
        Messages.append(caption + QLatin1Char('|') + text);
    }
    QString ChooseFileToOpen(QWidget*, const QString& folder, const QString& filter) override
    {
        OpenFolders.append(folder);
        Filters.append(filter);
        return FileToOpen;
    }
    QStringList ChooseFilesToOpen(QWidget*, const QString& folder, const QString& filter) override
    {
        OpenFolders.append(folder);
        Filters.append(filter);
        return FilesToOpen;
    }
    // The filter chosen is SaveFilter, or the first one offered.
    ui::TSaveChoice ChooseFileToSave(QWidget*, const QString& filter) override
    {
        Filters.append(filter);
        // For example, "A (*.a);;B (*.b)" with no SaveFilter set gives "A (*.a)".
        return {FileToSave, SaveFilter.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0) : SaveFilter};
    }
    QString ChooseFileToSaveIn(QWidget*, const QString& folder, const QString& filter,
                               const QString& defaultSuffix) override
    {
        SaveFolders.append(folder);
        Filters.append(filter);
        Suffixes.append(defaultSuffix);
        return FileToSave;
    }
    // Both folder choices log into OpenFolders and return the same Folder, so the records cannot
    // tell them apart.
    QString ChooseFolder(QWidget*, const QString& folder) override
    {
        OpenFolders.append(folder);
        return Folder;
    }
    QString ChooseFolderToWrite(QWidget*, const QString& folder) override
    {
        OpenFolders.append(folder);
        return Folder;
    }
    // Records nothing; it only returns Colour.
    std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return Colour; }
    bool OpenWithDesktop(const QString& path, QWidget*) override
    {
        Opened.append(path);
        return DesktopOpens;
    }

    // Answers, read on every call and never changed here, so one setting serves all later
    // questions until the test changes it.
    bool Yes = true;
    ui::TAnswer ThreeWay = ui::TAnswer::No;
    QString FileToOpen;
    QString FileToSave;
    QString SaveFilter;
    QStringList FilesToOpen;
    QString Folder;
    std::optional<QColor> Colour;
    // Records kept in call order; a test that needs a clean slate clears them itself.
    QStringList Questions;
    QStringList Messages;
    QStringList OpenFolders;
    QStringList Filters;
    QStringList SaveFolders;
    QStringList Suffixes;
    QStringList Opened;
    bool DesktopOpens = true; // a program takes what the window hands the desktop
};

} // namespace qx::test
