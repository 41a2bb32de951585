/*
 * Paints the card behind the order's details: a soft shadow, the rounded body and, if one is set,
 * a faint picture on top. It also supplies a one-pixel divider line and a helper that keeps text
 * such as links reading left to right.
 */
#include "features/order_details/widgets/details_card.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kRadius = 10;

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
    p.setRenderHint(QPainter::Antialiasing);
    // The three pixels left free below make room for the shadow, whose outermost ring reaches 3 *
    // 0.8 = 2.4 px down.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -3);
    QColor shadow = WidgetStyle::isDark(this) ? QColor(0, 0, 0, 40) : QColor(15, 23, 42, 9);
    for (int ring = 1; ring <= 3; ++ring) {
        QPainterPath path;
        path.addRoundedRect(card.adjusted(-ring * 0.5, 0, ring * 0.5, ring * 0.8), kRadius + ring * 0.5,
                            kRadius + ring * 0.5);
        // The rings overlap, so the faint colour adds up: three layers next to the card, one at
        // the outer edge.
        p.fillPath(path, shadow);
    }
    QPainterPath body;
    body.addRoundedRect(card, kRadius, kRadius);
    p.fillPath(body, WidgetStyle::cardColor(this));
    if (m_picture.isEmpty())
        return;
    // Keeps the picture inside the rounded corners. It is drawn partly see-through, so the card
    // colour has to be filled in before it.
    p.setClipPath(body);
    const QPixmap picture = AssetPicture::render(m_picture, card.size().toSize(), std::nullopt, ImageFit::cover,
                                                 devicePixelRatioF());
    p.setOpacity(WidgetStyle::isDark(this) ? 0.3 : 0.6);
    p.drawPixmap(card.topLeft(), picture);
}

QWidget *detailsDivider(QWidget *parent) { return new Divider(parent); }

QString leftToRight(const QString &text)
{
    // Empty text stays empty instead of becoming two invisible marks, so isEmpty() still works on
    // the result.
    if (text.isEmpty())
        return text;
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE: the text reads left to right and
    // stands at the page's start side.
    return QChar(0x2066) + text + QChar(0x2069);
}
