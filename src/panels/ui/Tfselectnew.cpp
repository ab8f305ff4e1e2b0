/*
 * Mode chooser. Three picture buttons open the Beginner, Advanced or Tile panel, and a Help button
 * opens the help PDF in the application folder. An event filter on each mode button shows that
 * mode's description in the memo when the pointer is over it. A main image passed in through
 * StartWithMainImage is loaded into whichever panel opens, then forgotten. Escape closes the
 * window.
 */
#include "panels/ui/Tfselectnew.h"

#include "common/ui/Captions.h"
#include "common/ui/UserInteraction.h"
#include "common/ui/WindowPlacement.h"
#include "panels/ui/MainImagePage.h"
#include "panels/ui/ModePanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace qx::ui {

namespace {

// Shown in the memo while the pointer is over SpeedButton1; the two lists below belong to
// SpeedButton2 and SpeedButton5.
const QStringList kBeginnerLines = {
    QStringLiteral("-= Beginner Mode =-"),
    QStringLiteral("Very easy to use, click a few buttons to get your photomosaic done."),
    QStringLiteral("Standard Paper Size and Resolution for your choice"),
    QStringLiteral("We already set render parameters to most popular values to get fair quality."),
    QStringLiteral("However, many advanced fuctions are disabled in this mode"),
};

const QStringList kAdvancedLines = {
    QStringLiteral("-= Intermediate Mode =-"),
    QStringLiteral("More user defined parameters, you may need more practice to get better output quality"),
    QStringLiteral("Custom Paper Size and Resolution allowed"),
    QStringLiteral("Render parameters can be modified as your wish"),
    QStringLiteral("======================"),
    QStringLiteral("For more details, read the manual"),
};

const QStringList kTileLines = {
    QStringLiteral("-= Tile Mosaic Plan=-"),
    QStringLiteral("Create mosaic from actual tiles, produce a mosaic image"),
    QStringLiteral("and output a construction plan for the "),
    QStringLiteral(" "),
    QStringLiteral("In this mode, quiltix will not adjust colors of tiles "),
    QStringLiteral("all tiles keep will their orginal colors"),
    QStringLiteral("======================"),
    QStringLiteral("For more details, visit forum to see the real sample."),
};

constexpr int kModeButtonSide = 105;

// A mosaic of `cells` x `cells` coloured squares; with grout, the squares
// stand apart like laid tiles.
QPixmap ModePicture(int cells, bool grout)
{
    // The picture is 88 px, 17 less than the button, and matches the icon size that
    // BuildModeButton sets.
    const int side = kModeButtonSide - 17;
    QPixmap picture(side, side);
    picture.fill(grout ? QColor(210, 205, 195) : Qt::white);
    QPainter painter(&picture);
    // A fractional step makes the squares fill the whole side: 88 px over 3 cells gives steps of
    // about 29.33 px.
    const double step = static_cast<double>(side) / cells;
    // Grout takes 12% of each step, half on each side. With 4 cells the step is 22 px and the gap
    // 2.64 px, so each square is 19.36 px wide and offset by 1.32 px.
    const double gap = grout ? step * 0.12 : 0.0;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // The hue depends on position and on the cell count, so each mode's picture differs.
            // For example, 3 cells at x 1, y 0 give (47 + 0 + 87) % 360 = 134.
            const int hue = (x * 47 + y * 83 + cells * 29) % 360;
            // Saturation cycles through 150, 180 and 210 with x + y, and value through 170, 190,
            // 210 and 230 with x * y.
            painter.fillRect(QRectF(x * step + gap / 2, y * step + gap / 2, step - gap, step - gap),
                             QColor::fromHsv(hue, 150 + (x + y) % 3 * 30, 170 + (x * y) % 4 * 20));
        }
    return picture;
}

} // namespace

