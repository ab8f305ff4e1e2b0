#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qx::ui {

// Controls that carry their caption as their accessible name, so screen
// readers and desktop test tools find them by what the user reads. A label's
// name is the text it shows, whenever that changes, so it is left to Qt.
QLabel* CaptionLabel(const QString& caption, QWidget* parent);
QCheckBox* CaptionCheckBox(const QString& caption, bool checked, QWidget* parent);
QRadioButton* CaptionRadio(const QString& caption, bool checked, QWidget* parent);
QPushButton* CaptionButton(const QString& caption, QWidget* parent);
QGroupBox* CaptionGroup(const QString& caption, QWidget* parent);

// A label whose text changes; `name` says what it shows and is its
// accessible description, while its name follows the text.
QLabel* ValueLabel(const QString& name, const QString& text, QWidget* parent);

// A fixed-size picture, named by the caption shown beside it.
QLabel* PictureLabel(const QString& name, int width, int height, QWidget* parent);

} // namespace qx::ui
