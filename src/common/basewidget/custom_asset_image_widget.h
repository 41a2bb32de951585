#pragma once
#include "common/basewidget/image_fit.h"

#include <QColor>
#include <QWidget>
#include <optional>

struct CustomAssetImageWidgetParams
{
    int height = 24;
    // None: the picture's own proportions at `height`.
    std::optional<int> width{};
    ImageFit fit = ImageFit::scaleDown;
    // Paints the picture's shape in this colour; none keeps its own colours.
    std::optional<QColor> color{};
};

// A picture from the program's assets at a fixed size: vector pictures (".svg") drawn
// sharp, bitmaps scaled, either of them tinted when given a colour.
class CustomAssetImageWidget : public QWidget
{
    Q_OBJECT
public:
    using Params = CustomAssetImageWidgetParams;

    CustomAssetImageWidget(const QString &path, const Params &params, QWidget *parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString &path);
    std::optional<QColor> color() const { return m_params.color; }
    void setColor(std::optional<QColor> color);
    // The picture as drawn now, for checks.
    QPixmap rendered() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSize();

    QString m_path;
    Params m_params;
};
