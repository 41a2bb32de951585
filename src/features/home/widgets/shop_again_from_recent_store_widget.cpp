/*
 * Holds the shop-again card and the scrolling list that shows such cards. A card keeps its own
 * copy of the item and turns it into route arguments when its button is tapped. The list is given
 * a count, a factory and an identity; placeCards then sizes the content, builds the cards near the
 * viewport and positions every built one. Scrolling, resizing and direction changes all lead back
 * to placeCards, while an equal identity in setCards leaves the built cards alone.
 */
#include "features/home/widgets/shop_again_from_recent_store_widget.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr qreal kRadius = 10;
// Room around a card for its shadow.
constexpr int kShadowRoom = 3;

QString pathOf(const std::optional<ImageFullUrl> &image)
{
    // A missing image and an image without a path both end as an empty string.
    return image ? image->path.value_or(QString()) : QString();
}

// The thin frame over a picture.
class PictureFrame final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = WidgetStyle::primary(this);
        colour.setAlphaF(0.1f);
        painter.setPen(QPen(colour, 1));
        // The one pixel pen is centred on the path; half a pixel inwards keeps the whole stroke
        // inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }
};

} // namespace

// ---- ShopAgainFromRecentStoreWidget -------------------------------------------------

std::optional<TopSellerProductArgs> ShopAgainFromRecentStoreWidget::shopArgs(const ShopAgainFromRecentStoreModel &item)
{
    // The seller's id is the one thing the shop page cannot go without; a missing shop merely
    // leaves name and pictures empty and both flags false.
    if (!item.seller || !item.seller->id)
        return std::nullopt;
    const Shop shop = item.seller->shop.value_or(Shop());
    TopSellerProductArgs args;
    args.sellerId = *item.seller->id;
    args.temporaryClose = shop.temporaryClose.value_or(false);
    args.vacationStatus = shop.vacationStatus.value_or(false);
    // The card knows no vacation dates: the shop page reads them itself.
    args.vacationStartDate = std::nullopt;
    args.vacationEndDate = std::nullopt;
    args.name = shop.name;
    if (shop.bannerFullUrl)
        args.banner = shop.bannerFullUrl->path;
    if (shop.imageFullUrl)
        args.image = shop.imageFullUrl->path;
    args.fromMore = false;
    return args;
}

// Flattens each item to eight strings, always in the same order, so that two lists compare
// position by position. A value a card shows or passes on in shopArgs must be among them: a card
// kept for an equal identity goes on using its old copy of the item. A missing seller id counts as
// -1, and a missing name equals an empty one.
QVariant ShopAgainFromRecentStoreWidget::identityOf(const std::vector<ShopAgainFromRecentStoreModel> &items)
{
    QStringList parts;
    for (const ShopAgainFromRecentStoreModel &item : items) {
        const Shop shop = item.seller && item.seller->shop ? *item.seller->shop : Shop();
        parts << QString::number(item.seller && item.seller->id ? *item.seller->id : -1)
              << item.unitPrice.exactText() << pathOf(item.thumbnailFullUrl)
              << shop.name.value_or(QString()) << pathOf(shop.imageFullUrl) << pathOf(shop.bannerFullUrl)
              << QString::number(shop.vacationStatus.value_or(false)) << QString::number(shop.temporaryClose.value_or(false));
    }
    return parts;
}

ShopAgainFromRecentStoreWidget::ShopAgainFromRecentStoreWidget(const ShopAgainFromRecentStoreModel &item,
                                                               QWidget *parent)
    : QWidget(parent), m_item(item)
{
    setObjectName(QStringLiteral("ShopAgainFromRecentStoreWidget"));
    const Shop shop = item.seller && item.seller->shop ? *item.seller->shop : Shop();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10 + kShadowRoom, 10 + kShadowRoom, 10 + kShadowRoom, 10 + kShadowRoom);
    row->setSpacing(10);

    auto *start = new QVBoxLayout;
    start->setSpacing(4);
    CustomImageWidget::Params picture;
    picture.width = kImageSide;
    picture.height = kImageSide;
    picture.fit = ImageFit::cover;
    picture.radius = kRadius;
    m_image = new CustomImageWidget(pathOf(item.thumbnailFullUrl), picture, this);
    m_image->setFixedSize(kImageSide, kImageSide);
    auto *frame = new PictureFrame(m_image);
    // Set once, as no layout manages the frame. It relies on the fixed size given just before, and
    // the picture never changes size afterwards.
    frame->setGeometry(m_image->rect());
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    start->addWidget(m_image);
    m_price = new QLabel(this);
    // The list keeps its cards (and its place) for the same items: another currency is
    // written into the price where it stands.
    const Money price = item.unitPrice;
    // The closure captures a copy of the price, not `item`, which is a reference that may be gone
    // once the card is built.
    ShownAmounts::show(m_price, [price] { return PriceConverter::convertPrice(price); });
    m_price->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    QPalette pricePalette = m_price->palette();
    pricePalette.setColor(QPalette::WindowText, WidgetStyle::schemePrimary(this));
    m_price->setPalette(pricePalette);
    start->addWidget(m_price);
    start->addStretch(1);
    row->addLayout(start);

    auto *end = new QVBoxLayout;
    end->setSpacing(10);
    auto *shopRow = new QHBoxLayout;
    shopRow->setSpacing(6);
    CustomImageWidget::Params logo;
    logo.width = kLogoSide;
    logo.height = kLogoSide;
    logo.fit = ImageFit::cover;
    // Half the side, 15 of 30, rounds the square logo into a circle.
    logo.radius = kLogoSide / 2.0;
    m_logo = new CustomImageWidget(pathOf(shop.imageFullUrl), logo, this);
    m_logo->setFixedSize(kLogoSide, kLogoSide);
    shopRow->addWidget(m_logo);
    m_name = new ElidedLabel(shop.name.value_or(QString()), this);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    shopRow->addWidget(m_name, 1);
    end->addStretch(1);
    end->addLayout(shopRow);
    CustomButtonParams button;
    button.onTap = [this] { visit(); };
    button.buttonLabel = getTranslated("visit_again");
    button.isBorder = true;
    button.backgroundColor = Qt::transparent;
    button.textColor = WidgetStyle::schemePrimary(this);
    button.fontSize = WidgetStyle::fontSizeSmall();
    m_visit = new CustomButton(button, this);
    m_visit->setObjectName(QStringLiteral("visitAgainButton"));
    m_visit->setFixedHeight(36);
    end->addWidget(m_visit);
    end->addStretch(1);
    row->addLayout(end, 1);
}

