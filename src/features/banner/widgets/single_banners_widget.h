#pragma once
#include "common/models/banner_model.h"

#include <QWidget>
#include <optional>

class CustomImageWidget;

// One banner of a single slot: its picture across the given width, whole on a desktop
// (the box no higher than the picture then needs) and cropped to fill otherwise; a tap
// passes it on (without a banner, nothing).
class SingleBannersWidget final : public QWidget
{
    Q_OBJECT
public:
    SingleBannersWidget(std::optional<BannerModel> bannerModel, std::optional<int> height = std::nullopt,
                        bool isSquareCorners = false, QWidget *parent = nullptr);

    void setBanner(std::optional<BannerModel> bannerModel);
    // A height of its own (none: the default for the width), for owners that size the
    // banner by a width other than its own.
    void setHeight(std::optional<int> height);
    const std::optional<BannerModel> &banner() const { return m_banner; }
    // The height for a width: the given one, else W/3 on a desktop and W/2.2 otherwise.
    static int heightFor(int width, bool desktop, std::optional<int> given);
    CustomImageWidget *picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void pictureChanged();

    std::optional<BannerModel> m_banner;
    std::optional<int> m_height;
    bool m_square;
    CustomImageWidget *m_picture;
    // The picture's width over its height (0: not known yet), and whose it is.
    qreal m_aspect = 0;
    QString m_aspectOf;
};
