#pragma once

#include "imaging/TBitmap32.h"
#include "matching/Candidates.h"
#include "matching/TileAssignment.h"
#include "workspace/CellEdit.h"

#include <QWidget>

#include <array>

class QLabel;
class QScrollBar;

namespace qx {
struct Session;
}

namespace qx::ui {

class UserInteraction;

// The tile image picker: the photos acceptable for one cell, best first,
// four at a time as they would look in the cell; a click puts the photo
// into the cell. From the keyboard the arrows move between the candidates,
// Enter, Return or Space puts the focused one into the cell and Escape
// closes the window. The window only hides when closed.
class Tftileimgpicker final : public QWidget {
    Q_OBJECT
public:
    Tftileimgpicker(Session& session, UserInteraction& interaction, QWidget* parent = nullptr);

    // Builds the target cell's list and shows its first four candidates.
    void PrepareFor(TCellRef target);
    const TCandidateList& Candidates() const { return list_; }
    int FirstShown() const { return first_; }
    // The candidate the keyboard is on, counted from the list's start.
    int FocusedEntry() const { return focused_; }

    QLabel* Label1 = nullptr;
    QLabel* lbtotalcount = nullptr;
    std::array<QLabel*, 4> Images{};
    std::array<QLabel*, 4> Labels{};
    QScrollBar* ScrollBar1 = nullptr;

signals:
    // A candidate was put into the target cell and drawn into the mosaic.
    void CellEdited(const qx::TCellEdit& edit);

public slots:
    void ScrollBar1Change(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowCandidates();
    void StepFocus(int step);
    void ShowFocus();
    void ApplyEntry(int entry);

    Session& session_;
    UserInteraction& interaction_;
    TCellRef target_;
    TCandidateList list_;
    int first_ = 0;
    int focused_ = 0;
    TBitmap32 scratch_;
};

} // namespace qx::ui
