/*
 * Builds the page where the user picks the main picture, shows a fitted copy of it in a framed
 * label, reports its file name, size and aspect, and draws a colour-level chart for one channel. A
 * load can start from the button, a double-click on the picture or LoadMainImage; each path ends
 * in ShowChosenImage. ShowChosenImage decodes the file, greys it if the box is ticked and records
 * the full size in choice_. It keeps a fitted copy in shown_ for display and the chart, and a
 * reduced copy in thumbnail_ for the panel's page preview. A failed load puts back the previous
 * choice_ after an error box; a successful one emits MainImageShown.
 */
#include "panels/ui/MainImagePage.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/ui/Captions.h"
#include "common/ui/UserInteraction.h"
#include "imaging/Halftone.h"
#include "imaging/ImageFunctions.h"
#include "panels/ui/CellPhotosPage.h"
#include "panels/ui/PictureView.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <algorithm>

namespace qx::ui {

namespace {

// The chart label and the bitmap drawn into it share this size, so the chart fills the label
// exactly.
constexpr int kChartWidth = 128;
constexpr int kChartHeight = 48;
// The longest side, in pixels, of the thumbnail kept for the page preview.
constexpr int kThumbnailSide = 480;

// Scales the picture so that its longer side is at most kThumbnailSide, and never enlarges it. For
// example, 1920 x 1080 gives k = 0.25 and a 480 x 270 thumbnail, while 300 x 200 gives k = 1 and
// stays 300 x 200. The std::max(1, ...) keeps a thin picture at least one pixel wide: 4000 x 2
// gives a height of 0.24, which is raised to 1.
TBitmap32 Shrunk(const TBitmap32& picture)
{
    const double k = std::min(1.0, static_cast<double>(kThumbnailSide) / std::max(picture.Width(), picture.Height()));
    TBitmap32 thumbnail(std::max(1, static_cast<int>(picture.Width() * k)),
                        std::max(1, static_cast<int>(picture.Height() * k)));
    HalftoneResample(picture, thumbnail);
    return thumbnail;
}

} // namespace

MainImagePage::MainImagePage(UserInteraction& interaction, QWidget* parent)
    : QWidget(parent), interaction_(interaction)
{
    btloadmain = CaptionButton(QStringLiteral("Load Main Image"), this);
    f2img1 = PictureLabel(QStringLiteral("Main Image"), 400, 300, this);
    f2img1->setStyleSheet(QStringLiteral("background: white; border: 1px solid gray"));
    // The filter lets a double-click on the picture act as the load button; see eventFilter.
    f2img1->installEventFilter(this);
    cbmonomain = CaptionCheckBox(QStringLiteral("Monochrome"), false, this);
    lbmainfilename = ValueLabel(QStringLiteral("Main image file"), QStringLiteral("unknown"), this);
    lbmainsize = ValueLabel(QStringLiteral("Main image size"), QString(), this);
    lbaspect1 = ValueLabel(QStringLiteral("Main image aspect"), QString(), this);
    Image1 = PictureLabel(QStringLiteral("Color Level"), kChartWidth, kChartHeight, this);
    btslrgb = CaptionRadio(QStringLiteral("RGB"), true, this);
    btslr = CaptionRadio(QStringLiteral("R"), false, this);
    btslg = CaptionRadio(QStringLiteral("G"), false, this);
    btslb = CaptionRadio(QStringLiteral("B"), false, this);

    auto* channels = new QHBoxLayout;
    // All four radios share one slot, which finds whichever radio is checked rather than relying
    // on the sender.
    for (QRadioButton* radio : {btslrgb, btslr, btslg, btslb}) {
        channels->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &MainImagePage::btslrgbClick);
    }
    auto* grid = new QGridLayout(this);
    grid->addWidget(btloadmain, 0, 0);
    grid->addWidget(cbmonomain, 0, 1);
    grid->addWidget(f2img1, 1, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(CaptionLabel(QStringLiteral("File :"), this), 2, 0);
    grid->addWidget(lbmainfilename, 2, 1, 1, 2);
    grid->addWidget(CaptionLabel(QStringLiteral("Size :"), this), 3, 0);
    grid->addWidget(lbmainsize, 3, 1);
    grid->addWidget(CaptionLabel(QStringLiteral("Aspect :"), this), 4, 0);
    grid->addWidget(lbaspect1, 4, 1);
    // The chart spans rows 3 to 5 of the last column, beside the size and aspect rows.
    grid->addWidget(Image1, 3, 2, 3, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(channels, 6, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    // The stretch on the empty row 7 keeps the controls packed at the top when the page grows.
    grid->setRowStretch(7, 1);
    connect(btloadmain, &QPushButton::clicked, this, &MainImagePage::btloadmainClick);
    connect(cbmonomain, &QCheckBox::clicked, this, &MainImagePage::cbmonomainClick);
}

TMainImageChoice MainImagePage::Choice() const
{
    TMainImageChoice choice = choice_;
    // The monochrome flag is read from the box at call time, so it is current even after a toggle
    // that did not reload the picture.
    choice.Monochrome = cbmonomain->isChecked();
    return choice;
}

QString MainImagePage::FileNameText() const
{
    return lbmainfilename->text();
}

void MainImagePage::btloadmainClick()
{
    // The dialog opens in the folder of the last loaded file, or in the user's Pictures folder
    // before any load.
    const QString folder = choice_.File.empty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                                : QFileInfo(QString::fromStdString(choice_.File.string())).path();
    const QString chosen = interaction_.ChooseFileToOpen(this, folder, PanelPictureFilter());
    // A cancelled dialog, or a name that is not a file, redisplays the current file when there is
    // one, so MainImageShown still follows. With nothing loaded yet, nothing happens.
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        LoadMainImage(chosen.toStdString());
    else if (!choice_.File.empty())
        LoadMainImage(choice_.File);
}

void MainImagePage::LoadMainImage(const std::filesystem::path& file)
{
    // choice_.File must hold the new file before ShowChosenImage, which reads it. The saved copy
    // lets a failed load leave the page and its choice unchanged.
    const TMainImageChoice before = choice_;
    choice_.File = file;
    if (!ShowChosenImage()) {
        choice_ = before;
        return;
    }
    emit MainImageShown();
}

void MainImagePage::cbmonomainClick()
{
    // The toggle reloads the file from disk because shown_ holds only the fitted copy. It emits no
    // MainImageShown, and with no file chosen it does nothing.
    if (!choice_.File.empty())
        ShowChosenImage();
}

bool MainImagePage::ShowChosenImage()
{
    TBitmap32 picture;
    try {
        // A read failure from LoadImageFile, like the throw below, surfaces as a QuiltixError and
        // ends in the error box.
        LoadImageFile(picture, choice_.File);
        if (picture.Empty()) {
            // Only a file of no known type decodes to nothing; the type
            // test says why in the words the command line uses.
            ChooseMainImage(choice_.File, false);
            throw QuiltixError("The main image " + QuotedPath(choice_.File) + " could not be read as a picture.");
        }
    } catch (const QuiltixError& error) {
        interaction_.ShowMessage(this, QStringLiteral("Error"), QString::fromStdString(error.what()));
        return false;
    }
    // Greying comes before the fitting and the shrinking, so the display, the chart and the
    // thumbnail all follow the box.
    if (cbmonomain->isChecked())
        ConvertToGray(picture, picture, 1);
    // The recorded size is the full picture's, not the fitted copy's.
    choice_.Width = picture.Width();
    choice_.Height = picture.Height();
    // The target is 2 pixels smaller than the label in each direction, leaving room for its
    // 1-pixel border on either side.
    FitBitmapToRect(picture, shown_, {0, 0, f2img1->width() - 2, f2img1->height() - 2});
    thumbnail_ = Shrunk(picture);
    ShowBitmap(*f2img1, shown_);
    lbmainfilename->setText(QString::fromStdString(choice_.File.filename().string()));
    lbmainsize->setText(QStringLiteral("%1 x %2").arg(choice_.Width).arg(choice_.Height));
    // The aspect is the height per 100 of width, using integer division: 1920 x 1080 shows "56 /
    // 100".
    lbaspect1->setText(QStringLiteral("%1 / 100").arg(choice_.Height * 100 / choice_.Width));
    // Redraws the chart from the new shown_ for whichever channel is selected.
    btslrgbClick();
    return true;
}

void MainImagePage::btslrgbClick()
{
    const QRadioButton* radios[] = {btslrgb, btslr, btslg, btslb};
    // The position of the checked radio, 0 to 3 in the order RGB, R, G, B, is passed on as the
    // channel.
    const auto checked = std::find_if(std::begin(radios), std::end(radios), [](auto* r) { return r->isChecked(); });
    // No chart is drawn before a picture has been shown.
    if (checked == std::end(radios) || shown_.Empty())
        return;
    TBitmap24 chart(kChartWidth, kChartHeight);
    DrawHistogram(shown_, chart, static_cast<int>(checked - std::begin(radios)));
    ShowBitmap(*Image1, chart);
}

bool MainImagePage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the double-click, so the label gets no further handling of it.
    if (watched == f2img1 && event->type() == QEvent::MouseButtonDblClick) {
        btloadmainClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qx::ui
