/*
 * Draws round buttons by hand and lines up two of them, wishlist and offers, in a row. A tap runs
 * the callback given at construction, which pushes a route on the navigator found for the row. The
 * wishlist controller's change signal leads to setCount(), which repaints only for a new number.
 * Language and direction changes reach the row as events and update labels and margins in place,
 * while a palette change is handled by each button, which fades its surface to the new colour.
 */
#include "features/home/widgets/home_header_actions_widget.h"

#include "app_context.h"
#include "core/wishlist/wished_products.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/banner/banner_routes.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace {

const QColor kIconColor(0x0D, 0x56, 0x70);
const QColor kGold(0xC9, 0xAE, 0x53);
constexpr int kBadgeSize = 18;
constexpr int kBadgePadding = 4;
constexpr int kBadgeTop = 3;
constexpr int kBadgeEnd = 1;
constexpr int kBadgeFontSize = 10;

// Used both to measure the badge in badgeRect() and to paint its text, so the pill fits what is
// drawn in it.
QFont badgeFont()
{
    QFont font = WidgetStyle::font(kBadgeFontSize, QFont::Bold);
    // The badge keeps its size whatever the user's text scale.
    font.setPixelSize(kBadgeFontSize);
    return font;
}

QIcon offerIcon()
{
    QIcon icon;
    // One picture for normal and one for double-density screens; QIcon picks between them when
    // painting. A picture that fails to render is left out, and if both fail the circle stays
    // without an icon.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap picture = AssetPicture::render(QStringLiteral("assets/images/offer_icon.png"),
                                                     QSize(_HeaderActionButton::iconSize, _HeaderActionButton::iconSize),
                                                     kIconColor, ImageFit::contain, ratio);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

_HeaderActionButton::_HeaderActionButton(const QString &label, std::function<void()> onTap, const QIcon &icon,
                                         int count, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_count(qMax(0, count))
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    // Reached by the Tab key but not by a click, so a mouse press does not bring up the focus ring
    // of paintEvent().
    setFocusPolicy(Qt::TabFocus);
    setLabel(label);
    // Set directly, so the first paint has the right colour and only later palette changes fade.
    m_surface = targetSurface();
    m_surfaceFade.setDuration(200);
    connect(&m_surfaceFade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_surface = value.value<QColor>();
        update();
    });
    // An empty std::function would throw when called, so it is never connected.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
}

// The label is not painted; users meet it as the tooltip and through assistive technology.
void _HeaderActionButton::setLabel(const QString &label)
{
    m_label = label;
    setToolTip(label);
    setAccessibleName(label);
}

void _HeaderActionButton::setCount(int count)
{
    // Clamped before the comparison, so a negative count equals 0 and causes no repaint when there
    // is no badge.
    count = qMax(0, count);
    if (count == m_count)
        return;
    m_count = count;
    // At 0 the text is empty, which clears the description along with the badge.
    setAccessibleDescription(badgeText(count));
    update();
}

void _HeaderActionButton::setActionIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

QString _HeaderActionButton::badgeText(int count)
{
    if (count <= 0)
        return {};
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// At least a circle of 18, wider for longer text. A digit 6 wide needs 6 + 8 = 14 and gets 18, so
// x is 48 - 1 - 18 = 29; a text 17 wide gets 25 and x = 22. In a right-to-left layout x is 1 for
// both.
QRect _HeaderActionButton::badgeRect() const
{
    const QString text = badgeText(m_count);
    if (text.isEmpty())
        return {};
    const int width = qMax(kBadgeSize, QFontMetrics(badgeFont()).horizontalAdvance(text) + 2 * kBadgePadding);
    const int x = layoutDirection() == Qt::RightToLeft ? kBadgeEnd : diameter - kBadgeEnd - width;
    return {x, kBadgeTop, width, kBadgeSize};
}

QColor _HeaderActionButton::targetSurface() const
{
    QColor surface = WidgetStyle::cardColor(this);
    surface.setAlphaF(0.94f);
    return surface;
}

void _HeaderActionButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        const QColor target = targetSurface();
        // Palette events that leave the card colour as it was start no fade.
        if (target != m_surface) {
            m_surfaceFade.stop();
            // Starts from the colour now on screen, so a palette change in the middle of a fade
            // goes on without a jump.
            m_surfaceFade.setStartValue(m_surface);
            m_surfaceFade.setEndValue(target);
            m_surfaceFade.start();
        }
    }
}