void ShopAgainFromRecentStoreWidget::visit()
{
    // An item without a seller id leaves the button without effect, as does a missing navigator
    // below.
    const std::optional<TopSellerProductArgs> args = shopArgs(m_item);
    if (!args)
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(ShopRoutes::topSellerProduct, *args);
}

void ShopAgainFromRecentStoreWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Sits one pixel higher than centred, 2 pixels free above and 4 below, because the shadow
    // falls downwards. At a height of 130 the card is 124 high, and the shadow's 2.5 pixels below
    // still fit.
    const QRectF card = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom - 1, -kShadowRoom, -kShadowRoom - 1);
    QPainterPath path;
    path.addRoundedRect(card, kRadius, kRadius);
    if (!WidgetStyle::isDark(this)) {
        QPainterPath shadow;
        shadow.addRoundedRect(card.adjusted(-1.5, 0, 1.5, 2.5), kRadius + 1, kRadius + 1);
        painter.fillPath(shadow, QColor(0, 0, 0, 16));
    }
    painter.fillPath(path, WidgetStyle::cardColor(this));
}

void ShopAgainFromRecentStoreWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_visit->setButtonLabel(getTranslated("visit_again"));
}

// ---- ShopAgainCardList --------------------------------------------------------------

ShopAgainCardList::ShopAgainCardList(Qt::Orientation orientation, int extent, int gap, int sideMargin,
                                     QWidget *parent)
    : QScrollArea(parent), m_orientation(orientation), m_extent(extent), m_gap(gap), m_sideMargin(sideMargin)
{
    setFrameShape(QFrame::NoFrame);
    // placeCards sizes the content itself; a resizable area would override that size with its own.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    // The strip lies on its card: nothing of it paints a background of its own.
    setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    if (orientation == Qt::Horizontal) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    setWidget(m_content);
    // A card is built when scrolling brings it near, so each move of a bar must place the cards
    // again.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ShopAgainCardList::placeCards);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ShopAgainCardList::placeCards);
}

void ShopAgainCardList::setCards(int count, Factory factory, const QVariant &identity)
{
    // Taken over even when the built cards stay: those not yet built have to come from the new
    // factory.
    m_factory = std::move(factory);
    // An invalid identity never matches, so it forces a rebuild. On a match the scroll position
    // stays too.
    if (identity.isValid() && identity == m_identity && count == m_count)
        return;
    for (QWidget *card : std::as_const(m_cards)) {
        // Deletion waits for the event loop; without hiding, the old cards would show among the
        // new ones until then. The delay also lets a card survive a rebuild started from its own
        // signal.
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    // Count and map must be settled before placeCards, which reads both.
    m_count = qMax(0, count);
    m_identity = identity;
    placeCards();
}

QRect ShopAgainCardList::cardRect(int index) const
{
    // With an extent of 130 and a gap of 10, card 2 starts at 280.
    const int along = index * (m_extent + m_gap);
    if (m_orientation == Qt::Vertical)
        return {m_sideMargin, along, qMax(0, m_content->width() - 2 * m_sideMargin), m_extent};
    // Right to left, the first card stands at the right end.
    const int x = layoutDirection() == Qt::RightToLeft ? m_content->width() - along - m_extent : along;
    return {x, 0, m_extent, m_content->height()};
}

void ShopAgainCardList::placeCards()
{
    // Gaps lie only between cards: three of 130 with gaps of 10 make 410. The zero case avoids a
    // length of minus one gap.
    const int length = m_count > 0 ? m_count * m_extent + (m_count - 1) * m_gap : 0;
    const QSize view = viewport()->size();
    if (m_orientation == Qt::Vertical)
        m_content->resize(view.width(), length);
    else
        m_content->resize(qMax(length, view.width()), view.height());
    // What the viewport shows, in the content's coordinates, with one card to spare.
    const QRect shown = QRect(-m_content->pos(), view)
                            .adjusted(-m_extent - m_gap, -m_extent - m_gap, m_extent + m_gap, m_extent + m_gap);
    for (int index = 0; index < m_count; ++index) {
        const QRect box = cardRect(index);
        QWidget *card = m_cards.value(index);
        if (!card) {
            if (!box.intersects(shown) || !m_factory)
                continue;
            card = m_factory(index);
            // A null card is not recorded, so the factory is asked again at the next placement
            // while the spot is near the view.
            if (!card)
                continue;
            card->setParent(m_content);
            m_cards.insert(index, card);
            // Needed because setParent hides a widget.
            card->show();
        }
        // Built cards are placed even when far out of view, since a new width or direction moves
        // them too.
        card->setGeometry(box);
    }
}

void ShopAgainCardList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new size changes the cards' width or height across the scrolling direction and may uncover
    // cards not built yet.
    placeCards();
}

void ShopAgainCardList::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeCards();
}

#include "moc_shop_again_from_recent_store_widget.cpp"
