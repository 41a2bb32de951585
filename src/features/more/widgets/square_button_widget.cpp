/*
 * Paints one menu tile and opens its route on a click. The value decides the geometry: setValue
 * stores the text, valueFont shrinks it, tileWidth widens the tile if that was not enough, and
 * sizeHint adds the room around it. paintEvent asks the same methods again, so what is drawn
 * agrees with the fixed size set before. A new count only repaints, since the badge's room is
 * reserved whether or not it shows.
 */
#include "features/more/widgets/square_button_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace {
constexpr int kBadge = 20;
constexpr int kTitleGap = 6;
constexpr int kSideRoom = 16;
// Between a value and the tile's sides.
constexpr int kValueInset = 6;
const QColor kGold(0xF5, 0xB3, 0x01);

// Smaller than this a balance is hard to read: the tile grows instead.
int smallestValueSize() { return WidgetStyle::fontSizeExtraSmall() + 1; }
} // namespace

SquareButtonWidget::SquareButtonWidget(Params params, QWidget *parent)
    : QAbstractButton(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("moreTile"));
    setAccessibleName(m_params.title);
    setToolTip(m_params.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Measured with the initial value "0"; setValue measures again when the text changes.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &SquareButtonWidget::open);
}

void SquareButtonWidget::setValue(const QString &value)
{
    if (value == m_value)
        return;
    // Stored before sizeHint is asked, because the hint is computed from m_value.
    m_value = value;
    if (sizeHint() != size())
        setFixedSize(sizeHint());
    update();
}

QFont SquareButtonWidget::valueFont() const
{
    const int size = WidgetStyle::fontSizeDefault();
    // The room is the standard tile less both insets, 72 - 12 = 60 pixels, even when the tile ends
    // up wider: the tile grows only once the text has shrunk as far as allowed.
    return WidgetStyle::fittingFont(WidgetStyle::font(size, QFont::Bold), size, smallestValueSize(), m_value,
                                    kTile - 2 * kValueInset);
}

int SquareButtonWidget::tileWidth() const
{
    if (!isValueTile())
        return kTile;
    // A value 80 pixels wide at its final font needs 80 + 12 + 1 = 93, so the tile becomes 93
    // wide; one of 50 needs 63 and the tile stays at 72.
    const int needed = QFontMetrics(valueFont()).horizontalAdvance(m_value) + 2 * kValueInset + 1;
    return std::max(kTile, needed);
}

void SquareButtonWidget::setCount(std::optional<int> count)
{
    if (count == m_count)
        return;
    m_count = count;
    update();
}

QSize SquareButtonWidget::sizeHint() const
{
    const QFontMetrics metrics(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // From the top: half a badge, which sticks out above the tile, then the tile, the gap and one
    // line of title. A standard tile gives a width of 72 + 16 = 88.
    return {tileWidth() + kSideRoom, kBadge / 2 + kTile + kTitleGap + metrics.height() + 2};
}

void SquareButtonWidget::open()
{
    // Without a navigator for this widget a click does nothing.
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(m_params.route, m_params.args);
}

void SquareButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal dpr = devicePixelRatioF();
    const bool dark = WidgetStyle::isDark(this);
    const int tileWide = tileWidth();
    // Centred, so half of kSideRoom, 8 pixels, stays free on each side, and lowered by half a
    // badge.
    const QRectF tile((width() - tileWide) / 2.0, kBadge / 2.0, tileWide, kTile);

    QColor fill = WidgetStyle::primary(this);
    if (dark)
        fill.setAlphaF(0.3);
    QPainterPath shape;
    shape.addRoundedRect(tile, 12, 12);
    p.fillPath(shape, fill);
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 2));
        p.drawPath(shape);
    }
    // The faint ring in the corner, cut by the tile's edge.
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 40), 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(tile.right() - 4, tile.top() + 4), kTile * 0.38, kTile * 0.38);
    // Ends the clip here; otherwise it would also cut the badge, which reaches past the tile, and
    // hide the title below it.
    p.restore();

    const QString image = QStringLiteral("assets/images/") + m_params.image;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (isValueTile()) {
        const QSize icon(20, 20);
        const QPixmap picture = AssetPicture::render(image, icon, Qt::white, ImageFit::contain, dpr);
        // The icon sits at the side where reading starts, 8 pixels from the tile's edge.
        const qreal x = rtl ? tile.right() - 8 - icon.width() : tile.left() + 8;
        p.drawPixmap(QPointF(x, tile.top() + 8), picture);
        // Starts 30 below the tile's top, just under the icon, which ends at 8 + 20 = 28. The
        // caption takes the top of this area and the value the bottom.
        const QRectF text = tile.adjusted(kValueInset, 30, -kValueInset, -6);
        p.setPen(Qt::white);
        p.setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall()));
        const Qt::Alignment end = Qt::AlignRight;
        p.drawText(text, end | Qt::AlignTop, getTranslated(m_params.tileCaption));
        // An amount reads left to right on either page, as every amount does.
        p.setFont(valueFont());
        // The forced left-to-right direction is for the digits only. The alignment is worked out
        // from the layout direction first, so the value still follows the page's side.
        QTextOption option(TextDirection::absolute(end | Qt::AlignBottom, layoutDirection()));
        option.setTextDirection(Qt::LeftToRight);
        // Keeps an amount containing spaces on one line.
        option.setWrapMode(QTextOption::NoWrap);
        p.drawText(text, m_value, option);
    } else {
        const QSize icon(30, 30);
        const QPixmap picture = AssetPicture::render(image, icon, QColor(0xEE, 0xEE, 0xEE), ImageFit::contain, dpr);
        p.drawPixmap(QPointF(tile.center().x() - icon.width() / 2.0, tile.center().y() - icon.height() / 2.0), picture);
    }

    if (m_count) {
        // Reaches 6 pixels past the tile's right edge, within the 8 left free there, and its top
        // touches the widget's top. A count of 0 is drawn too; only an absent count hides the
        // badge.
        const QRectF badge(tile.right() - kBadge + 6, tile.top() - kBadge / 2.0, kBadge, kBadge);
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        p.drawEllipse(badge);
        p.setPen(Qt::white);
        p.setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::Bold));
        p.drawText(badge, Qt::AlignCenter, QString::number(*m_count));
    }

    const QRectF title(0, tile.bottom() + kTitleGap, width(), height() - tile.bottom() - kTitleGap);
    p.setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    p.setPen(WidgetStyle::textColor(this));
    const QFontMetrics metrics(p.font());
    // A title wider than the widget ends in an ellipsis; the tooltip holds it whole.
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(m_params.title, Qt::ElideRight, width()));
}

#include "moc_square_button_widget.cpp"
