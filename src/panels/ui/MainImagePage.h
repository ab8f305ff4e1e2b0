#pragma once

#include "imaging/TBitmap24.h"
#include "imaging/TBitmap32.h"
#include "panels/MainImageChoice.h"

#include <QWidget>

#include <filesystem>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qx::ui {

class UserInteraction;

// The "Main Image" page every panel shares: the picture dialog, the fitted
// picture, its name, size and aspect, and the colour-level chart.
class MainImagePage final : public QWidget {
    Q_OBJECT
public:
    MainImagePage(UserInteraction& interaction, QWidget* parent = nullptr);

    // The file last chosen, the monochrome box and the picture's size.
    TMainImageChoice Choice() const;
    // A reduced copy of the picture for the page preview; empty before a load.
    const TBitmap32& Thumbnail() const { return thumbnail_; }
    QString FileNameText() const;
    // Loads and shows the picture as if it had been chosen in the dialog
    // (a picture dropped on the main window); an error box when it cannot
    // be read, which leaves the page as it was.
    void LoadMainImage(const std::filesystem::path& file);

    QPushButton* btloadmain = nullptr;
    QLabel* f2img1 = nullptr;
    QCheckBox* cbmonomain = nullptr;
    QLabel* lbmainfilename = nullptr;
    QLabel* lbmainsize = nullptr;
    QLabel* lbaspect1 = nullptr;
    QLabel* Image1 = nullptr;
    QRadioButton *btslrgb = nullptr, *btslr = nullptr, *btslg = nullptr, *btslb = nullptr;

signals:
    // The picture was shown again (loaded, or redisplayed after the dialog
    // was cancelled): the size recomputation follows.
    void MainImageShown();

public slots:
    void btloadmainClick();
    void cbmonomainClick();
    void btslrgbClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads and shows the chosen file; false after an error box.
    bool ShowChosenImage();

    UserInteraction& interaction_;
    TMainImageChoice choice_;
    TBitmap24 shown_;
    TBitmap32 thumbnail_;
};

} // namespace qx::ui
