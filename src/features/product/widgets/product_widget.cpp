/*
 * Paints a product card and keeps its child widgets in place. setProduct turns a product into
 * m_info and fills the picture, badges and heart from it, while paintEvent draws the name and
 * prices itself over a shared background pixmap. The rectangles and the card's height come from
 * metricsFor, which depends on the width, line count and compact flag but not on the product. The
 * wrapped name and the fitted price fonts are cached by width, so a change of text, font or
 * direction must reset those caches by hand.
 */
#include "features/product/widgets/product_widget.h"

#include "common/basewidget/cached_face.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/discount_tag_widget.h"
#include "common/product/product_card_parts.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/text_direction.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>
#include <cmath>

namespace {

// Used both by metricsFor to reserve the name's box and by paintEvent to step from line to line;
// with two different values the lines would leave their box or fall short of it.
constexpr qreal kLineHeight = 1.35;
constexpr qreal kCardRadius = 10;

// The card's vertical plan for one width: every card of a grid is as high as the
// others, whatever its texts, so the parts have fixed heights.
struct CardMetrics
{
    int inset = 0;         // around the picture
    int pictureHeight = 0; // from the card's top
    int nameTop = 0;
    int nameHeight = 0;
    int priceTop = 0;
    int priceHeight = 0;
    int struckTop = 0;
    int struckHeight = 0;
    int height = 0;
};

// Shared by the height calculation, the line wrapping and the painting, which must agree on one
// size.
int nameFontSize(bool compact)
{
    return compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall();
}

// Stacks the parts from top to bottom, each top being the previous bottom plus a gap. A compact
// card 150 wide has a picture reaching down to 117 and a name starting at 123; below the name come
// 4 + 16 + 14 + 14 = 48 pixels, so the card is 171 plus the name's height.
CardMetrics metricsFor(int width, int nameLines, bool compact)
{
    CardMetrics m;
    m.inset = compact ? 4 : 6;
    // A negative width counts as 0, so the picture's height cannot turn negative.
    m.pictureHeight = qRound((compact ? 0.78 : 0.82) * std::max(0, width));
    m.nameTop = m.pictureHeight + (compact ? 6 : 8);
    // At least one line is reserved, and the sum is rounded up so that the last line is not cut by
    // a fraction of a pixel.
    m.nameHeight = int(std::ceil(std::max(1, nameLines) * nameFontSize(compact) * kLineHeight));
    m.priceTop = m.nameTop + m.nameHeight + (compact ? 4 : 6);
    m.priceHeight = compact ? 16 : int(std::ceil(WidgetStyle::fontSizeDefault() * 1.5));
    m.struckTop = m.priceTop + m.priceHeight;
    // Reserved even for a product without a struck price, which keeps the cards of a row equally
    // high.
    m.struckHeight = compact ? 14 : 18;
    m.height = m.struckTop + m.struckHeight + (compact ? 14 : 10);
    return m;
}

// The rating over the picture's bottom end corner: a gold star and one decimal.
class RatingBadge final : public QWidget
{
public:
    RatingBadge(bool compact, QWidget *parent) : QWidget(parent), m_compact(compact)
    {
        setObjectName(QStringLiteral("ratingBadge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // No layout manages the badge, so it resizes itself to its text. Its distance from the
    // picture's end corner depends on that width, so layoutParts has to run afterwards.
    void setText(const QString &text)
    {
        m_text = text;
        setAccessibleName(text);
        resize(sizeHint());
        update();
    }
    QString text() const { return m_text; }

    // The 3 is the gap between star and number, the 12 is 6 pixels of padding at each end;
    // paintEvent uses the same figures.
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        const int star = starSize();
        return {star + 3 + metrics.horizontalAdvance(m_text) + 12, std::max(star, metrics.height()) + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel less on each side keeps the antialiased edge inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor back = WidgetStyle::isDark(this) ? QColor::fromRgba(0xE6101A1F) : QColor::fromRgba(0xEBFFFFFF);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const int star = starSize();
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Star first in the reading direction, the number after it.
        const qreal starX = rtl ? width() - 6 - star : 6;
        p.fillPath(RatingBar::starPath(QPointF(starX, (height() - star) / 2.0), star), RatingBar::starColor());
        p.setPen(WidgetStyle::textColor(this));
        p.setFont(font());
        // From right to left, a badge 50 wide with a star of 14 puts the star at 50 - 6 - 14 = 30.
        // The text box then starts at 6 and is 30 - 3 - 6 = 21 wide, ending at 27, 3 pixels before
        // the star.
        const QRectF textBox = rtl ? QRectF(6, 0, starX - 3 - 6, height()) : QRectF(starX + star + 3, 0, width(), height());
        p.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_text);
    }

private:
    // Hides QWidget::font() inside this class, so sizeHint measures with the same font that
    // paintEvent draws with.
    QFont font() const
    {
        return WidgetStyle::font(m_compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall(),
                                 QFont::DemiBold);
    }
    int starSize() const { return m_compact ? 11 : 14; }

    bool m_compact;
    QString m_text;
};

} // namespace

// The parts are children of the card and are deleted with it. The picture and the heart start
// without a product; setProduct at the end fills them, so it must come after all parts exist.
ProductWidget::ProductWidget(const Product &productModel, int productNameLine, bool isCompact, QWidget *parent)
    : TappableProductCard({}, parent),
      m_nameLines(std::max(1, productNameLine)),
      m_compact(isCompact),
      m_picture(new CustomImageWidget(QString(), {.fit = ImageFit::contain, .radius = 8}, this)),
      m_rating(new RatingBadge(isCompact, this)),
      m_outOfStock(new OutOfStockOverlay(isCompact, this)),
      m_badge(new DiscountTagWidget(productModel, isCompact ? 4 : 10, 0, 0, isCompact, this)),
      m_heart(WishlistViews::favouriteButton(std::nullopt, isCompact, this))
{
    setObjectName(QStringLiteral("productWidget"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask for heightForWidth only when the size policy carries this flag.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Presses on the picture pass through to the card, which handles the tap.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    setProduct(productModel);
}

// Rebinds the card to another product without creating widgets: the data comes first, then the
// children, and last the placement and the repaint.
void ProductWidget::setProduct(const Product &productModel)
{
    m_info = ProductCardInfo::of(productModel);
    // Marks both caches as stale. The new product may be shown at the same width, so comparing
    // widths alone would keep the old name and the old font sizes.
    m_nameCacheWidth = -1;
    m_priceFontsWidth = -1;
    m_picture->setImage(m_info.image);
    // m_rating is declared as a QWidget because RatingBadge is known only in this source file; the
    // constructor stores nothing else in it.
    static_cast<RatingBadge *>(m_rating)->setText(m_info.ratingText());
    m_rating->setVisible(m_info.showsRatingBadge());
    m_outOfStock->setVisible(m_info.outOfStock);
    m_badge->setText(m_info.badgeText);
    m_badge->setVisible(m_info.hasBadge);
    WishlistViews::setFavouriteProduct(m_heart, ProductCardParts::heartProductId(m_info));
    setAccessibleName(m_info.name);
    // Has to follow the texts, since the rating badge's position depends on its new width.
    layoutParts();
    update();
}

// Refreshes only what depends on the amounts, reading them from m_info, which must already hold
// the new strings. The price fonts were fitted to the old strings and are measured again at the
// next paint; the wrapped name stays valid.
void ProductWidget::amountsRewritten()
{
    m_priceFontsWidth = -1;
    m_badge->setText(m_info.badgeText);
    layoutParts();
    update();
}

// Clears the picture only. The rest of the product stays in place, and a later setProduct sets the
// picture again.
void ProductWidget::release()
{
    m_picture->setImage(QString());
}

int ProductWidget::cardHeight(int width, int productNameLine, bool isCompact)
{
    return metricsFor(width, productNameLine, isCompact).height;
}

QSize ProductWidget::sizeHint() const
{
    const int width = m_compact ? 150 : 180;
    return {width, cardHeight(width, m_nameLines, m_compact)};
}

QRect ProductWidget::pictureRect() const
{
    const CardMetrics m = metricsFor(width(), m_nameLines, m_compact);
    // pictureHeight counts from the card's top, so the inset is taken off once. A normal card 180
    // wide has a picture 180 - 12 = 168 wide and 148 - 6 = 142 high, ending at 148.
    return QRect(m.inset, m.inset, width() - 2 * m.inset, m.pictureHeight - m.inset);
}

QRect ProductWidget::nameRect() const
{
    const CardMetrics m = metricsFor(width(), m_nameLines, m_compact);
    const int side = m_compact ? 6 : 10;
    return QRect(side, m.nameTop, width() - 2 * side, m.nameHeight);
}

QRect ProductWidget::priceRect() const
{
    const CardMetrics m = metricsFor(width(), m_nameLines, m_compact);
    const int side = m_compact ? 6 : 10;
    return QRect(side, m.priceTop, width() - 2 * side, m.priceHeight);
}

QRect ProductWidget::struckPriceRect() const
{
    const CardMetrics m = metricsFor(width(), m_nameLines, m_compact);
    const int side = m_compact ? 6 : 10;
    return QRect(side, m.struckTop, width() - 2 * side, m.struckHeight);
}

QRect ProductWidget::heartCorner() const
{
    const QRect picture = pictureRect();
    const int side = m_compact ? 28 : 36;
    // QRect::right() is the last pixel inside, hence the + 1. On a normal card 180 wide the
    // picture covers 6 to 173, so the heart starts at 174 - 36 = 138 and ends flush with it.
    const int x = layoutDirection() == Qt::RightToLeft ? picture.left() : picture.right() + 1 - side;
    return QRect(x, picture.top(), side, side);
}

QColor ProductWidget::priceColor() const
{
    return m_info.discounted ? WidgetStyle::secondary(this) : WidgetStyle::schemePrimary(this);
}

QColor ProductWidget::struckPriceColor() const
{
    return WidgetStyle::schemePrimary(this);
}

QFont ProductWidget::nameFont() const
{
    return WidgetStyle::font(nameFontSize(m_compact), QFont::Medium);
}

// Wraps the name with QTextLayout and keeps the result until the width changes or a caller resets
// m_nameCacheWidth.
QStringList ProductWidget::nameLines() const
{
    const int width = nameRect().width();
    if (width == m_nameCacheWidth)
        return m_nameCache;
    // Stored before the early return, so that an empty result is cached as well.
    m_nameCacheWidth = width;
    m_nameCache.clear();
    if (width <= 0 || m_info.name.isEmpty())
        return m_nameCache;
    const QFont font = nameFont();
    // Collapses runs of white space, line breaks included. The positions reported by the layout
    // index this string, so the pieces below must be cut from it and not from m_info.name.
    const QString name = m_info.name.simplified();
    QTextLayout layout(name, font);
    QTextOption option;
    // A single word wider than the line is broken inside instead of running out of the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(TextDirection::of(name, layoutDirection()));
    layout.setTextOption(option);
    layout.beginLayout();
    int start = 0;
    // With two lines, the first pass stores the layout's first line and moves start to its end;
    // the second stores everything from start on, elided. With one line the first pass is already
    // the last, and the whole name is elided.
    for (int line = 0; line < m_nameLines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(width);
        const bool last = line == m_nameLines - 1;
        if (last) {
            // The rest of the name on the last line, elided when it does not fit.
            m_nameCache << QFontMetrics(font).elidedText(name.mid(start), Qt::ElideRight, width);
            break;
        }
        m_nameCache << name.mid(textLine.textStart(), textLine.textLength()).trimmed();
        start = textLine.textStart() + textLine.textLength();
        if (start >= name.size())
            break;
    }
    layout.endLayout();
    return m_nameCache;
}

// Places the child widgets from the current width, direction and badge text. The name and prices
// need nothing here, because paintEvent computes their boxes itself.
void ProductWidget::layoutParts()
{
    const QRect picture = pictureRect();
    m_picture->setGeometry(picture);
    m_outOfStock->setGeometry(picture);
    m_badge->placeOn(picture);
    // The size must be set before the move, which uses the badge's width and height to reach the
    // end corner.
    m_rating->resize(m_rating->sizeHint());
    const int margin = m_compact ? 4 : 6;
    const int x = layoutDirection() == Qt::RightToLeft ? picture.left() + margin
                                                        : picture.right() + 1 - margin - m_rating->width();
    m_rating->move(x, picture.bottom() + 1 - margin - m_rating->height());
    // The cover darkens the picture and the rating, the badge stays bright above it.
    m_outOfStock->raise();
    m_badge->raise();
    m_heart->setGeometry(heartCorner());
    // Raised last, so the heart stays above the cover as well as the badge.
    m_heart->raise();
}

// The card's face: its soft shadow, border and fill and the box behind the picture.
// Antialiased rounded shapes the size of the card cost more than the rest of a card's
// paint together, and every card of a size and look has the same face: it is drawn
// once into a picture shared by all of them and copied at each paint.
QPixmap ProductWidget::cardFace() const
{
    const AppTheme theme = WidgetStyle::theme(this);
    const QColor pictureBackground = ProductCardParts::pictureBackground(this);
    const QRect picture = pictureRect();
    const qreal ratio = devicePixelRatioF();
    // Every value that the drawing below reads and that can vary must be part of the key; one left
    // out would let cards of different looks share a pixmap. The picture's rectangle is folded
    // into a single argument.
    const QString key = QStringLiteral("product-card-face:%1x%2@%3:%4:%5:%6:%7:%8:%9")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(theme.isDark)
                            .arg(theme.primaryColor.rgba())
                            .arg(theme.cardBorderColor.rgba())
                            .arg(theme.highlightColor.rgba())
                            .arg(pictureBackground.rgba())
                            .arg(QStringLiteral("%1,%2,%3,%4").arg(picture.x()).arg(picture.y()).arg(picture.width()).arg(picture.height()));
    return cachedFace(key, size(), ratio, [&](QPainter &p) {
        // The extra pixel at the bottom leaves room for the shadow, whose second pass is shifted
        // down by 2 and so ends at the widget's edge.
        const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);

        // A soft shadow and a faint border in the primary colour, on the highlight colour.
        QColor shadow = theme.primaryColor;
        // The two passes overlap, so the shadow is stronger near the card and fades outwards: in
        // dark mode one pass covers 10 %, both together 1 - 0.9 * 0.9 = 19 %.
        for (int i = 1; i <= 2; ++i) {
            shadow.setAlphaF(theme.isDark ? 0.10f : 0.045f);
            p.setPen(Qt::NoPen);
            p.setBrush(shadow);
            p.drawRoundedRect(card.translated(0, i).adjusted(-0.5, 0, 0.5, 0), kCardRadius, kCardRadius);
        }
        QColor border = theme.isDark ? theme.cardBorderColor : theme.primaryColor;
        if (!theme.isDark)
            border.setAlphaF(0.12f);
        p.setPen(QPen(border, 1));
        p.setBrush(theme.highlightColor);
        // A pen 1 wide is centred on its path, so half a pixel inwards puts the border on whole
        // pixels.
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);

        // Behind the picture, for pictures that do not fill it.
        p.setPen(Qt::NoPen);
        p.setBrush(pictureBackground);
        p.drawRoundedRect(QRectF(picture), 8, 8);
    });
}

void ProductWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(0, 0, cardFace());

