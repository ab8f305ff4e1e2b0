#pragma once

#include "panels/PanelVariant.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qx::ui {

class UserInteraction;

// The "Output" page: the project summary, the project directory with its
// folder chooser, and the create button.
class OutputPage final : public QWidget {
    Q_OBJECT
public:
    OutputPage(UserInteraction& interaction, TPanelKind panel, QWidget* parent = nullptr);

    void ShowSummary(const std::vector<std::string>& lines);
    // The directory part of Eprjdir: the text up to its last separator.
    // Empty when the text holds no separator.
    std::filesystem::path ProjectDirectory() const;
    void SetProjectDirectory(const std::filesystem::path& folder);
    // Whether "SafeMode Rendering" is checked; nullopt on the Tile panel,
    // which does not offer it.
    std::optional<bool> SafeMode() const;

    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Eprjdir = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* cbsafe = nullptr; // not on the Tile panel
    QPushButton* sboutput = nullptr;

public slots:
    void Button2Click();

private:
    UserInteraction& interaction_;
};

} // namespace qx::ui