Tfselectnew::Tfselectnew(UserInteraction& interaction, const QString& appFolder, ModePanel& beginner,
                         ModePanel& advanced, ModePanel& tile, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), interaction_(interaction),
      appFolder_(appFolder), beginner_(beginner), advanced_(advanced), tile_(tile)
{
    setWindowTitle(QStringLiteral("Choose a mode you wish to use"));
    setAccessibleName(windowTitle());
    auto* buttons = new QHBoxLayout;
    // Beginner uses 3 x 3 squares and Advanced 6 x 6 without grout. Tile uses 4 x 4 with grout, so
    // it looks like laid tiles.
    buttons->addWidget(BuildModeButton(SpeedButton1, QStringLiteral("Beginner Photomosaic"), 3, false));
    buttons->addWidget(BuildModeButton(SpeedButton2, QStringLiteral("Advanced Photomosaic"), 6, false));
    buttons->addWidget(BuildModeButton(SpeedButton5, QStringLiteral("Tile Mosaic Plan"), 4, true));
    SpeedButton7 = new QToolButton(this);
    SpeedButton7->setText(QStringLiteral("Help"));
    SpeedButton7->setAccessibleName(QStringLiteral("Help"));
    // At least the layout's 65 x 65; a larger font widens it rather than
    // cutting its caption.
    SpeedButton7->setMinimumSize(65, 65);
    SpeedButton7->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    SpeedButton7->setIconSize(QSize(32, 32));
    SpeedButton7->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buttons->addWidget(SpeedButton7, 0, Qt::AlignTop);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setAccessibleName(QStringLiteral("Mode description"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(ValueLabel(QStringLiteral("Status"), QString(), status));
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(Memo1, 1);
    column->addWidget(status);
    column->setContentsMargins(12, 12, 12, 0);
    // Fixed at no less than 467 x 318, and grown to the size hint when fonts or captions need more
    // room.
    setFixedSize(QSize(467, 318).expandedTo(sizeHint()));
    CentreOnScreen(*this);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tfselectnew::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tfselectnew::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &Tfselectnew::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &Tfselectnew::SpeedButton7Click);
}

QWidget* Tfselectnew::BuildModeButton(QToolButton*& button, const QString& caption, int cells, bool grout)
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    button = new QToolButton(box);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setFixedSize(kModeButtonSide, kModeButtonSide);
    button->setIcon(ModePicture(cells, grout));
    button->setIconSize(QSize(kModeButtonSide - 17, kModeButtonSide - 17));
    // Mouse tracking delivers MouseMove with no button pressed, so the filter sees the pointer
    // moving over a button.
    button->setMouseTracking(true);
    button->installEventFilter(this);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addWidget(CaptionLabel(caption, box), 0, Qt::AlignHCenter);
    return box;
}

bool Tfselectnew::eventFilter(QObject* watched, QEvent* event)
{
    // Both Enter and MouseMove update the memo. The base result is returned, so the buttons still
    // get every event.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == SpeedButton1)
            Describe(kBeginnerLines);
        else if (watched == SpeedButton2)
            Describe(kAdvancedLines);
        else if (watched == SpeedButton5)
            Describe(kTileLines);
    }
    return QWidget::eventFilter(watched, event);
}

void Tfselectnew::Describe(const QStringList& lines)
{
    // Identical text is not set again, because a reset on every mouse move would throw away the
    // memo's scroll position and selection.
    if (Memo1->toPlainText() == lines.join(QLatin1Char('\n')))
        return;
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tfselectnew::StartWithMainImage(const std::filesystem::path& picture)
{
    mainImage_ = picture;
}

void Tfselectnew::OpenPanel(ModePanel& panel)
{
    // The panel's opening routine runs before the main image is loaded into it, and the chooser
    // closes in between.
    panel.OpenForNewProject();
    close();
    // std::exchange passes the path on and empties mainImage_, so a later choice does not load the
    // same image again.
    if (!mainImage_.empty())
        panel.MainImage->LoadMainImage(std::exchange(mainImage_, {}));
}

void Tfselectnew::SpeedButton1Click()
{
    OpenPanel(beginner_);
}

void Tfselectnew::SpeedButton2Click()
{
    OpenPanel(advanced_);
}

void Tfselectnew::SpeedButton5Click()
{
    OpenPanel(tile_);
}

void Tfselectnew::SpeedButton7Click()
{
    // The message is passed along for the helper to show when the file cannot be opened.
    OpenAppFolderFile(interaction_, this, appFolder_, QStringLiteral("qx8help.pdf"),
                      QStringLiteral("qx8help.pdf file is missing."));
}

void Tfselectnew::keyPressEvent(QKeyEvent* event)
{
    // Only Escape is handled here; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace qx::ui
