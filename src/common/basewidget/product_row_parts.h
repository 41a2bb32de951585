#pragma once
#include <QLabel>
#include <QWidget>

// The parts of a product row in the customer's lists (wishlist, restock requests):
// the price line and the discount tag over the picture.
namespace ProductRowParts {

// The price line, laid out left to right whatever the language: the undiscounted
// price struck through (when `oldPrice` is not empty), then the price to pay in bold,
// in `priceColor`. Object names "oldPrice" and "price".
QWidget *priceRow(const QString &oldPrice, const QString &price, const QColor &priceColor, QWidget *parent = nullptr);

} // namespace ProductRowParts

class CustomImageWidget;

// A square product picture from the network with, when `tag` is not empty, a discount
// tag over its top: at the edge where text starts when `atTextStart`, else always at
// the left. The tag's text reads left to right (object name "discountTag").
class TaggedPicture final : public QWidget
{
    Q_OBJECT
public:
    TaggedPicture(const QString &imageUrl, int side, const QString &tag, bool atTextStart,
                  QWidget *parent = nullptr);

    static constexpr int kLeastTagPixelSize = 8;

    CustomImageWidget *picture() const { return m_picture; }
    // Null without a discount.
    QLabel *tag() const { return m_tag; }
    // The tag's text (another currency), placed again at its corner. A tag wider than
    // the picture (a long amount, a tablet's size) is drawn smaller to stay on it.
    void setTag(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeTag();

    CustomImageWidget *m_picture;
    QLabel *m_tag = nullptr;
    QFont m_tagFont;
    bool m_atTextStart;
};
