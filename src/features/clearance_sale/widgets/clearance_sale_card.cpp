/*
 * Puts one product on a card whose parts are placed by hand instead of by a Qt layout. The
 * constructor derives the shown values from the product and creates the children; applyStyle then
 * gives them fonts, colours and texts and ends in layoutParts, which measures and places them.
 * Placement and painting both start from frameRect, which depends on m_margin, so each step of the
 * selection animation has to lay out and repaint. A currency change goes through rewriteAmounts,
 * which derives the values again from the stored product. A left click that starts and ends on the
 * card opens the product.
 */
#include "features/clearance_sale/widgets/clearance_sale_card.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "common/models/product_pricing.h"
#include "common/product/product_card_parts.h"
#include "features/product_details/product_details_routes.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kRadius = 10;
constexpr int kPadding = 10;

// Picks the overload without a configuration when the pointer is null, so callers need no check of
// their own. Leaving out discount and type converts the full price, as the struck price needs.
QString money(const ShopConfiguration *configuration, const std::optional<Money> &price,
              const std::optional<Money> &discount = std::nullopt, const std::optional<QString> &type = std::nullopt)
{
    return configuration ? PriceConverter::convertPrice(configuration, price, discount, type)
                         : PriceConverter::convertPrice(price, discount, type);
}

} // namespace

// The price is converted with the chosen discount in every case; hasDiscount only decides whether
// the struck price and the badge text are filled in or stay empty.
ClearancePriceInfo ClearancePriceInfo::of(const Product &product)
{
    const ShopConfiguration *configuration = runController<ShopConfiguration>();
    ClearancePriceInfo info;
    info.hasDiscount = ProductPricing::hasDiscount(product);
    // One discount for the price and the badge alike: the clearance sale's when it takes
    // something off, else the product's own.
    const bool clearanceApplies = product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0;
    // Amount and type have to come from the same source, or a number could be read in the wrong
    // unit. With 20 from the clearance sale and 5 on the product, both the price and the badge use
    // 20; with a clearance amount of 0 or none, both use 5.
    const std::optional<Money> amount =
        clearanceApplies ? product.clearance_sale->discount_amount : product.discount;
    const std::optional<QString> type = clearanceApplies ? product.clearance_sale->discount_type : product.discount_type;
    info.price = money(configuration, product.unit_price, amount, type);
    if (info.hasDiscount) {
        info.struckPrice = money(configuration, product.unit_price);
        info.badgeText = configuration
            ? PriceConverter::percentageCalculation(configuration, amount.value_or(0), type.value_or(QString()))
            : PriceConverter::percentageCalculation(amount.value_or(0), type.value_or(QString()));
    }
    return info;
}

// The margin is set directly to its resting value, so a card created as selected appears at full
// height at once and nothing animates until setSelected changes the state.
ClearanceSaleWidget::ClearanceSaleWidget(const Product &product, bool isSelected, QWidget *parent)
    : QWidget(parent), m_product(product), m_info(ProductCardInfo::of(runController<ShopConfiguration>(), product)),
      m_price(ClearancePriceInfo::of(product)), m_selected(isSelected),
      m_margin(isSelected ? 0 : kUnselectedMargin)
{
    setObjectName(QStringLiteral("ClearanceSaleWidget"));
    setCursor(Qt::PointingHandCursor);
    m_animation.setDuration(kSelectionDurationMs);
    // Both calls are needed on each step: layoutParts moves the children, while update repaints
    // the frame and the shadow, which are drawn by the card itself.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_margin = value.toReal();
        layoutParts();
        update();
    });

    const QString path = product.thumbnail_full_url ? product.thumbnail_full_url->pathOrEmpty() : QString();
    CustomImageWidget::Params image;
    image.fit = ImageFit::cover;
    image.radius = kRadius;
    m_picture = new CustomImageWidget(path, image, this);
    // Lets a press on the picture reach the card, which would otherwise miss clicks on a good part
    // of its surface.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The label exists only for a physical product with a stock of 0, so applyStyle and
    // layoutParts test the pointer before they use it. It is created nowhere else, and
    // rewriteAmounts does not revisit the stock.
    if (product.current_stock == 0 && product.product_type == QLatin1String("physical")) {
        m_outOfStock = new QLabel(this);
        m_outOfStock->setObjectName(QStringLiteral("outOfStock"));
    }
    m_star = new QLabel(this);
    m_rating = new QLabel(this);
    m_rating->setObjectName(QStringLiteral("rating"));
    m_reviews = new QLabel(this);
    m_reviews->setObjectName(QStringLiteral("reviews"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setWordWrap(true);
    m_struck = new QLabel(this);
    m_struck->setObjectName(QStringLiteral("struckPrice"));
    m_priceLabel = new QLabel(this);
    m_priceLabel->setObjectName(QStringLiteral("price"));
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("badge"));
    m_badge->setAlignment(Qt::AlignCenter);
    // The badge's text reads left to right in every layout ("-20 %").
    m_badge->setLayoutDirection(Qt::LeftToRight);
    m_badge->setVisible(m_price.hasDiscount);
    m_struck->setVisible(m_price.hasDiscount);
    m_heart = WishlistViews::favouriteButton(ProductCardParts::heartProductId(m_info), false, this);
    // Clicks on the texts fall through to the card too. The heart is left out of this list,
    // because it must take its own clicks and not open the product.
    for (QLabel *label : {m_star, m_rating, m_reviews, m_name, m_struck, m_priceLabel, m_badge})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_outOfStock)
        m_outOfStock->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Has to come after all children are created, since applyStyle writes to each label and its
    // layout step also measures the heart and the picture.
    applyStyle();
    // A card kept in its strip shows the currency chosen since it was drawn.
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
}

