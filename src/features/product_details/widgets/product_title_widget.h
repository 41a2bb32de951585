#pragma once
#include "features/product_details/domain/models/product_details_model.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class RatingBar;

// The product's name, price (a range when its variations differ, with the discount in
// force), the struck price before the discount, the stars, and the review, order and
// wishlist counters, and the colours and choice values it comes in.
class ProductTitleWidget final : public QWidget
{
    Q_OBJECT
public:
    struct Counts
    {
        qint64 reviews = 0;
        qint64 orders = 0;
        qint64 wishlisted = 0;
    };

    ProductTitleWidget(const ProductDetailsModel &product, const Counts &counts, QWidget *parent = nullptr);

    // The discount that applies: a clearance sale's above 0 wins over the product's own.
    static std::pair<std::optional<Money>, std::optional<QString>> discountInForce(const ProductDetailsModel &product);
    static bool hasDiscount(const ProductDetailsModel &product);
    static QString priceText(const ProductDetailsModel &product);
    static QString oldPriceText(const ProductDetailsModel &product);
    // Stars only when the record has reviews; an average that is no number gives 0.
    static double stars(const ProductDetailsModel &product);

    void setCounts(const Counts &counts);

    QLabel *nameLabel() const { return m_name; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *oldPriceLabel() const { return m_oldPrice; }
    RatingBar *ratingBar() const { return m_stars; }
    QLabel *reviewCountLabel() const { return m_reviewCount; }
    QLabel *countersLabel() const { return m_counters; }
    int colourCount() const { return m_colourCount; }
    // The choice options' values as shown, in order.
    QStringList choiceValues() const { return m_choiceValues; }

private:
    // The product's colours and the values of its choices: shown only, chosen in the sheet.
    void addStrips(const ProductDetailsModel &product, QVBoxLayout *column);

    QLabel *m_name;
    QLabel *m_price;
    QLabel *m_oldPrice;
    RatingBar *m_stars;
    QLabel *m_reviewCount;
    QLabel *m_counters;
    int m_colourCount = 0;
    QStringList m_choiceValues;
};
