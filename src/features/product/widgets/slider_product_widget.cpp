/*
 * Shows one product as a rounded card, tall with texts when centred and shorter with the picture
 * alone beside it. The current margin, m_margin, sets the card's rectangle, from which the
 * picture's box and then the heart's corner follow. layoutParts() puts the child widgets on those
 * boxes and paintEvent() draws the shadow, card and texts around them, so a change to the margin,
 * product, size or reading direction needs both. The base class owns m_info, opens the product on
 * a click and calls amountsRewritten() after a currency change.
 */
#include "features/product/widgets/slider_product_widget.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/discount_tag_widget.h"
#include "common/product/product_card_parts.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/text_direction.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {

constexpr int kSide = 6;
constexpr qreal kRadius = 12;
constexpr int kInset = 6;

QFont ratingFont() { return WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold); }
QFont nameFont() { return WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium); }
QFont priceFont() { return WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold); }
QFont struckFont()
{
    QFont font = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    font.setStrikeOut(true);
    return font;
}

} // namespace

// The base gets an empty info and setProduct() fills it at the end of the body, once the child
// widgets it writes to exist. m_margin starts at its final value, so a new card appears in its
// look without an animation.
SliderProductWidget::SliderProductWidget(const Product &product, bool isCenterElement, QWidget *parent)
    : TappableProductCard({}, parent),
      m_centre(isCenterElement),
      m_margin(isCenterElement ? kCentreMargin : kSideMargin),
      m_picture(new CustomImageWidget(QString(), {.fit = ImageFit::cover, .radius = 9}, this)),
      m_outOfStock(new OutOfStockOverlay(false, this)),
      m_badge(new DiscountTagWidget(product, 10, 0, 0, false, this)),
      m_heart(WishlistViews::favouriteButton(std::nullopt, false, this))
{
    setObjectName(QStringLiteral("sliderProductWidget"));
    setCursor(Qt::PointingHandCursor);
    // Lets a press on the picture reach the card itself, whose base class opens the product.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation.setDuration(kAnimationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    // Child geometry and painted parts both derive from m_margin, so each step of the animation
    // has to lay out and repaint; doing one alone would pull the picture away from its card.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_margin = value.toReal();
        layoutParts();
        update();
    });
    setProduct(product);
}

void SliderProductWidget::setProduct(const Product &product)
{
    // Replaced before anything else, because the badge, the heart and detailsHeight() all read the
    // new info.
    m_info = ProductCardInfo::of(product);
    m_picture->setImage(m_info.image);
    m_outOfStock->setVisible(m_info.outOfStock);
    m_badge->setText(m_info.badgeText);
    m_badge->setVisible(m_centre && m_info.hasBadge);
    WishlistViews::setFavouriteProduct(m_heart, ProductCardParts::heartProductId(m_info));
    setAccessibleName(m_info.name);
    layoutParts();
    update();
}

// The painted prices follow from the repaint, but the badge is a widget of its own and has to be
// handed its new text.
void SliderProductWidget::amountsRewritten()
{
    m_badge->setText(m_info.badgeText);
    layoutParts();
    update();
}

void SliderProductWidget::setCenterElement(bool isCenterElement)
{
    // A repeated call with the same state leaves a running animation undisturbed.
    if (isCenterElement == m_centre)
        return;
    // The look switches at once: the badge, the texts and the height kept for them follow
    // m_centre, while only the margin glides.
    m_centre = isCenterElement;
    m_badge->setVisible(m_centre && m_info.hasBadge);
    const qreal target = m_centre ? kCentreMargin : kSideMargin;
    m_animation.stop();
    // A hidden card jumps to its final margin, as there is nobody to see it move.
    if (!WidgetStyle::animationsEnabled() || !isVisible()) {
        m_margin = target;
        layoutParts();
        update();
        return;
    }
    // Starts from the margin reached so far, so a card turned back halfway does not jump: sent
    // aside again at a margin of 20, it runs from 20 to 45.
    m_animation.setStartValue(m_margin);
    m_animation.setEndValue(target);
    m_animation.start();
}

