/*
 * Makes Qt controls whose accessible name is their caption trimmed of surrounding space, so
 * assistive tools find them by the text shown. Labels differ: a caption label gets no name of its
 * own, and a value label carries what it shows as its accessible description. A picture label
 * takes a given name, a fixed size and centred content.
 */
#include "common/ui/Captions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace qx::ui {

QLabel* CaptionLabel(const QString& caption, QWidget* parent)
{
    // No accessible name is set here, so Qt names the label by its current text.
    return new QLabel(caption, parent);
}

QCheckBox* CaptionCheckBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setAccessibleName(caption.trimmed());
    box->setChecked(checked);
    return box;
}

QRadioButton* CaptionRadio(const QString& caption, bool checked, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setAccessibleName(caption.trimmed());
    radio->setChecked(checked);
    return radio;
}

QPushButton* CaptionButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(caption.trimmed());
    return button;
}

QGroupBox* CaptionGroup(const QString& caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setAccessibleName(caption.trimmed());
    return group;
}

QLabel* ValueLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAccessibleDescription(name);
    return label;
}

QLabel* PictureLabel(const QString& name, int width, int height, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setAccessibleName(name);
    picture->setFixedSize(width, height);
    picture->setAlignment(Qt::AlignCenter);
    return picture;
}

} // namespace qx::ui
