#pragma once
#include "common/models/shop_availability.h"

#include <QWidget>

// The mark over an unavailable shop's logo: black at half opacity in the logo's shape
// with a short white text, "temporary_closed" before "close_for_now". It lies over its
// parent (the logo), follows its size, takes no clicks and hides while the shop is
// available.
//
//     auto *overlay = new ShopClosedOverlay(ShopClosedOverlay::Shape::circle, 0,
//                                           ShopClosedOverlay::Text::unchanged, logo);
//     overlay->setState(shop.temporaryClose.value_or(false), vacationOn);
class ShopClosedOverlay final : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { circle, roundedRect };
    // The shop header and the more-stores tile break the text at its blanks; the
    // inbox's avatars say only that the shop is closed, whichever the mark (a word of
    // its own: "close" is the verb of the close buttons, "إغلاق" in Arabic).
    enum class Text { unchanged, blanksAsLineBreaks, closeWord };

    // `shade`: the black's opacity, 0 to 255.
    ShopClosedOverlay(Shape shape, qreal cornerRadius, Text textStyle, QWidget *logo, int shade = 128);

    void setState(bool temporaryClose, bool vacationOn);
    ShopAvailability::Mark mark() const { return m_mark; }
    // The text drawn (empty while available).
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Shape m_shape;
    qreal m_radius;
    Text m_textStyle;
    int m_shade;
    ShopAvailability::Mark m_mark = ShopAvailability::Mark::none;
};
