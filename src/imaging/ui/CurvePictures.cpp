/*
 * Draws the point editor's pictures with QPainter: the curve picture with its grid, numbered
 * points and polyline; a bar picture of the curve table; and an axis strip for under a picture.
 * Each function makes a fresh QImage and paints it in one pass. The picture's y runs downward, so
 * curve values are drawn at the picture height minus the value.
 */
#include "imaging/ui/CurvePictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace qx::ui {

namespace {

const QColor kGridColour(192, 192, 192);
const QColor kScaleColour(128, 128, 128);
const QColor kBarColour(128, 128, 128);
constexpr int kTextPixels = 10;

QImage WhitePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

void UseSmallFont(QPainter& painter)
{
    QFont font = painter.font();
    font.setPixelSize(kTextPixels);
    painter.setFont(font);
}

// Text placed by its top-left corner, as the picture's numbers are laid out.
void WriteAt(QPainter& painter, int x, int y, const QString& text)
{
    // A zero-sized rectangle with TextDontClip puts the text's top-left corner at (x, y) with no
    // width to wrap or clip against.
    painter.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void DrawGrid(QPainter& painter, int width)
{
    painter.setPen(kGridColour);
    // Vertical lines at x = v and horizontal lines at height - v, both every 10 from 10 to 250; no
    // line is drawn at 0.
    for (int v = 10; v <= 250; v += 10) {
        painter.drawLine(v, 0, v, kCurvePictureHeight - 1);
        painter.drawLine(0, kCurvePictureHeight - v, width - 1, kCurvePictureHeight - v);
    }
    painter.setPen(kScaleColour);
    for (int v = 0; v <= 250; v += 50)
        WriteAt(painter, v, 242, QString::number(v));
    for (int v = 50; v <= 250; v += 50)
        WriteAt(painter, 0, kCurvePictureHeight - v, QString::number(v));
}

void DrawPoints(QPainter& painter, const TCurveEditor& editor)
{
    painter.setPen(Qt::black);
    const TCurvePoints& points = editor.Points();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const TPicturePoint at = PointOnCurvePicture(points[k]);
        WriteAt(painter, at.X, at.Y, QString::number(k + 1));
        painter.drawEllipse(QPoint(at.X, at.Y), 4, 4);
    }
    QPolygon line;
    for (const TPicturePoint& p : CurvePolyline(points))
        line << QPoint(p.X, p.Y);
    painter.drawPolyline(line);
    if (const auto hovered = editor.Hovered()) {
        // Hovered is an index into the same point list drawn above; the 4 x 4 square is centred on
        // the point.
        const TPicturePoint at = PointOnCurvePicture(points[static_cast<std::size_t>(*hovered)]);
        painter.fillRect(at.X - 2, at.Y - 2, 4, 4, Qt::black);
    }
}

} // namespace

QImage DrawCurvePicture(const TCurveEditor& editor)
{
    QImage picture = WhitePicture(kCurvePictureWidth, kCurvePictureHeight);
    QPainter painter(&picture);
    UseSmallFont(painter);
    DrawGrid(painter, kCurvePictureWidth);
    DrawPoints(painter, editor);
    return picture;
}

QImage DrawCurveTablePicture(const TCurveEditor& editor)
{
    QImage picture = WhitePicture(kTablePictureSize, kTablePictureSize);
    QPainter painter(&picture);
    const auto heights = CurvePreviewHeights(editor.Table(), editor.Mode());
    for (int i = 0; i < kTablePictureSize; ++i)
        painter.fillRect(i, kTablePictureSize - heights[i], 1, heights[i], kBarColour);
    return picture;
}

QImage DrawCurveAxis(int width)
{
    // Transparent background so the axis can sit over whatever lies beneath it.
    QImage picture(width, 22, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    UseSmallFont(painter);
    painter.setPen(Qt::black);
    // The shaft runs to x 255, and two short strokes back to (250, 0) and (250, 4) form the
    // arrowhead.
    painter.drawLine(0, 2, 255, 2);
    painter.drawLine(255, 2, 250, 0);
    painter.drawLine(255, 2, 250, 4);
    const QFontMetrics metrics(painter.font());
    for (int v = 0; v <= 250; v += 50) {
        painter.drawLine(v, 2, v, 5);
        // Centred under the tick, but kept inside the picture at both ends.
        const QString text = QString::number(v);
        const int textWidth = metrics.horizontalAdvance(text);
        // For v = 0 the centred start, minus half the text width, is raised to 0; near the right
        // end the start is held at width - textWidth.
        WriteAt(painter, std::clamp(v - textWidth / 2, 0, width - textWidth), 7, text);
    }
    return picture;
}

} // namespace qx::ui
