#include "common/product/product_card_parts.h"

#include <limits>

#include "common/basewidget/cached_face.h"
#include "common/basewidget/widget_style.h"
#include "common/product/product_card_info.h"
#include "localization/language_constrants.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace ProductCardParts {

std::optional<int> heartProductId(const ProductCardInfo &info)
{
    if (info.id <= 0 || info.id > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(info.id);
}


QColor pictureBackground(const QWidget *widget)
{
    // The icon background of the colour resources, read from the palette the card
    // draws with.
    return WidgetStyle::isDark(widget) ? QColor::fromRgba(0xFF2E2E2E) : QColor::fromRgba(0xFFF9F9F9);
}

QString elidedToWidth(const QFontMetrics &metrics, const QString &text, int width)
{
    // The elider measures a little wider than the advance: text that fits by its advance
    // stays whole.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace ProductCardParts

OutOfStockOverlay::OutOfStockOverlay(bool isCompact, QWidget *parent) : QWidget(parent), m_compact(isCompact)
{
    setObjectName(QStringLiteral("outOfStockOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
}

QString OutOfStockOverlay::text() const { return getTranslated("out_of_stock"); }

QRect OutOfStockOverlay::stripRect() const
{
    const int stripHeight = m_compact ? 20 : 26;
    return QRect(0, height() - stripHeight, width(), stripHeight);
}

void OutOfStockOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, face());
}

// The cover is the same for every card of a size and look: drawn once into a shared
// picture and copied (a translucent fill the size of the picture is, for the raster
// painter, spans that it hands to other threads at every repaint).
QPixmap OutOfStockOverlay::face() const
{
    QColor error = WidgetStyle::errorColor(this);
    if (WidgetStyle::isDark(this))
        error = QColor::fromRgba(0xFFB42318); // the light error red: the pale one would not carry white text
    error.setAlphaF(0.4f);
    const QFont base = WidgetStyle::font(m_compact ? WidgetStyle::fontSizeExtraSmall() : WidgetStyle::fontSizeSmall(),
                                         QFont::DemiBold);
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("out-of-stock-face:%1x%2@%3:%4:%5:%6:%7")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(error.rgba())
                            .arg(m_compact)
                            .arg(base.toString(), text());
    return cachedFace(key, size(), ratio, [&](QPainter &p) {
        p.fillRect(rect(), QColor(0, 0, 0, qRound(0.4 * 255)));
        const QRectF strip(stripRect());
        QPainterPath shape;
        // Rounded at the top only: the strip sits on the picture's bottom edge.
        shape.addRoundedRect(strip, 5, 5);
        shape.addRect(strip.adjusted(0, strip.height() / 2, 0, 0));
        shape.setFillRule(Qt::WindingFill);
        p.fillPath(shape.simplified(), error);
        p.setPen(Qt::white);
        p.setFont(WidgetStyle::fittingFont(base, base.pixelSize(), 7, text(), width() - 8));
        p.drawText(strip, Qt::AlignCenter, text());
    });
}

#include "moc_product_card_parts.cpp"