    // The name, centred, lines of 1.35 times the size.
    const QRect nameBox = nameRect();
    const QFont font = nameFont();
    p.setFont(font);
    p.setPen(WidgetStyle::textColor(this));
    const qreal lineHeight = nameFontSize(m_compact) * kLineHeight;
    const QStringList lines = nameLines();
    // Lines fill the box from its top. A short name leaves the lower lines empty, and the price
    // stays where it is on the other cards.
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF lineBox(nameBox.left(), nameBox.top() + i * lineHeight, nameBox.width(), lineHeight);
        TextDirection::draw(p, lineBox, Qt::AlignCenter, lines[i]);
    }

    // The price, shrunk to fit its line.
    const QRect priceBox = priceRect();
    const int priceSize = m_compact ? WidgetStyle::fontSizeExtraSmall() + 2 : WidgetStyle::fontSizeLarge();
    // The fitting sizes are measured once per product and width, not at every repaint.
    if (m_priceFontsWidth != priceBox.width()) {
        m_priceFontsWidth = priceBox.width();
        m_priceFont = WidgetStyle::fittingFont(WidgetStyle::font(priceSize, QFont::Bold), priceSize, 8,
                                                    m_info.price, priceBox.width());
        const int struckSize = m_compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall();
        m_struckFont = WidgetStyle::fittingFont(WidgetStyle::font(struckSize), struckSize, 7, m_info.struckPrice,
                                                     struckPriceRect().width());
        // Set after the assignment, which replaces the whole font along with its strike-out flag.
        m_struckFont.setStrikeOut(true);
    }
    p.setFont(m_priceFont);
    p.setPen(priceColor());
    p.drawText(priceBox, Qt::AlignCenter, m_info.price);

    // Without a struck price nothing is drawn, but metricsFor still keeps the space.
    if (!m_info.struckPrice.isEmpty()) {
        const QRect struckBox = struckPriceRect();
        p.setFont(m_struckFont);
        QColor colour = struckPriceColor();
        colour.setAlphaF(0.75f);
        p.setPen(colour);
        p.drawText(struckBox, Qt::AlignCenter, m_info.struckPrice);
    }
}

void ProductWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_nameCacheWidth = -1;
    m_priceFontsWidth = -1;
    layoutParts();
}

// A direction change needs both branches: it mirrors the corners and can change the wrapping, and
// it needs a repaint. A palette change moves nothing, and the paint code reads its colours anew
// each time.
void ProductWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
        m_nameCacheWidth = -1;
        m_priceFontsWidth = -1;
        layoutParts();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        update();
}

#include "moc_product_widget.cpp"
