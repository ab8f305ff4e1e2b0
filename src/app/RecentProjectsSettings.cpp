#include "app/RecentProjectsSettings.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

namespace qx::ui {

namespace {

const QString kKey = QStringLiteral("RecentProjects");

// Named here rather than through the application's names, so the program
// and its window tests read and write the same file.
QSettings UserSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quiltix"),
                     QStringLiteral("quiltix"));
}

} // namespace

std::vector<std::string> LoadRecentProjects()
{
    std::vector<std::string> folders;
    for (const QString& folder : UserSettings().value(kKey).toStringList())
        folders.push_back(QFile::encodeName(folder).toStdString());
    return folders;
}

void SaveRecentProjects(const std::vector<std::string>& folders)
{
    QStringList list;
    for (const std::string& folder : folders)
        list << QFile::decodeName(QByteArray::fromStdString(folder));
    QSettings settings = UserSettings();
    settings.setValue(kKey, list);
}

} // namespace qx::ui
