#pragma once

#include "imaging/CurveEditor.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace qx {
class QuiltixError;
struct Session;
class TqxProject07;
}

namespace qx::ui {

class UserInteraction;
using qx::TCurveEditorMode;

// The curve point editor: the five points of the enhance or alpha curve,
// dragged with the mouse on the curve picture (or on the table preview,
// which takes the same actions), saved to and loaded from curve files, and
// applied to the project of the panel that opened it. Every change goes
// straight into the session's curve store of the mode. A tool window of its
// parent that only hides when closed.
class Tfpedit final : public QWidget {
    Q_OBJECT
public:
    Tfpedit(Session& session, UserInteraction& interaction, QWidget* parent = nullptr);

    // Starts from the mode's store, names the project Apply writes, shows
    // the window. Does not wait. The target must outlive the window's use.
    void OpenFor(TCurveEditorMode mode, TqxProject07& target);

    const TCurveEditor& Editor() const { return editor_; }

    QLabel* Label1 = nullptr;
    QLabel* img1 = nullptr;
    QLabel* img2 = nullptr;
    QLabel* CurveAxis = nullptr;
    QLabel* TableAxis = nullptr;
    QPushButton* btdefault = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* btapply = nullptr;

public slots:
    void btdefaultClick();
    void Button4Click();
    void Button5Click();
    void btapplyClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Redraw();
    QString DialogFolder() const;
    void ShowError(const QuiltixError& error);

    Session& session_;
    UserInteraction& interaction_;
    TCurveEditor editor_;
    TqxProject07* target_ = nullptr;
};

} // namespace qx::ui