// Only values and positions change here, not fonts or colours, so applyStyle is not needed. The
// layout must run again because a new currency changes the width of the texts.
void ClearanceSaleWidget::rewriteAmounts()
{
    m_info = ProductCardInfo::of(runController<ShopConfiguration>(), m_product);
    m_price = ClearancePriceInfo::of(m_product);
    m_struck->setText(m_price.struckPrice);
    m_priceLabel->setText(m_price.price);
    m_badge->setText(m_price.badgeText);
    layoutParts();
    update();
}

void ClearanceSaleWidget::setSelected(bool selected)
{
    // Without this return, a repeated call with the same state would restart a running animation.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation.stop();
    // Starts from the margin as drawn now, not from a resting value, so a change of mind halfway
    // does not jump: a card that has shrunk its margin from 8 to 3 goes back from 3 to 8.
    m_animation.setStartValue(m_margin);
    // QVariantAnimation interpolates only between two values of the same type. The start value is
    // a qreal, so the integer is cast to match.
    m_animation.setEndValue(qreal(selected ? 0 : kUnselectedMargin));
    m_animation.start();
}

// Rounded to whole pixels so that painting and child placement agree. At a height of 136, a margin
// of 8 gives a frame 120 high starting at 8, and a margin of 0 gives the full 136.
QRect ClearanceSaleWidget::frameRect() const
{
    const int margin = qRound(m_margin);
    return rect().adjusted(0, margin, 0, -margin);
}

QSize ClearanceSaleWidget::sizeHint() const
{
    return {340, 136};
}

// Also writes the texts, so that a language change renews the translated one. The name is the
// exception: how much of it fits depends on the width, so layoutParts sets it.
void ClearanceSaleWidget::applyStyle()
{
    const bool dark = WidgetStyle::isDark(this);
    const QColor hint = WidgetStyle::hintColor(this);
    const QColor text = WidgetStyle::textColor(this);
    if (m_outOfStock) {
        m_outOfStock->setText(getTranslated("out_of_stock"));
        m_outOfStock->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Light));
        m_outOfStock->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(kOutOfStockColor).name()));
    }
    const int extraSmall = WidgetStyle::fontSizeExtraSmall();
    m_star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), extraSmall + 4,
                                            dark ? QColor(Qt::white) : QColor(0xFF, 0x98, 0x00), devicePixelRatioF()));
    // A product without a rating still shows a figure, which keeps the row the same in every card.
    m_rating->setText(m_info.rating ? m_info.ratingText() : QStringLiteral("0.0"));
    m_rating->setFont(WidgetStyle::font(extraSmall));
    m_rating->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_reviews->setText(QStringLiteral("(%1)").arg(m_info.reviewsCount));
    m_reviews->setFont(WidgetStyle::font(extraSmall));
    m_reviews->setStyleSheet(QStringLiteral("color: %1;").arg(hint.name()));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    QFont struck = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    struck.setStrikeOut(true);
    m_struck->setFont(struck);
    m_struck->setText(m_price.struckPrice);
    // In the sheet as well: a style sheet would drop the font's own strike-out.
    m_struck->setStyleSheet(
        QStringLiteral("color: %1; text-decoration: line-through;").arg(WidgetStyle::primary(this).name()));
    m_priceLabel->setText(m_price.price);
    m_priceLabel->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    const QColor priceColor = m_price.hasDiscount ? WidgetStyle::secondary(this) : WidgetStyle::primary(this);
    m_priceLabel->setStyleSheet(QStringLiteral("color: %1;").arg(priceColor.name()));
    m_badge->setText(m_price.badgeText);
    m_badge->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // Square on the picture's outer side, rounded on the side that faces the card.
    const QColor badgeColor = dark ? QColor(0xF0, 0xF0, 0xF0) : WidgetStyle::primary(this);
    const QString inner = layoutDirection() == Qt::LeftToRight ? QStringLiteral("right") : QStringLiteral("left");
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-top-%3-radius: 4px;"
                                          " border-bottom-%3-radius: 4px; padding: 0 5px; }")
                               .arg(WidgetStyle::theme(this).highlightColor.name(), badgeColor.name(), inner));
    // Must stay at the end: layoutParts measures the labels, and their size hints depend on the
    // fonts, texts and padding set above.
    layoutParts();
    update();
}

