/*
 * A tool window that edits curve points through a TCurveEditor bound to the session's curves. The
 * constructor builds the pictures and buttons, wires the buttons to their slots, and opens the
 * editor in enhance mode so both pictures have something to draw. OpenFor switches the mode and
 * the project Apply writes to, then shows the window. Mouse events on the two pictures are caught
 * in eventFilter and passed to the editor's Press, Move and Release, each followed by a Redraw.
 * Default, Save and Load go through the editor and report a QuiltixError as a message, and Apply
 * hands both project curves to the editor before closing.
 */
#include "imaging/ui/Tfpedit.h"

#include "common/QuiltixError.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "imaging/ui/CurvePictures.h"
#include "project/TqxProject07.h"
#include "session/Session.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace qx::ui {

namespace fs = std::filesystem;

namespace {

// The texts that depend on the mode: the window title, the file dialog filter and the default file
// suffix.
struct TModeTexts {
    QString Title;
    QString Filter;
    QString Suffix;
};

TModeTexts TextsOf(TCurveEditorMode mode)
{
    // Any mode other than Enhance gets the alpha texts.
    if (mode == TCurveEditorMode::Enhance)
        return {QStringLiteral("Color Enhance Points Setup"), QStringLiteral("Color Enhance Config (*.ehc)"),
                QStringLiteral("ehc")};
    return {QStringLiteral("Alpha Mainimg Points Setup"), QStringLiteral("MainImage Alpha Config (*.amc)"),
            QStringLiteral("amc")};
}

// The size is fixed and the pixmap sits at the top left, so a mouse position on the label equals
// the pixel position in the drawn picture the editor receives.
QLabel* NewPicture(QWidget* parent, const QString& name, QSize size)
{
    auto* picture = new QLabel(parent);
    picture->setAccessibleName(name);
    picture->setFixedSize(size);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QPushButton* NewButton(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setAccessibleName(caption);
    return button;
}

fs::path PathOf(const QString& text)
{
    return fs::path(text.toStdString());
}

} // namespace

// Qt::Tool makes this a tool window of its parent.
Tfpedit::Tfpedit(Session& session, UserInteraction& interaction, QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session), interaction_(interaction), editor_(session.Curves)
{
    setWindowTitle(QStringLiteral("Point Editor"));
    setAccessibleName(windowTitle());
    BuildControls();
    resize(567, 430);
    // The window is sized before centring, so centring uses the final size.
    CentreOnScreen(*this);
    connect(btdefault, &QPushButton::clicked, this, &Tfpedit::btdefaultClick);
    connect(Button4, &QPushButton::clicked, this, &Tfpedit::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tfpedit::Button5Click);
    connect(btapply, &QPushButton::clicked, this, &Tfpedit::btapplyClick);
    // Until OpenFor is called, target_ stays null, so Apply only closes the window.
    editor_.Open(TCurveEditorMode::Enhance);
    Redraw();
}

// Pictures at their drawn sizes, the axes under them, the buttons along
// the bottom.
void Tfpedit::BuildControls()
{
    Label1 = new QLabel(this);
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    Label1->setFont(titleFont);
    img1 = NewPicture(this, QStringLiteral("Curve"), QSize(kCurvePictureWidth, kCurvePictureHeight));
    img2 = NewPicture(this, QStringLiteral("Curve Table"), QSize(kTablePictureSize, kTablePictureSize));
    CurveAxis = NewPicture(this, QStringLiteral("Curve Axis"), QSize(kCurvePictureWidth, 22));
    TableAxis = NewPicture(this, QStringLiteral("Curve Table Axis"), QSize(kTablePictureSize, 22));
    CurveAxis->setPixmap(QPixmap::fromImage(DrawCurveAxis(kCurvePictureWidth)));
    TableAxis->setPixmap(QPixmap::fromImage(DrawCurveAxis(kTablePictureSize)));
    // Mouse tracking delivers MouseMove without a pressed button, and the filter routes the
    // pictures' events to eventFilter.
    for (QLabel* picture : {img1, img2}) {
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }
    btdefault = NewButton(this, QStringLiteral("Default"));
    Button4 = NewButton(this, QStringLiteral("Save"));
    Button5 = NewButton(this, QStringLiteral("Load"));
    btapply = NewButton(this, QStringLiteral("Apply"));

    auto* pictures = new QGridLayout;
    pictures->setHorizontalSpacing(5);
    pictures->setVerticalSpacing(2);
    pictures->addWidget(img1, 0, 0);
    pictures->addWidget(img2, 0, 1);
    pictures->addWidget(CurveAxis, 1, 0);
    pictures->addWidget(TableAxis, 1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btdefault, Button4, Button5})
        buttons->addWidget(button);
    // The stretch pushes Apply to the right end, away from the other three buttons.
    buttons->addStretch();
    buttons->addWidget(btapply);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(16, 12, 15, 16);
    page->addWidget(Label1);
    page->addLayout(pictures);
    page->addStretch();
    page->addLayout(buttons);
}

