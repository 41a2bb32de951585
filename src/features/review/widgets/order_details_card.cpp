/*
 * Lays out the order line as a picture beside a column of labels and paints the rounded card
 * behind them. Name, quantity and variant are written once, while the price and the discount are
 * written again when the shown currency changes. The discount tag stands outside the layout, so it
 * is placed by hand after a resize and after a change of its text.
 */
#include "features/review/widgets/order_details_card.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The price, then the tax in brackets as a plain number.
QString priceText(const ReviewedOrderLine &line)
{
    // A line without its product still shows price and tax, with nothing where the tax model would
    // stand.
    const QString taxModel = line.product ? line.product->tax_model : QString();
    return getTranslated("price") + QStringLiteral(": ") + PriceConverter::convertPrice(line.price) + QStringLiteral(" (")
           + getTranslated("tax") + QLatin1Char(' ') + TextDirection::isolate(taxModel) + QLatin1Char(' ')
           + PriceConverter::fixedText(line.tax, PriceConverter::decimals()) + QLatin1Char(')');
}

QString discountText(const ReviewedOrderLine &line)
{
    return PriceConverter::percentageCalculation(line.discount, QStringLiteral("amount"));
}

} // namespace

OrderDetails::OrderDetails(const ReviewedOrderLine &line, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OrderDetails"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    CustomImageWidget::Params params;
    params.width = 70;
    params.height = 70;
    params.fit = ImageFit::contain;
    params.radius = 6;
    // Product and thumbnail can both be missing; the image widget then gets an empty path and
    // still takes its 70 by 70 place.
    const QString picture = line.product && line.product->thumbnail_full_url
                                ? line.product->thumbnail_full_url->pathOrEmpty()
                                : QString();
    auto *image = new CustomImageWidget(picture, params);
    image->setFixedSize(70, 70);
    row->addWidget(image, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    m_name = new QLabel(line.product ? line.product->name.value_or(QString()) : QString());
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(QFontMetrics(m_name->font()).lineSpacing() * 2 + 2);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    column->addWidget(m_name);
    // Wrapped, never cut: an amount cut short reads as another amount.
    auto *price = new QLabel(priceText(line));
    price->setWordWrap(true);
    price->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    column->addWidget(price);
    auto *qty = new QLabel(getTranslated("qty") + QStringLiteral(": ") + QString::number(line.qty));
    qty->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    column->addWidget(qty);
    // An absent and an empty variant are treated alike: no label is made, and variantLabel()
    // returns null.
    if (line.variant && !line.variant->isEmpty()) {
        m_variant = new QLabel(getTranslated("variations") + QStringLiteral(": ") + TextDirection::isolate(*line.variant));
        m_variant->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        column->addWidget(m_variant);
    }
    column->addStretch();
    row->addLayout(column, 1);

    // The tag is made after the layout has taken in the other widgets, so it is stacked above the
    // picture it overlaps. No layout sizes it, hence adjustSize() once style sheet and font are
    // set. Without a discount m_discount stays null.
    if (line.discount > 0) {
        m_discount = new QLabel(discountText(line), this);
        m_discount->setObjectName(QStringLiteral("orderLineDiscount"));
        m_discount->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 4px; padding: 1px 5px;")
                                      .arg(WidgetStyle::primary(this).name()));
        m_discount->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold));
        m_discount->adjustSize();
    }
    // 94 is the picture's 70 plus the margins of 12 above and below.
    setMinimumHeight(94);
    // The dialog stays open across a change of currency; its card writes its amounts again.
    ShownAmounts::follow(this, [this, price, line] {
        // This runs long after the constructor's reference to the line may have ended, so the
        // lambda holds its own copy.
        price->setText(priceText(line));
        if (!m_discount)
            return;
        m_discount->setText(discountText(line));
        m_discount->adjustSize();
        placeDiscount();
    });
}

void OrderDetails::placeDiscount()
{
    // Left to right the tag sits at x = 0; right to left a tag 50 wide in a card of 300 goes to x
    // = 250. That depends on the tag's width, so adjustSize() has to come first.
    if (m_discount)
        m_discount->move(layoutDirection() == Qt::RightToLeft ? width() - m_discount->width() : 0, 8);
}

void OrderDetails::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDiscount();
}

void OrderDetails::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The inset of 2 leaves room for the shadow: moved down by 2, it ends exactly at the widget's
    // lower edge and is not clipped.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    card.addRoundedRect(box, 10, 10);
    if (!WidgetStyle::isDark(this)) {
        QColor shadow(0, 0, 0, 18);
        painter.fillPath(card.translated(0, 2), shadow);
    }
    painter.fillPath(card, WidgetStyle::cardColor(this));
}

#include "moc_order_details_card.cpp"