void ClearanceSaleWidget::layoutParts()
{
    const QRect frame = frameRect();
    const bool ltr = layoutDirection() == Qt::LeftToRight;
    // The picture follows the frame, so it grows with the selection: 0.6 of 120 is 72, and 0.6 of
    // 136 rounds to 82.
    const int side = qMax(1, qRound(frame.height() * 0.6));
    const int pictureStart = kPadding;
    // QRect::right() is the last pixel inside, hence the + 1. In a 340 wide card read right to
    // left, right is 339 and a side of 82 gives 339 - 10 - 82 + 1 = 248, which leaves exactly 10
    // pixels free after the picture.
    const int pictureX = ltr ? frame.left() + pictureStart : frame.right() - pictureStart - side + 1;
    m_picture->setGeometry(pictureX, frame.top() + (frame.height() - side) / 2, side, side);

    const QSize heartSize = m_heart->sizeHint();
    const int heartX = ltr ? frame.right() - 10 - heartSize.width() + 1 : frame.left() + 10;
    m_heart->setGeometry(heartX, frame.top() + 10, heartSize.width(), heartSize.height());

    // The badge 20 from the top on the picture's corner, 10 in from the start edge: the
    // heart takes the other end, right to left too.
    const QSize badgeHint = m_badge->sizeHint();
    const int badgeX = ltr ? frame.left() + 10 : frame.right() - 10 - badgeHint.width() + 1;
    // 20 high, or as high as its text at the tablet's larger fonts.
    m_badge->setGeometry(badgeX, frame.top() + 20, badgeHint.width(), std::max(20, badgeHint.height()));
    m_badge->raise();

    // The texts beside the picture, stacked and centred as a block.
    const int textStart = pictureStart + side + kPadding;
    // In a 340 wide card with a picture of 82, the texts start at 10 + 82 + 10 = 102 and have 340
    // - 102 - 10 = 228 left. The clamp keeps the width from going negative while the card is very
    // narrow.
    const int textWidth = qMax(0, frame.width() - textStart - kPadding);
    const int textX = ltr ? frame.left() + textStart : frame.left() + kPadding;
    const int ratingHeight = qMax(m_rating->sizeHint().height(), m_star->sizeHint().height());
    const int nameLineHeight = m_name->fontMetrics().lineSpacing();
    const int nameHeight = qMin(m_name->heightForWidth(qMax(1, textWidth)), 2 * nameLineHeight);
    const int priceHeight = qMax(m_priceLabel->sizeHint().height(), m_struck->sizeHint().height());
    const int stockHeight = m_outOfStock ? m_outOfStock->sizeHint().height() : 0;
    const int spacing = 3;
    const int blockHeight = stockHeight + (m_outOfStock ? spacing : 0) + ratingHeight + spacing + nameHeight + spacing
                            + priceHeight;
    // A block of 90 in a frame of 136 starts 23 below its top. A block taller than the frame
    // starts at the top edge instead of above it.
    int y = frame.top() + qMax(0, (frame.height() - blockHeight) / 2);
    const auto place = [&](QWidget *widget, int x, int width, int height) {
        // Callers give positions as for left to right; otherwise x is mirrored inside the text
        // block. With textX 10 and textWidth 228, a star 14 wide at x 10 lands at 20 + 228 - 10 -
        // 14 = 224 and ends on the block's right edge.
        widget->setGeometry(ltr ? x : 2 * textX + textWidth - x - width, y, width, height);
    };
    if (m_outOfStock) {
        place(m_outOfStock, textX, textWidth, stockHeight);
        y += stockHeight + spacing;
    }
    const QSize starSize = m_star->sizeHint();
    const int ratingWidth = m_rating->sizeHint().width();
    const int reviewsWidth = m_reviews->sizeHint().width();
    place(m_star, textX, starSize.width(), ratingHeight);
    place(m_rating, textX + starSize.width() + 3, ratingWidth, ratingHeight);
    place(m_reviews, textX + starSize.width() + 6 + ratingWidth, qMin(reviewsWidth, textWidth), ratingHeight);
    y += ratingHeight + spacing;
    // At most two lines: a longer name ends in an ellipsis.
    QString name = m_info.name;
    m_name->setText(name);
    // Measures the text with its ellipsis and drops a tenth of what remains per turn: 50
    // characters become 45, then 41, then 37. At least one character goes each time, so the loop
    // ends even for short names.
    while (!name.isEmpty() && m_name->heightForWidth(qMax(1, textWidth)) > 2 * nameLineHeight) {
        name.chop(qMax(1, int(name.size()) / 10));
        m_name->setText(name.trimmed() + QStringLiteral("…"));
    }
    place(m_name, textX, textWidth, nameHeight);
    y += nameHeight + spacing;
    // The price row shrinks to the width it has.
    const int struckWidth = m_price.hasDiscount ? m_struck->sizeHint().width() : 0;
    const int priceWidth = m_priceLabel->sizeHint().width();
    const int wanted = struckWidth + (struckWidth ? 5 : 0) + priceWidth;
    // Both labels shrink by the same factor. With 100 to fill and 60 wanted for each price, wanted
    // is 60 + 5 + 60 = 125, the factor is 0.8 and each label gets 48.
    const qreal shrink = wanted > textWidth && wanted > 0 ? qreal(textWidth) / wanted : 1.0;
    const int struckShown = qRound(struckWidth * shrink);
    const int priceShown = qRound(priceWidth * shrink);
    if (m_price.hasDiscount) {
        place(m_struck, textX, struckShown, priceHeight);
        m_struck->setAlignment(Qt::AlignBottom | Qt::AlignLeading);
    }
    place(m_priceLabel, textX + struckShown + (struckShown ? 5 : 0), priceShown, priceHeight);
    m_priceLabel->setAlignment(Qt::AlignBottom | Qt::AlignLeading);
}

void ClearanceSaleWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the centre of the 1 wide pen in the middle of a pixel, so the
    // border stays sharp and inside the frame.
    const QRectF frame = QRectF(frameRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, kRadius, kRadius);
    // A soft shadow in the primary colour, 5 down.
    QColor shadow = WidgetStyle::primary(this);
    // Three overlapping layers imitate a blur. The widest, grown by 6, comes first with an alpha
    // of about 0.017, then 4 with 0.025 and 2 with 0.05, so the tint thickens towards the card.
    for (int i = 3; i >= 1; --i) {
        shadow.setAlphaF(0.05 / i);
        QPainterPath blur;
        blur.addRoundedRect(frame.translated(0, 5).adjusted(-i * 2, -i * 2, i * 2, i * 2), kRadius + i * 2,
                            kRadius + i * 2);
        p.fillPath(blur, shadow);
    }
    // Painted over the shadow, so only the part that sticks out from under the frame remains
    // visible.
    p.fillPath(path, WidgetStyle::cardColor(this));
    p.setPen(QPen(WidgetStyle::theme(this).colorScheme.onSecondary, 1));
    p.drawPath(path);
}

// No Qt layout manages the children, so they would keep their old places if this did not move
// them.
void ClearanceSaleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void ClearanceSaleWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        applyStyle();
    else if (event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

// Remembers that a left press began here. QWidget's own handler ignores the event, so it goes on
// to the parent as well.
void ClearanceSaleWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void ClearanceSaleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must also fall inside the card, so dragging off before letting go cancels the
    // click.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        ProductDetailsFeature::openProduct(this, m_navigator, m_info.id, m_info.slug);
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

#include "moc_clearance_sale_card.cpp"