// The height pictureRect() keeps free for the texts. Its fonts and line gaps mirror the rows in
// paintEvent(), so change both together. With line heights of 16, 19 and 22 a rated product needs
// 8 + 18 + 21 + 30 = 77; a side card needs nothing.
int SliderProductWidget::detailsHeight() const
{
    if (!m_centre)
        return 0;
    int height = 8;
    if (m_info.hasRatingEntry)
        height += QFontMetrics(ratingFont()).height() + 2;
    height += QFontMetrics(nameFont()).height() + 2;
    height += QFontMetrics(priceFont()).height() + 8;
    return height;
}

// The margin is fractional during the animation and is rounded to whole pixels here. In a 240 by
// 340 widget the centred card is 228 by 330, a side card 228 by 250.
QRect SliderProductWidget::cardRect() const
{
    const int margin = qRound(m_margin);
    return rect().adjusted(kSide, margin, -kSide, -margin);
}

// The height aims at 0.9 of the card's width but gives way to the texts. For a 228 by 330 card
// with 77 of details, wanted is 205 and room is 247, so the picture is 216 wide and 205 - 6 = 199
// high.
QRect SliderProductWidget::pictureRect() const
{
    const QRect card = cardRect();
    const int wanted = qRound(0.9 * card.width());
    const int room = std::max(0, card.height() - detailsHeight() - kInset);
    return QRect(card.left() + kInset, card.top() + kInset, card.width() - 2 * kInset, std::min(wanted, room) - kInset);
}

QRect SliderProductWidget::heartCorner() const
{
    const QRect picture = pictureRect();
    const int side = 36;
    // QRect::right() is the last pixel inside, hence the + 1: a picture from 12 to 227 puts the
    // 36-wide box at 192, flush with its edge.
    const int x = layoutDirection() == Qt::RightToLeft ? picture.left() : picture.right() + 1 - side;
    return QRect(x, picture.top(), side, side);
}

QString SliderProductWidget::ratingText() const
{
    if (!m_centre || !m_info.hasRatingEntry)
        return QString();
    // A rating entry without an average still shows a figure, as in "0.0 (0)".
    const QString average = m_info.rating ? m_info.ratingText() : QStringLiteral("0.0");
    return QStringLiteral("%1 (%2)").arg(average).arg(m_info.reviewsCount);
}

QColor SliderProductWidget::priceColor() const
{
    return m_info.discounted ? WidgetStyle::secondary(this) : WidgetStyle::schemePrimary(this);
}

void SliderProductWidget::layoutParts()
{
    const QRect picture = pictureRect();
    m_picture->setGeometry(picture);
    m_outOfStock->setGeometry(picture);
    m_badge->placeOn(picture);
    // Badge and heart are raised above the picture and the out-of-stock overlay, which share one
    // box; the heart comes last, so it stays clickable where the two overlap.
    m_badge->raise();
    m_heart->setGeometry(heartCorner());
    m_heart->raise();
}

void SliderProductWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme theme = WidgetStyle::theme(this);
    // Half a pixel inwards, the one-pixel border runs through pixel centres and stays inside the
    // card's rectangle.
    const QRectF card = QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QColor shadow = theme.primaryColor;
    shadow.setAlphaF(theme.isDark ? 0.14f : 0.06f);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Drawn before the card, which covers all but a rim of one pixel at the sides and three below.
    p.drawRoundedRect(card.translated(0, 2).adjusted(-1, 0, 1, 1), kRadius, kRadius);
    QPainterPath shape;
    shape.addRoundedRect(card, kRadius, kRadius);
    p.setPen(QPen(theme.cardBorderColor, 1));
    p.setBrush(theme.cardColor);
    p.drawPath(shape);

    p.setPen(Qt::NoPen);
    p.setBrush(ProductCardParts::pictureBackground(this));
    // Lies under the picture widget, as children are painted after their parent; the radius
    // matches the 9 that widget was built with.
    p.drawRoundedRect(QRectF(pictureRect()), 9, 9);

    if (!m_centre)
        return;
    const QRect picture = pictureRect();
    // bottom() is the picture's last row, so the texts begin 6 below the row after it. From here y
    // moves down row by row.
    int y = picture.bottom() + 1 + 6;
    const int left = int(card.left()) + 8;
    const int width = int(card.width()) - 16;

    if (m_info.hasRatingEntry) {
        const QFontMetrics metrics(ratingFont());
        const QString text = ratingText();
        const int star = 14;
        // Star, gap and text are centred as one group. With left 14, width 211 and a text 46 wide,
        // total is 64 and start 87: the star stands at 87 and the text at 105, or mirrored, the
        // text at 87 and the star at 137.
        const int total = star + 4 + metrics.horizontalAdvance(text);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int start = left + (width - total) / 2;
        const int lineHeight = metrics.height();
        const int starX = rtl ? start + total - star : start;
        p.fillPath(RatingBar::starPath(QPointF(starX, y + (lineHeight - star) / 2.0), star), RatingBar::starColor());
        p.setFont(ratingFont());
        p.setPen(WidgetStyle::hintColor(this));
        const QRect textBox = rtl ? QRect(start, y, total - star - 4, lineHeight)
                                  : QRect(start + star + 4, y, total - star - 4, lineHeight);
        p.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter, text);
        y += lineHeight + 2;
    }

    const QFontMetrics nameMetrics(nameFont());
    p.setFont(nameFont());
    p.setPen(WidgetStyle::textColor(this));
    // simplified() turns line breaks and runs of spaces into single spaces, as the name has just
    // one line.
    TextDirection::draw(p, QRect(left, y, width, nameMetrics.height()), Qt::AlignCenter,
                        ProductCardParts::elidedToWidth(nameMetrics, m_info.name.simplified(), width));
    y += nameMetrics.height() + 2;

    // The struck price, then the price, centred as a pair in the reading direction.
    // The price is shrunk to fit beside the struck one, never cut; when it cannot, the
    // struck price gives way.
    const QFontMetrics struckMetrics(struckFont());
    int gap = m_info.struckPrice.isEmpty() ? 0 : 8;
    int struckWidth = struckMetrics.horizontalAdvance(m_info.struckPrice);
    QFont price = WidgetStyle::fittingFont(priceFont(), priceFont().pixelSize(), 8, m_info.price, width - struckWidth - gap);
    // Measured again, because the fitted font can still be too wide. Without a struck price the
    // first fit already had the full width, so there is nothing to give up.
    if (struckWidth > 0 && QFontMetrics(price).horizontalAdvance(m_info.price) > width - struckWidth - gap) {
        struckWidth = 0;
        gap = 0;
        price = WidgetStyle::fittingFont(priceFont(), priceFont().pixelSize(), 8, m_info.price, width);
    }
    const QFontMetrics priceMetrics(price);
    const int priceWidth = priceMetrics.horizontalAdvance(m_info.price);
    // Capped at the row's width, so that an overlong price cannot push start to the left of the
    // text area.
    const int total = std::min(width, struckWidth + gap + priceWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int start = left + (width - total) / 2;
    const int rowHeight = priceMetrics.height();
    QRect struckBox(start, y, struckWidth, rowHeight);
    QRect priceBox(start + struckWidth + gap, y, total - struckWidth - gap, rowHeight);
    // Swaps the pair so the struck price is still read first. With start 60, struck 40, gap 8 and
    // price 70, the price moves to 60 and the struck price to 138.
    if (rtl) {
        priceBox.moveLeft(start);
        struckBox.moveLeft(start + priceBox.width() + gap);
    }
    if (struckWidth > 0) {
        p.setFont(struckFont());
        QColor colour = WidgetStyle::schemePrimary(this);
        colour.setAlphaF(0.75f);
        p.setPen(colour);
        p.drawText(struckBox, Qt::AlignCenter, m_info.struckPrice);
    }
    p.setFont(price);
    p.setPen(priceColor());
    p.drawText(priceBox, Qt::AlignCenter, m_info.price);
}

void SliderProductWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void SliderProductWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The heart changes corners with the reading direction, so a repaint alone would not do.
    if (event->type() == QEvent::LayoutDirectionChange) {
        layoutParts();
        update();
    }
    // Colours are looked up while painting, so nothing has to be laid out again.
    if (event->type() == QEvent::PaletteChange)
        update();
}

#include "moc_slider_product_widget.cpp"