void Tfpedit::OpenFor(TCurveEditorMode mode, TqxProject07& target)
{
    target_ = &target;
    // The editor is reopened on each call, so the pictures show the store of the mode that was
    // asked for.
    editor_.Open(mode);
    Label1->setText(TextsOf(mode).Title);
    Label1->setAccessibleName(Label1->text());
    Redraw();
    show();
    raise();
    activateWindow();
}

void Tfpedit::Redraw()
{
    img1->setPixmap(QPixmap::fromImage(DrawCurvePicture(editor_)));
    img2->setPixmap(QPixmap::fromImage(DrawCurveTablePicture(editor_)));
}

QString Tfpedit::DialogFolder() const
{
    return QString::fromStdString(CurveDialogFolder(session_.AppFolder).string());
}

void Tfpedit::ShowError(const QuiltixError& error)
{
    interaction_.ShowMessage(this, QStringLiteral("Error"), QString::fromUtf8(error.what()));
}

void Tfpedit::btdefaultClick()
{
    try {
        // The pictures are redrawn only when LoadDefault reports true; otherwise they stay as they
        // are.
        if (editor_.LoadDefault(session_.AppFolder))
            Redraw();
    } catch (const QuiltixError& e) {
        ShowError(e);
    }
}

void Tfpedit::Button4Click()
{
    const TModeTexts texts = TextsOf(editor_.Mode());
    const QString file = interaction_.ChooseFileToSaveIn(this, DialogFolder(), texts.Filter, texts.Suffix);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    try {
        // Saving does not change the points, so no redraw follows.
        editor_.Save(PathOf(file));
    } catch (const QuiltixError& e) {
        ShowError(e);
    }
}

void Tfpedit::Button5Click()
{
    const QString file = interaction_.ChooseFileToOpen(this, DialogFolder(), TextsOf(editor_.Mode()).Filter);
    if (file.isEmpty())
        return;
    try {
        editor_.Load(PathOf(file));
        // When Load throws, the redraw is skipped and the message is shown.
        Redraw();
    } catch (const QuiltixError& e) {
        ShowError(e);
    }
}

void Tfpedit::btapplyClick()
{
    // ApplyTo receives both curves of the project, and without a target the window only closes.
    if (target_ != nullptr)
        editor_.ApplyTo(target_->EnhanceCurve, target_->AlphaCurve);
    close();
}

bool Tfpedit::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object take the normal path.
    if (watched != img1 && watched != img2)
        return QWidget::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    // The fractional position is rounded to the nearest pixel: (10.6, 3.2) becomes (11, 3).
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (type == QEvent::MouseButtonPress)
        editor_.Press(at.x(), at.y());
    else if (type == QEvent::MouseMove)
        editor_.Move(at.x(), at.y());
    else
        editor_.Release();
    // Every mouse event redraws, including moves with no button held, and returning true consumes
    // the event so the label never sees it.
    Redraw();
    return true;
}

} // namespace qx::ui
