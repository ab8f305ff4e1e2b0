/*
 * Saves a 640x480 bitmap of one colour into a temporary folder and hands its path and a set of
 * labels to ShowPhotoPreview. It then checks the size and aspect texts, the scaled picture, and
 * the first and last info pixmaps.
 */
#include "imaging/BmpCodec.h"
#include "workspace/ui/PhotoPreviewView.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class PhotoPreviewViewTest : public QObject {
    Q_OBJECT

private slots:
    void showsPictureTextsAndColourInformation()
    {
        QTemporaryDir dir;
        const std::filesystem::path file = dir.filePath(QStringLiteral("photo.bmp")).toStdString();
        qx::TBitmap32 photo(640, 480);
        photo.Clear(qx::Color32(30, 90, 200));
        qx::SaveBmp32(file, photo);

        QLabel picture, size, aspect;
        picture.setFixedSize(160, 160);
        QLabel info[5];
        qx::ui::TPhotoPreviewControls controls{&picture, &size, &aspect, {&info[0], &info[1], &info[2], &info[3], &info[4]}};
        qx::ui::ShowPhotoPreview(file, false, controls);

        QCOMPARE(size.text(), QStringLiteral("640x480 pixels"));
        // The aspect is width over height, 640 / 480, written with four decimals.
        QCOMPARE(aspect.text(), QStringLiteral("1.3333"));
        // Scaling 640x480 to fit the 160x160 label keeps 4:3, so the width fills 160 and the
        // height comes to 120.
        QCOMPARE(picture.pixmap().size(), QSize(160, 120));
        QCOMPARE(picture.pixmap().toImage().pixel(80, 60), qRgb(30, 90, 200));
        QCOMPARE(info[0].pixmap().size(), QSize(128, 48));
        QCOMPARE(info[4].pixmap().toImage().pixel(5, 5), qRgb(30, 90, 200));
    }
};

QTEST_MAIN(PhotoPreviewViewTest)
#include "PhotoPreviewViewTest.moc"
