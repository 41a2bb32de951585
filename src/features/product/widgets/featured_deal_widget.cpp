/*
 * Shows one deal as a card that is partly painted and partly made of child widgets. The picture,
 * badge and heart are children placed by layoutParts, while the frame, stock note, rating, name
 * and prices are drawn in paintEvent. Both take their places from cardRect and pictureRect, which
 * depend on m_margin, so a change of margin, size or layout direction needs a new layout as well
 * as a repaint. The texts come from m_info, which the base class holds.
 */
#include "features/product/widgets/featured_deal_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/discount_tag_widget.h"
#include "common/product/product_card_parts.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRadius = 10;
constexpr int kPadding = 10;
const QColor kOutOfStock(0xF3, 0x6A, 0x6A);

QFont stockFont() { return WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Light); }
QFont ratingFont() { return WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()); }
QFont nameFont() { return WidgetStyle::font(WidgetStyle::fontSizeSmall()); }
QFont priceFont() { return WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold); }
QFont struckFont()
{
    QFont font = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    font.setStrikeOut(true);
    return font;
}

} // namespace

// The badge gets zero offsets because layoutParts sets its geometry directly and never calls
// placeOn. The heart starts without a product and is given one once m_info can be read.
FeaturedDealWidget::FeaturedDealWidget(const Product &product, bool isCurrent, QWidget *parent)
    : TappableProductCard(ProductCardInfo::of(product), parent),
      m_current(isCurrent),
      m_margin(isCurrent ? kCurrentMargin : kOtherMargin),
      m_picture(new CustomImageWidget(QString(), {.fit = ImageFit::cover, .radius = kRadius}, this)),
      m_badge(new DiscountTagWidget(product, 0, 0, 0, false, this)),
      m_heart(WishlistViews::favouriteButton(std::nullopt, false, this))
{
    setObjectName(QStringLiteral("featuredDealWidget"));
    setCursor(Qt::PointingHandCursor);
    // Lets clicks on the picture reach the card, which handles the tap.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setImage(m_info.image);
    m_badge->setText(m_info.badgeText);
    m_badge->setVisible(m_info.hasBadge);
    WishlistViews::setFavouriteProduct(m_heart, ProductCardParts::heartProductId(m_info));
    setAccessibleName(m_info.name);
    m_animation.setDuration(kAnimationMs);
    // Each step moves the children and repaints, since the painted card and the widgets over it
    // must shrink and grow together.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_margin = value.toReal();
        layoutParts();
        update();
    });
    layoutParts();
}

// The prices are read from m_info at each paint, so only the badge holds a copy of its text to
// renew. Its width may change with the text, hence the new layout.
void FeaturedDealWidget::amountsRewritten()
{
    m_badge->setText(m_info.badgeText);
    layoutParts();
    update();
}

void FeaturedDealWidget::setCurrent(bool isCurrent)
{
    if (isCurrent == m_current)
        return;
    m_current = isCurrent;
    const qreal target = m_current ? kCurrentMargin : kOtherMargin;
    m_animation.stop();
    // A card that is not on screen, or one with animations turned off, takes its final margin at
    // once.
    if (!WidgetStyle::animationsEnabled() || !isVisible()) {
        m_margin = target;
        layoutParts();
        update();
        return;
    }
    // Starting from the present margin rather than the full one keeps the card from jumping when
    // the page changes back halfway through.
    m_animation.setStartValue(m_margin);
    m_animation.setEndValue(target);
    m_animation.start();
}

QString FeaturedDealWidget::stockText() const
{
    return m_info.outOfStock ? getTranslated("out_of_stock") : QString();
}

QString FeaturedDealWidget::ratingText() const
{
    // A missing average, or one that is no number, shows as none given yet.
    const QString average = m_info.rating ? m_info.ratingText() : QStringLiteral("0.0");
    return QStringLiteral("%1 (%2)").arg(average).arg(m_info.reviewsCount);
}

// The 5 px taken off the bottom leave room for the shadow, which is drawn that much lower. At a
// height of 170 the current card is 165 px tall and the others, with a margin of 10, are 145.
QRect FeaturedDealWidget::cardRect() const
{
    const int margin = qRound(m_margin);
    return rect().adjusted(2, margin, -2, -margin - 5);
}

