#include "features/product_details/widgets/product_title_widget.h"

#include "common/basewidget/rating_bar.h"
#include "common/basewidget/widget_style.h"
#include "helper/price_converter.h"
#include "helper/product_helper.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

std::pair<std::optional<double>, std::optional<QString>>
ProductTitleWidget::discountInForce(const ProductDetailsModel &product)
{
    if (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0)
        return {product.clearance_sale->discount_amount, product.clearance_sale->discount_type};
    return {product.discount, product.discount_type};
}

bool ProductTitleWidget::hasDiscount(const ProductDetailsModel &product)
{
    return product.discount > 0
           || (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0);
}

QString ProductTitleWidget::priceText(const ProductDetailsModel &product)
{
    const PriceRange range = ProductHelper::getProductPriceRange(&product);
    const auto [discount, type] = discountInForce(product);
    QString text = PriceConverter::convertPrice(range.start, discount, type);
    if (range.end)
        text += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end, discount, type);
    return text;
}

QString ProductTitleWidget::oldPriceText(const ProductDetailsModel &product)
{
    if (!hasDiscount(product))
        return {};
    const PriceRange range = ProductHelper::getProductPriceRange(&product);
    QString text = PriceConverter::convertPrice(range.start);
    if (range.end)
        text += QStringLiteral(" - ") + PriceConverter::convertPrice(range.end);
    return text;
}

double ProductTitleWidget::stars(const ProductDetailsModel &product)
{
    if (!product.reviews || product.reviews->empty())
        return 0;
    bool ok = false;
    const double value = product.average_review.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

ProductTitleWidget::ProductTitleWidget(const ProductDetailsModel &product, const Counts &counts, QWidget *parent)
    : QWidget(parent), m_name(new QLabel(product.name.value_or(QString()))), m_price(new QLabel(priceText(product))),
      m_oldPrice(new QLabel(oldPriceText(product))), m_stars(new RatingBar(stars(product), 18)),
      m_reviewCount(new QLabel(QStringLiteral("(%1)").arg(product.reviews_count))), m_counters(new QLabel)
{
    setObjectName(QStringLiteral("productTitle"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);

    m_name->setObjectName(QStringLiteral("productName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Medium));
    m_name->setMaximumHeight(2 * m_name->fontMetrics().lineSpacing() + 2);
    column->addWidget(m_name);
    column->addSpacing(15);

    // Prices read left to right in either language.
    auto *prices = new QHBoxLayout;
    prices->setSpacing(10);
    m_price->setObjectName(QStringLiteral("productPrice"));
    m_price->setLayoutDirection(Qt::LeftToRight);
    m_price->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    const QColor priceColor = hasDiscount(product) ? WidgetStyle::secondary(this) : WidgetStyle::primary(this);
    m_price->setStyleSheet(QStringLiteral("color: %1;").arg(priceColor.name()));
    prices->addWidget(m_price);
    m_oldPrice->setObjectName(QStringLiteral("productOldPrice"));
    QFont struck = WidgetStyle::font(12);
    struck.setStrikeOut(true);
    m_oldPrice->setFont(struck);
    m_oldPrice->setVisible(!m_oldPrice->text().isEmpty());
    prices->addWidget(m_oldPrice);
    prices->addStretch(1);
    column->addLayout(prices);
    column->addSpacing(10);

    auto *rating = new QHBoxLayout;
    rating->setSpacing(4);
    m_stars->setObjectName(QStringLiteral("productStars"));
    rating->addWidget(m_stars);
    m_reviewCount->setObjectName(QStringLiteral("productReviewCount"));
    rating->addWidget(m_reviewCount);
    rating->addStretch(1);
    column->addLayout(rating);
    column->addSpacing(10);

    m_counters->setObjectName(QStringLiteral("productCounters"));
    m_counters->setTextFormat(Qt::RichText);
    column->addWidget(m_counters);
    setCounts(counts);
}

void ProductTitleWidget::setCounts(const Counts &counts)
{
    const auto part = [](qint64 number, const char *key) {
        return QStringLiteral("<span style=\"font-weight:500\">%1</span> <span style=\"font-weight:300\">%2</span>")
            .arg(number)
            .arg(getTranslated(key).toHtmlEscaped());
    };
    m_counters->setText(part(counts.reviews, "reviews") + QStringLiteral(" | ") + part(counts.orders, "orders")
                        + QStringLiteral(" | ") + part(counts.wishlisted, "wish_listed"));
}
