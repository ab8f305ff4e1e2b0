#pragma once

#include <QWidget>

#include <filesystem>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace qx::ui {

class ModePanel;
class UserInteraction;

// The mode chooser through which every new project starts: three picture
// buttons open the Beginner, Advanced and Tile panels, the text box
// describes the mode under the mouse, and Help opens the manual.
class Tfselectnew final : public QWidget {
    Q_OBJECT
public:
    // The panels live as long as the chooser's owner; appFolder holds the manual.
    Tfselectnew(UserInteraction& interaction, const QString& appFolder, ModePanel& beginner, ModePanel& advanced,
                ModePanel& tile, QWidget* parent = nullptr);

    QToolButton* SpeedButton1 = nullptr; // "Beginner Photomosaic"
    QToolButton* SpeedButton2 = nullptr; // "Advanced Photomosaic"
    QToolButton* SpeedButton5 = nullptr; // "Tile Mosaic Plan"
    QToolButton* SpeedButton7 = nullptr; // "Help"
    QPlainTextEdit* Memo1 = nullptr;

    // The next panel opened from here starts with this main image (a
    // picture dropped on the main window); an empty path forgets it.
    void StartWithMainImage(const std::filesystem::path& picture);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void SpeedButton7Click();

protected:
    // Escape closes the chooser, as it would a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildModeButton(QToolButton*& button, const QString& caption, int cells, bool grout);
    void Describe(const QStringList& lines);
    void OpenPanel(ModePanel& panel);

    UserInteraction& interaction_;
    QString appFolder_;
    ModePanel& beginner_;
    ModePanel& advanced_;
    ModePanel& tile_;
    std::filesystem::path mainImage_;
};

} // namespace qx::ui
