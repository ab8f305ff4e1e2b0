#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace qx::ui {

// What the main window shows before there is a mosaic: how to begin (a new
// project, a saved one, the recent ones) and that pictures and projects can
// be dropped on the window.
class StartPage final : public QWidget {
    Q_OBJECT
public:
    explicit StartPage(QWidget* parent = nullptr);

    // The recent projects' folders, newest first; the list hides when empty.
    void ShowRecentProjects(const std::vector<std::string>& folders);

    QPushButton* NewButton = nullptr;
    QPushButton* LoadButton = nullptr;
    QLabel* RecentHeading = nullptr;
    QListWidget* RecentList = nullptr;

signals:
    void NewChosen();
    void LoadChosen();
    // A recent project was clicked or chosen with Enter: its folder.
    void RecentChosen(const QString& folder);
};

} // namespace qx::ui
