#pragma once
#include "common/models/banner_model.h"

#include <QColor>
#include <QWidget>
#include <optional>

class CustomButton;
class CustomImageWidget;
class QLabel;

// What a tap on a banner hands to the banner controller, with the lists the
// controller looks its target up in.
namespace BannerTap {
// Passes the banner on; `banner` none passes nothing (which opens nothing).
void pass(const QWidget *from, const std::optional<BannerModel> &banner);
// The carousels' picture cards: a banner without a target does nothing.
void passWhenTargeted(const QWidget *from, const BannerModel &banner);
} // namespace BannerTap

// The page of the main and footer carousels: the banner's picture, rounded, on a faint
// tint of the primary colour; whole on a desktop, cropped to fill otherwise. A tap on
// it passes a banner that has a target on.
class BannerPictureCard final : public QWidget
{
    Q_OBJECT
public:
    explicit BannerPictureCard(const BannerModel &banner, bool desktop, QWidget *parent = nullptr);

    const BannerModel &banner() const { return m_banner; }
    CustomImageWidget *picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BannerModel m_banner;
    CustomImageWidget *m_picture;
};

// The page of the fashion carousel: the banner's colour behind its picture, title,
// sub-title and a button; only the button passes the banner on, target or not.
class BannerColourCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kFallbackColour = 0xFF424242;

    BannerColourCard(const BannerModel &banner, int screenWidth, QWidget *parent = nullptr);

    // "#" and six hexadecimal digits, made opaque; anything else the fallback.
    static QColor backgroundOf(const std::optional<QString> &code);

    QColor background() const { return m_background; }
    CustomButton *button() const { return m_button; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subTitleLabel() const { return m_subTitle; }
    CustomImageWidget *picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BannerModel m_banner;
    QColor m_background;
    // The picture's side in a card of the carousel's full height.
    int m_pictureSide;
    CustomImageWidget *m_picture;
    QLabel *m_title;
    QLabel *m_subTitle;
    CustomButton *m_button;
};
