#pragma once

#include <QLabel>

#include <cstdint>

namespace qx::ui {

class UserInteraction;

// The border colour swatch (imgcolor): a click opens the colour dialog
// (color1) and a chosen colour fills the swatch.
class ColorSwatch final : public QLabel {
    Q_OBJECT
public:
    ColorSwatch(UserInteraction& interaction, const QString& name, QWidget* parent = nullptr);

    // 0x00BBGGRR, as the project stores it.
    std::uint32_t ColorValue() const;
    QColor Color() const { return color_; }

public slots:
    void imgcolorClick();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Fill();

    UserInteraction& interaction_;
    QColor color_ = Qt::white;
};

} // namespace qx::ui