QRect FeaturedDealWidget::pictureRect() const
{
    const QRect card = cardRect();
    // The square takes 60 % of the card's height and is centred in it: a card of 165 px gets a
    // picture of 99 px, 33 px below its top.
    const int side = qRound(card.height() * 0.6);
    const int top = card.top() + (card.height() - side) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int x = rtl ? card.right() + 1 - kPadding - side : card.left() + kPadding;
    return QRect(x, top, side, side);
}

// Puts the badge and the heart at opposite upper corners of the card. It must run after anything
// that changes the card's rectangle, the layout direction or the badge's text.
void FeaturedDealWidget::layoutParts()
{
    const QRect picture = pictureRect();
    m_picture->setGeometry(picture);
    const QSize badge = m_badge->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect card = cardRect();
    m_badge->setGeometry(rtl ? card.right() + 1 - 11 - badge.width() : card.left() + 11, card.top() + 18,
                         badge.width(), badge.height());
    // The badge overlaps the picture, which would otherwise be free to cover it.
    m_badge->raise();
    // The heart keeps to the right edge left to right and to the left edge otherwise.
    const QSize heart = m_heart->sizeHint();
    m_heart->setGeometry(rtl ? card.left() + 10 : card.right() + 1 - 10 - heart.width(), card.top() + 10,
                         heart.width(), heart.height());
    m_heart->raise();
}

void FeaturedDealWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme theme = WidgetStyle::theme(this);
    // Half a pixel inwards puts the middle of the 1 px border on pixel centres, so the line stays
    // sharp.
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // The shadow is painted first, so that the card covers all but its lower edge.
    QColor shadow = theme.primaryColor;
    shadow.setAlphaF(0.05f);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(card.translated(0, 5), kRadius, kRadius);
    p.setPen(QPen(theme.cardBorderColor, 1));
    p.setBrush(theme.cardColor);
    p.drawRoundedRect(card, kRadius, kRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(ProductCardParts::pictureBackground(this));
    p.drawRoundedRect(QRectF(pictureRect()), kRadius, kRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRect picture = pictureRect();
    // The text runs from the picture to 50 px short of the card's far side, which keeps it clear
    // of the heart. On a current card of 420 by 170, left to right, that is from 121 to 367, a
    // width of 246.
    const int start = rtl ? int(card.left()) + kPadding + 40 : picture.right() + 1 + kPadding;
    const int end = rtl ? picture.left() - kPadding : int(card.right()) - kPadding - 40;
    // On a very narrow card the two ends can cross; the width then becomes 0 instead of negative.
    const int width = std::max(0, end - start);
    const Qt::Alignment along = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;

    const QFontMetrics stockMetrics(stockFont());
    const QFontMetrics ratingMetrics(ratingFont());
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics priceMetrics(priceFont());
    const QString stock = stockText();
    // Breaks the name into two lines at most. The lines are needed before anything is drawn,
    // because their number decides the height of the text block.
    const QStringList nameLines = [&] {
        QStringList lines;
        QString rest = m_info.name.simplified();
        for (int line = 0; line < 2 && !rest.isEmpty(); ++line) {
            // A name that fits stays on one line; on the second line whatever is left is elided.
            if (line == 1 || nameMetrics.horizontalAdvance(rest) <= width) {
                lines << nameMetrics.elidedText(rest, Qt::ElideRight, width);
                break;
            }
            // Steps back from space to space until the part before it fits the line.
            int cut = rest.size();
            while (cut > 0 && nameMetrics.horizontalAdvance(rest.left(cut)) > width)
                cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            // A first word wider than the line offers no space to break at, so the name is split
            // in the middle. Taking at least one character makes sure the line is not empty.
            if (cut <= 0)
                cut = std::max<qsizetype>(1, rest.size() / 2);
            lines << rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        return lines;
    }();
    // This sum has to match the steps that y takes below, or the block no longer stands centred.
    int height = ratingMetrics.height() + 10 + nameMetrics.height() * int(nameLines.size()) + 10 + priceMetrics.height();
    if (!stock.isEmpty())
        height += stockMetrics.height() + 10;
    // A block too tall for the card starts 10 px below its top instead of above it.
    int y = int(card.top()) + std::max(10, (int(card.height()) - height) / 2);

    if (!stock.isEmpty()) {
        p.setFont(stockFont());
        p.setPen(kOutOfStock);
        p.drawText(QRect(start, y, width, stockMetrics.height()), along, stock);
        y += stockMetrics.height() + 10;
    }

    const int star = 15;
    const QString rating = ratingText();
    const int ratingWidth = ratingMetrics.horizontalAdvance(rating);
    // The star leads the line: at the left with the rating after it, or at the right with the
    // rating before it.
    const int starX = rtl ? start + width - star : start;
    const QColor starColour = theme.isDark ? QColor(Qt::white) : QColor(0xFF, 0x98, 0x00);
    p.fillPath(RatingBar::starPath(QPointF(starX, y + (ratingMetrics.height() - star) / 2.0), star), starColour);
    p.setFont(ratingFont());
    p.setPen(WidgetStyle::hintColor(this));
    p.drawText(QRect(rtl ? starX - 4 - ratingWidth : starX + star + 4, y, ratingWidth, ratingMetrics.height()), along,
               rating);
    y += ratingMetrics.height() + 10;

    p.setFont(nameFont());
    p.setPen(WidgetStyle::textColor(this));
    for (const QString &line : nameLines) {
        TextDirection::draw(p, QRect(start, y, width, nameMetrics.height()), int(along), line);
        y += nameMetrics.height();
    }
    y += 10;

    // The struck full price first, then the price after the discount, shrunk to fit.
    const int gap = m_info.struckPrice.isEmpty() ? 0 : 5;
    const QString both = m_info.struckPrice + QStringLiteral("  ") + m_info.price;
    // Both prices are measured as one string, so that the size is chosen for the pair and not for
    // each alone.
    const QFont price = WidgetStyle::fittingFont(priceFont(), priceFont().pixelSize(), 9, both, width);
    const QFontMetrics fitted(price);
    QFont struck = struckFont();
    // The struck price never stands larger than the price that counts.
    if (struck.pixelSize() > price.pixelSize())
        struck.setPixelSize(price.pixelSize());
    const QFontMetrics struckMetrics(struck);
    // The price is never cut: when the pair does not fit even shrunk, the struck price
    // gives way.
    const int priceWidth = fitted.horizontalAdvance(m_info.price);
    // A width of 0 means that no struck price is drawn. With 100 px to fill, a struck price of 50,
    // a gap of 5 and a price of 50 need 105, so the struck one is dropped and the price moves to
    // the start.
    int struckWidth = m_info.struckPrice.isEmpty() ? 0 : struckMetrics.horizontalAdvance(m_info.struckPrice);
    if (struckWidth > 0 && struckWidth + gap + priceWidth > width)
        struckWidth = 0;
    // From here x is the edge the next price starts at: its left edge left to right, its right
    // edge otherwise.
    int x = rtl ? start + width : start;
    if (struckWidth > 0) {
        QColor colour = WidgetStyle::schemePrimary(this);
        p.setFont(struck);
        p.setPen(colour);
        // Both prices use a box of the same top and height, which keeps them level even when their
        // fonts differ.
        const QRect box(rtl ? x - struckWidth : x, y, struckWidth, fitted.height());
        p.drawText(box, Qt::AlignCenter, m_info.struckPrice);
        x = rtl ? x - struckWidth - gap : x + struckWidth + gap;
    }
    p.setFont(price);
    p.setPen(m_info.discounted ? WidgetStyle::secondary(this) : WidgetStyle::schemePrimary(this));
    p.drawText(QRect(rtl ? x - priceWidth : x, y, priceWidth, fitted.height()), Qt::AlignCenter, m_info.price);
}

void FeaturedDealWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void FeaturedDealWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new direction mirrors the children; a new language changes the stock note, which is
    // translated again at each paint.
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange) {
        layoutParts();
        update();
    }
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_featured_deal_widget.cpp"
