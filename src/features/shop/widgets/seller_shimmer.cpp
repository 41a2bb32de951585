/*
 * Shows a grid of placeholder tiles while sellers load. The width alone decides the size:
 * heightForWidth() reports the height that all rows need, and resizeEvent() spreads the tiles with
 * the same cell arithmetic, so the two must be changed together. Each tile then divides its own
 * cell into a block and a panel with a bar, and paints the shadow and the panel's colour beneath
 * them.
 */
#include "features/shop/widgets/seller_shimmer.h"

#include "common/basewidget/shimmer_widget.h"
#include "common/basewidget/widget_style.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Leaves just enough room for the widest of the three shadow rings.
constexpr int kTileMargin = 3;
constexpr qreal kRadius = 10;

// One tile: a shadowed card, its upper seven tenths a shimmering block, its lower part
// a quiet panel that holds a shimmering bar.
class SellerShimmerTile final : public QWidget
{
public:
    explicit SellerShimmerTile(QWidget *parent) : QWidget(parent)
    {
        m_picture = new ShimmerWidget(this);
        m_picture->setCornerRadius(kRadius);
        m_panel = new QWidget(this);
        // A child of the panel, so its geometry is relative to the panel and it rises with it.
        m_bar = new ShimmerWidget(m_panel);
    }

    QList<ShimmerWidget *> blocks() const { return {m_picture, m_bar}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const QRect inner = rect().adjusted(kTileMargin, kTileMargin, -kTileMargin, -kTileMargin);
        // A tile of 360 by 90 has an inner area of 354 by 84: upper is 58, the panel takes the
        // other 26, and the bar sits 8 down in it, 324 wide.
        const int upper = inner.height() * 7 / 10;
        // The block reaches under the panel, which squares off its lower corners.
        m_picture->setGeometry(inner.left(), inner.top(), inner.width(), upper + int(kRadius));
        m_panel->setGeometry(inner.left(), inner.top() + upper, inner.width(), inner.height() - upper);
        m_bar->setGeometry(15, (m_panel->height() - 10) / 2, qMax(0, m_panel->width() - 30), 10);
        m_panel->raise();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF inner = QRectF(rect()).adjusted(kTileMargin, kTileMargin, -kTileMargin, -kTileMargin);
        // A soft shadow: a few widening rings of the shadow colour.
        QColor shadow = WidgetStyle::isDark(this) ? QColor(0x61, 0x61, 0x61) : QColor(0xEE, 0xEE, 0xEE);
        // From the widest to the narrowest with alphas of about 0.08, 0.125 and 0.25; the rings
        // overlap, so the shade grows towards the card.
        for (int ring = 3; ring >= 1; --ring) {
            shadow.setAlphaF(0.25 / ring);
            QPainterPath path;
            path.addRoundedRect(inner.adjusted(-ring, -ring, ring, ring), kRadius + ring, kRadius + ring);
            p.fillPath(path, shadow);
        }
        // The lower panel's colour, its bottom corners rounded.
        const qreal upper = int(inner.height() * 7 / 10);
        // Cutting the upper part off the full rounded card leaves a square top edge and round
        // bottom corners. The cut is truncated to a whole number as in resizeEvent(), so the
        // colour starts where the panel does.
        QPainterPath panel;
        panel.addRoundedRect(inner, kRadius, kRadius);
        QPainterPath top;
        top.addRect(QRectF(inner.left(), inner.top(), inner.width(), upper));
        p.fillPath(panel.subtracted(top), ColorResources::getTextBg());
    }

private:
    ShimmerWidget *m_picture;
    QWidget *m_panel;
    ShimmerWidget *m_bar;
};

} // namespace

// Both columns and widthPerHeight are divisors later and must not be zero.
SellerShimmerGrid::SellerShimmerGrid(int columns, qreal widthPerHeight, int tiles, QWidget *parent)
    : QWidget(parent), m_columns(columns), m_widthPerHeight(widthPerHeight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int i = 0; i < tiles; ++i)
        m_tiles << new SellerShimmerTile(this);
}

QList<ShimmerWidget *> SellerShimmerGrid::blocks() const
{
    QList<ShimmerWidget *> out;
    // The constructor adds nothing but SellerShimmerTile objects to the list, which the cast
    // relies on.
    for (QWidget *tile : m_tiles)
        out << static_cast<SellerShimmerTile *>(tile)->blocks();
    return out;
}

int SellerShimmerGrid::heightForWidth(int width) const
{
    // Rounds up, so a partly filled last row counts in full: 5 tiles in 2 columns make (5 + 1) / 2
    // = 3 rows. SellerShimmer at a width of 360 has 12 rows of 90, so 1080.
    const int rows = (int(m_tiles.size()) + m_columns - 1) / m_columns;
    const qreal cellHeight = (qreal(width) / m_columns) / m_widthPerHeight;
    return qRound(rows * cellHeight);
}

QSize SellerShimmerGrid::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void SellerShimmerGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const qreal cellWidth = qreal(width()) / m_columns;
    const qreal cellHeight = cellWidth / m_widthPerHeight;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int column = i % m_columns;
        const int row = i / m_columns;
        const int x = qRound(column * cellWidth);
        // The width runs to the rounded start of the next column, so neither gaps nor overlaps
        // arise: 361 in two columns gives 181 and 180.
        const int w = qRound((column + 1) * cellWidth) - x;
        m_tiles[i]->setGeometry(rtl ? width() - x - w : x, qRound(row * cellHeight), w, qRound(cellHeight));
    }
}

SellerShimmer::SellerShimmer(QWidget *parent) : SellerShimmerGrid(1, 4.0, 12, parent)
{
    setObjectName(QStringLiteral("sellerShimmer"));
}

#include "moc_seller_shimmer.cpp"
