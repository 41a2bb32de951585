/*
 * Provides the pieces of an order's page: a card with an optional picture, a thin divider and a
 * helper for left-to-right text. The card's setters only store their value and ask for a repaint;
 * paintEvent lets paintOrderCard draw the card and uses the shape it returns to place the picture.
 */
#include "common/order/details_card.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"
#include "common/order/order_card_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

class Divider final : public QWidget
{
public:
    explicit Divider(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("detailsDivider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), WidgetStyle::dividerColor(this));
    }
};

} // namespace

DetailsCard::DetailsCard(QWidget *parent) : QWidget(parent) {}

void DetailsCard::setBackgroundPicture(const QString &assetPath)
{
    m_picture = assetPath;
    update();
}

void DetailsCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPainterPath body = paintOrderCard(p, this, m_interactive && (hasFocus() || underMouse()), hasFocus());
    if (m_picture.isEmpty())
        return;
    // Without the clip, the picture's square corners would show outside the card's rounded ones.
    p.setClipPath(body);
    const QRectF card = body.boundingRect();
    // The size is taken from the card at each paint, so a resize needs no handling of its own.
    const QPixmap picture = AssetPicture::render(m_picture, card.size().toSize(), std::nullopt, ImageFit::cover,
                                                 devicePixelRatioF());
    // Set after the card is drawn, so that only the picture turns faint.
    p.setOpacity(WidgetStyle::isDark(this) ? 0.3 : 0.6);
    p.drawPixmap(card.topLeft(), picture);
}

void DetailsCard::setInteractive(bool interactive)
{
    m_interactive = interactive;
    // With this attribute Qt repaints the widget when the mouse enters or leaves; otherwise
    // underMouse() could change without the edge following.
    setAttribute(Qt::WA_Hover, interactive);
    update();
}

QWidget *detailsDivider(QWidget *parent) { return new Divider(parent); }

QString leftToRight(const QString &text)
{
    // An empty text stays empty; wrapped in the two marks it would have length 2 and no longer
    // pass an isEmpty() test.
    if (text.isEmpty())
        return text;
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE: the text reads left to right and
    // stands at the page's start side.
    return QChar(0x2066) + text + QChar(0x2069);
}

#include "moc_details_card.cpp"
