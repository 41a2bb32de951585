#pragma once
#include <QFontMetrics>
#include <QColor>
#include <QFont>
#include <QString>
#include <QPixmap>
#include <QWidget>
#include <optional>

struct ProductCardInfo;

// What the product cards (the grid card and the slider card) share.
namespace ProductCardParts {

// The product as the wishlist heart knows it: none for a card without a product id.
std::optional<int> heartProductId(const ProductCardInfo &info);

// Behind a picture that does not fill its box.
QColor pictureBackground(const QWidget *widget);

// `text` cut with an ellipsis to `width`; whole when its advance fits. For names:
// amounts are shrunk (WidgetStyle::fittingFont), never cut.
QString elidedToWidth(const QFontMetrics &metrics, const QString &text, int width);

} // namespace ProductCardParts

// The cover of a physical product that is out of stock: the picture darkened, and a
// strip at its bottom saying so. Clicks go through to the card.
class OutOfStockOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit OutOfStockOverlay(bool isCompact, QWidget *parent = nullptr);

    QString text() const;
    // The strip at the bottom, in the overlay's coordinates.
    QRect stripRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap face() const;

    bool m_compact;
};
