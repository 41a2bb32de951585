/*
 * Draws the heart of one product and toggles its wish at a tap. The tap does not change the
 * picture itself: onTap asks the wishlist controller, whose change signal comes back to the
 * listener set up in watch(), and that repaints when the filled state has flipped. isFilled() asks
 * the controller each time, while m_filledShown remembers the last state seen, for comparison
 * only.
 */
#include "features/wishlist/widgets/favourite_button_widget.h"

#include "app_context.h"
#include "common/basewidget/cached_face.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

// Icon and padding give the button's side in sizeHint: 14 + 2 * 7 = 28 when compact, 16 + 2 * 10 =
// 36 otherwise.
int iconSide(bool compact) { return compact ? 14 : 16; }
int padding(bool compact) { return compact ? 7 : 10; }

} // namespace

FavouriteButtonWidget::FavouriteButtonWidget(std::optional<int> productId, bool compact, QWidget *parent)
    : QAbstractButton(parent), m_productId(productId), m_compact(compact)
{
    setObjectName(QStringLiteral("favouriteButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(getTranslated("wishlist"));
    connect(this, &QAbstractButton::clicked, this, &FavouriteButtonWidget::onTap);
    watch();
}

void FavouriteButtonWidget::watch()
{
    m_wishlist = runController<WishListController>();
    if (!m_wishlist)
        return;
    // Recorded before listening, so that the first change is compared with the state the heart
    // starts in.
    m_filledShown = isFilled();
    // Many hearts listen to one controller: each repaints only when its own state flips.
    connect(m_wishlist, &ChangeNotifier::changed, this, [this] {
        const bool filled = isFilled();
        if (filled != m_filledShown) {
            m_filledShown = filled;
            update();
        }
    });
}

void FavouriteButtonWidget::setProductId(std::optional<int> productId)
{
    m_productId = productId;
    // Taken anew for the new product; otherwise the next change would be compared with the former
    // product's state and a flip could be missed.
    m_filledShown = isFilled();
    update();
}

bool FavouriteButtonWidget::isFilled() const
{
    // Without a controller or a product id the heart is empty.
    return m_wishlist && m_wishlist->isWished(m_productId);
}

QSize FavouriteButtonWidget::sizeHint() const
{
    const int side = iconSide(m_compact) + 2 * padding(m_compact);
    return {side, side};
}

void FavouriteButtonWidget::onTap()
{
    // Whether the shopper is signed in is asked at the tap: they may have signed in or
    // out since the card was built.
    Session *auth = runController<Session>();
    if (!auth || !auth->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    if (!m_wishlist)
        m_wishlist = runController<WishListController>();
    if (!m_wishlist)
        return;
    // The controller flips the ids before its request is answered, so a quick second tap asks for
    // the opposite change. The controller ignores that one while the product is pending.
    if (isFilled())
        fireAndForget(m_wishlist->removeWishList(m_productId), "Wishlist removal");
    else
        fireAndForget(m_wishlist->addWishList(m_productId), "Wishlist addition");
}

// Builds the outline in fractions of the box, from the bottom tip up the left side to the notch,
// then mirrored down the right. In a box of 16 at the origin the tip is at (8, 15.2) and the notch
// at (8, 4). The control points at -0.05 and 1.05 of the width lie outside the box, but the curve
// stays within it.
QPainterPath FavouriteButtonWidget::heartPath(const QRectF &box)
{
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal x = box.left();
    const qreal y = box.top();
    QPainterPath path;
    path.moveTo(x + 0.5 * w, y + 0.95 * h);
    path.cubicTo(x + 0.1 * w, y + 0.65 * h, x - 0.05 * w, y + 0.35 * h, x + 0.2 * w, y + 0.12 * h);
    path.cubicTo(x + 0.35 * w, y + 0.0 * h, x + 0.48 * w, y + 0.1 * h, x + 0.5 * w, y + 0.25 * h);
    path.cubicTo(x + 0.52 * w, y + 0.1 * h, x + 0.65 * w, y + 0.0 * h, x + 0.8 * w, y + 0.12 * h);
    path.cubicTo(x + 1.05 * w, y + 0.35 * h, x + 0.9 * w, y + 0.65 * h, x + 0.5 * w, y + 0.95 * h);
    path.closeSubpath();
    return path;
}

void FavouriteButtonWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    // The focus ring is drawn over the copied picture and is not part of it, so focus needs no
    // place in the cache key.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(width(), height());
        // The same centred circle as in face(), one pixel in from the edge: at 40 by 36 the side
        // is 36 and the circle starts at (3, 1) with a width of 34. The two must change together,
        // or the ring leaves the disc's edge.
        const QRectF circle((width() - side) / 2.0 + 1, (height() - side) / 2.0 + 1, side - 2, side - 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(WidgetStyle::secondary(this), 1, Qt::DotLine));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
}

// The disc and the heart: every heart of a size, look and state is the same, and a
// grid shows dozens of them; they are drawn once into a shared picture and copied.
QPixmap FavouriteButtonWidget::face() const
{
    const qreal ratio = devicePixelRatioF();
    const QColor card = WidgetStyle::cardColor(this);
    const QColor colour = WidgetStyle::secondary(this);
    const bool filled = isFilled();
    // The key names each value the drawing depends on: size, pixel ratio, both colours, filled and
    // compact. One left out would let a heart take a picture drawn for another look; a new input
    // of the drawing belongs here too.
    const QString key = QStringLiteral("favourite-face:%1x%2@%3:%4:%5:%6:%7")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(card.rgba())
                            .arg(colour.rgba())
                            .arg(filled)
                            .arg(m_compact);
    return cachedFace(key, size(), ratio, [&](QPainter &painter) {
        const qreal side = std::min(width(), height());
        const QRectF circle((width() - side) / 2.0 + 1, (height() - side) / 2.0 + 1, side - 2, side - 2);

        // A soft shadow: two faint rings under the disc.
        painter.setPen(Qt::NoPen);
        // The wider, fainter ring comes first and the narrower one over it, so the shadow darkens
        // towards the disc. Both reach further down than up, and the disc then covers their
        // middle.
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawEllipse(circle.adjusted(-1, 0, 1, 2));
        painter.setBrush(QColor(0, 0, 0, 22));
        painter.drawEllipse(circle.adjusted(-0.5, 0, 0.5, 1));
        painter.setBrush(card);
        painter.drawEllipse(circle);

        const int icon = iconSide(m_compact);
        // Centred, then half a pixel lower: a side of 36 with an icon of 16 puts the box at (10,
        // 10.5).
        const QRectF box((width() - icon) / 2.0, (height() - icon) / 2.0 + 0.5, icon, icon);
        const QPainterPath heart = heartPath(box);
        // The filled heart relies on the pen still being off from the shadow; the empty one needs
        // the brush off, or it would be filled with the card's colour.
        if (filled) {
            painter.setBrush(colour);
            painter.drawPath(heart);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(heart);
        }
    });
}

#include "moc_favourite_button_widget.cpp"