void _HeaderActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = kGold;
    border.setAlpha(31);
    p.setPen(QPen(border, 1));
    p.setBrush(m_surface);
    // The half-pixel inset keeps the 1-wide outline inside the widget: it runs from 0 to 48
    // instead of being cut at the edge.
    p.drawEllipse(QRectF(0.5, 0.5, diameter - 1, diameter - 1));
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::primary(this), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2, 2, diameter - 4, diameter - 4));
    }
    // Centred: (48 - 24) / 2 leaves 12 on each side.
    const QRect iconRect((diameter - iconSize) / 2, (diameter - iconSize) / 2, iconSize, iconSize);
    m_icon.paint(&p, iconRect);

    // Painted last, so the badge lies over the icon and the ring.
    const QRect badge = badgeRect();
    if (badge.isEmpty())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawRoundedRect(badge, kBadgeSize / 2.0, kBadgeSize / 2.0);
    p.setPen(kIconColor);
    p.setFont(badgeFont());
    p.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, badgeText(m_count));
}

// The controller may be absent: the count then starts at 0 and no signal is connected. The
// QPointer also turns null if the controller is destroyed before this row.
HomeHeaderActions::HomeHeaderActions(QWidget *parent) : QWidget(parent), m_wishes(runController<WishedProducts>())
{
    setObjectName(QStringLiteral("HomeHeaderActions"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(spacing);
    m_wishlist = new _HeaderActionButton(
        getTranslated("wishlist"), [this] { open(WishlistRoutes::wishList); },
        MaterialIcons::icon(QStringLiteral("favorite_border"), kIconColor, _HeaderActionButton::iconSize),
        m_wishes ? m_wishes->count() : 0, this);
    m_wishlist->setObjectName(QStringLiteral("home-wishlist-action"));
    m_offers = new _HeaderActionButton(
        getTranslated("offers"), [this] { open(BannerRoutes::offerProductList); }, offerIcon(), 0, this);
    m_offers->setObjectName(QStringLiteral("home-offers-action"));
    row->addWidget(m_wishlist);
    row->addWidget(m_offers);
    // Needs the layout made above, because it sets the margins through layout().
    applyMargins();
    if (m_wishes)
        connect(m_wishes, &ChangeNotifier::changed, this, &HomeHeaderActions::wishlistChanged);
}

void HomeHeaderActions::wishlistChanged()
{
    if (m_wishes)
        m_wishlist->setCount(m_wishes->count());
}

// The navigator is looked up at each tap, from the row's place in the widget tree at that moment;
// without one the tap does nothing.
void HomeHeaderActions::open(const QString &route)
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(route);
}

void HomeHeaderActions::applyMargins()
{
    // The space stays at the end edge: the left one in a right-to-left layout.
    if (layoutDirection() == Qt::RightToLeft)
        layout()->setContentsMargins(endSpace, 0, 0, 0);
    else
        layout()->setContentsMargins(0, 0, endSpace, 0);
}

void HomeHeaderActions::applyTexts()
{
    m_wishlist->setLabel(getTranslated("wishlist"));
    m_offers->setLabel(getTranslated("offers"));
}

// The box layout mirrors the order of the buttons by itself, but its margins are fixed to left and
// right and have to be swapped here.
void HomeHeaderActions::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyMargins();
    else if (event->type() == QEvent::LanguageChange)
        applyTexts();
}

#include "moc_home_header_actions_widget.cpp"
