#pragma once
#include <QWidget>

struct Product;

// The discount badge on a product picture: "-15.00 %" or "-$5.00" in white on the
// primary colour, always written left to right. It sits `top` below the picture's top,
// at the picture's left edge (after `leftInset`) in a left-to-right layout and at its
// right edge (after `rightInset`) in a right-to-left one; the corners on the picture's
// edge are square, the inner ones rounded.
class DiscountTagWidget final : public QWidget
{
    Q_OBJECT
public:
    DiscountTagWidget(const Product &product, qreal top, qreal leftInset, qreal rightInset, bool isCompact,
                      QWidget *parent = nullptr);

    void setProduct(const Product &product);
    void setText(const QString &text);
    QString text() const { return m_text; }
    bool isCompact() const { return m_compact; }
    // Moves the badge to its place on `picture` (in the parent's coordinates).
    void placeOn(const QRect &picture);
    // Whether the badge's right corners are the rounded ones (left to right).
    bool roundsRightCorners() const { return layoutDirection() == Qt::LeftToRight; }

    QSize sizeHint() const override;
    // The text shown for a product, as the cards show it.
    static QString textFor(const Product &product);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont badgeFont() const;

    QString m_text;
    qreal m_top;
    qreal m_leftInset;
    qreal m_rightInset;
    bool m_compact;
};
