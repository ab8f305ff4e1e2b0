/*
 * Builds the candidate picker: a row of kPickerPictures picture labels, each with a difference
 * label below, over a scroll bar whose position is the list index of the first candidate shown.
 * PrepareFor builds the pick list for a cell and resets position and focus; ShowCandidates redraws
 * the row from first_, and ShowFocus highlights the slot of focused_, an index into the whole
 * list. Arrow keys step the focus, scrolling when it leaves the row; a click or Enter, Return or
 * Space applies the focused candidate and emits CellEdited with the result.
 */
#include "workspace/ui/Tftileimgpicker.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "session/Session.h"
#include "workspace/TilePicker.h"
#include "workspace/ui/BitmapImage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QScrollBar>

#include <algorithm>

namespace qx::ui {

namespace {

QPixmap GreySquare()
{
    // Slots past the list's end and candidates whose picture could not be prepared both show this
    // grey square.
    QPixmap square(kPickerPictureSize, kPickerPictureSize);
    square.fill(Qt::gray);
    return square;
}

} // namespace

// A tool window of the main window: above it, without covering the boxes.
Tftileimgpicker::Tftileimgpicker(Session& session, UserInteraction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session), interaction_(interaction)
{
    setWindowTitle(QStringLiteral("Select one form these images."));
    setAccessibleName(windowTitle());
    Label1 = new QLabel(QStringLiteral("Compatible Images for selected tile:"), this);
    lbtotalcount = new QLabel(QStringLiteral("Total Count ="), this);
    lbtotalcount->setAccessibleDescription(QStringLiteral("Total Count"));
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setAccessibleName(QStringLiteral("Candidates"));
    // An empty range until PrepareFor sets it from the list's count.
    ScrollBar1->setRange(0, 0);
    ScrollBar1->setSingleStep(1);
    // Both steps move the row by one candidate.
    ScrollBar1->setPageStep(1);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(lbtotalcount, 0, 2, 1, 2);
    for (int k = 0; k < kPickerPictures; ++k) {
        auto* image = new QLabel(this);
        image->setFixedSize(kPickerPictureSize, kPickerPictureSize);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setAccessibleName(QStringLiteral("Candidate %1").arg(k + 1));
        image->setPixmap(GreySquare());
        // Each picture can take keyboard focus; the event filter turns its focus and clicks into
        // the picker's focus and apply.
        image->setFocusPolicy(Qt::StrongFocus);
        image->installEventFilter(this);
        auto* label = new QLabel(this);
        // The focused candidate's difference is drawn highlighted.
        label->setBackgroundRole(QPalette::Highlight);
        label->setAccessibleDescription(QStringLiteral("Difference %1").arg(k + 1));
        Images[static_cast<std::size_t>(k)] = image;
        Labels[static_cast<std::size_t>(k)] = label;
        grid->addWidget(image, 1, k);
        grid->addWidget(label, 2, k);
    }
    grid->addWidget(ScrollBar1, 3, 0, 1, kPickerPictures);
    resize(601, 214);
    CentreOnScreen(*this);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &Tftileimgpicker::ScrollBar1Change);
}

void Tftileimgpicker::PrepareFor(TCellRef target)
{
    target_ = target;
    list_ = BuildPickList(session_, target);
    first_ = 0;
    focused_ = 0;
    {
        // The blocker keeps the reset from calling ScrollBar1Change twice; ShowCandidates below
        // draws once instead.
        const QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setRange(0, PickerScrollMaximum(list_.Count));
        ScrollBar1->setValue(0);
    }
    ShowCandidates();
}

void Tftileimgpicker::ScrollBar1Change(int position)
{
    first_ = position;
    // Scrolling drags the focus along to stay in the row: with a row of 8, scrolling to 10 moves a
    // focus at 3 to 10 and one at 20 to 17.
    focused_ = std::clamp(focused_, first_, first_ + kPickerPictures - 1);
    ShowCandidates();
}

void Tftileimgpicker::StepFocus(int step)
{
    // StepPickerFocus gives the new focus and the first entry that keeps it in the row.
    const TPickerFocus to = StepPickerFocus({focused_, first_}, list_.Count, step);
    focused_ = to.Entry;
    if (to.First != first_)
        ScrollBar1->setValue(to.First);
    else
        ShowFocus();
}

void Tftileimgpicker::ShowFocus()
{
    for (int k = 0; k < kPickerPictures; ++k) {
        const bool focused = first_ + k == focused_;
        QLabel* label = Labels[static_cast<std::size_t>(k)];
        label->setAutoFillBackground(focused);
        label->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
        // The hasFocus check stops the FocusIn this raises from running ShowFocus through the
        // event filter again and again.
        if (focused && isVisible() && !Images[static_cast<std::size_t>(k)]->hasFocus())
            Images[static_cast<std::size_t>(k)]->setFocus(Qt::OtherFocusReason);
    }
}

void Tftileimgpicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus cannot be given while hidden, so it is given once the window shows.
    ShowFocus();
}

void Tftileimgpicker::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        StepFocus(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        StepFocus(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With an empty list focused_ is 0, past the end, and ApplyEntry ignores it.
        ApplyEntry(focused_);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        // QWidget's handler ignores the key, so it passes on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void Tftileimgpicker::ShowCandidates()
{
    lbtotalcount->setText(QStringLiteral("Total Count =") + QString::number(list_.Count));
    for (int k = 0; k < kPickerPictures; ++k) {
        QLabel* image = Images[static_cast<std::size_t>(k)];
        QLabel* label = Labels[static_cast<std::size_t>(k)];
        // Every slot is cleared first, so one past the list's end stays grey and unlabelled.
        image->setPixmap(GreySquare());
        label->clear();
        image->setAccessibleDescription(QString());
        const int entry = first_ + k;
        // Names follow the list position, not the slot: slot 0 with first_ at 12 is Candidate 13.
        image->setAccessibleName(QStringLiteral("Candidate %1").arg(entry + 1));
        if (entry >= list_.Count)
            continue;
        const TCandidate& e = list_.Entries[static_cast<std::size_t>(entry)];
        TBitmap24 picture;
        // A picture that cannot be prepared leaves the grey square, but the difference is still
        // shown.
        if (PrepareCandidatePicture(session_, target_, e, scratch_, picture)) {
            QPixmap shown = GreySquare();
            // Drawn over the grey square, so a picture smaller than the square leaves grey round
            // its right and bottom.
            QPainter(&shown).drawImage(0, 0, ToQImage(picture));
            image->setPixmap(shown);
        }
        label->setText(QStringLiteral("Absolute Difference: ") + QString::number(ShownDifference(e.Difference)));
        image->setAccessibleDescription(label->text());
    }
    ShowFocus();
}

void Tftileimgpicker::ApplyEntry(int entry)
{
    if (entry >= list_.Count)
        return;
    try {
        // On a QuiltixError the message is shown and CellEdited is not emitted.
        emit CellEdited(ApplyCandidate(session_, target_, list_.Entries[static_cast<std::size_t>(entry)]));
    } catch (const QuiltixError& e) {
        interaction_.ShowMessage(this, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
}

bool Tftileimgpicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn)
        for (int k = 0; k < kPickerPictures; ++k)
            if (watched == Images[static_cast<std::size_t>(k)] && first_ + k < std::max(list_.Count, 1)) {
                focused_ = first_ + k;
                if (event->type() == QEvent::MouseButtonRelease)
                    ApplyEntry(focused_);
                else
                    ShowFocus();
            }
    // The event goes on in every case, so the label still gets its own focus and click handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace qx::ui
