/*
 * Puts the tiles chosen by MoreMenu::tiles in a strip that scrolls sideways and keeps their
 * figures current. The constructor calls build once, which fixes the set of tiles and the
 * signed-in state; from then on redraw rewrites just the figures, when the profile, the cart, the
 * wishlist or the shown currency changes. Each button carries its TileValue as a property, which
 * tells redraw what to put on it.
 */
#include "features/more/widgets/more_horizontal_section.h"

#include "app_context.h"
#include "common/basewidget/shown_amounts.h"
#include "core/cart/cart_state.h"
#include "core/session/session.h"
#include "features/more/widgets/more_menu_items.h"
#include "features/more/widgets/square_button_widget.h"
#include "core/profile/customer_profile.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "core/wishlist/wished_products.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>

MoreHorizontalSection::MoreHorizontalSection(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("MoreHorizontalSection"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    build();
    // Each source is followed only if it exists; redraw copes with a missing one by showing a zero
    // or no count.
    if (CustomerProfile *profile = runController<CustomerProfile>())
        connect(profile, &ChangeNotifier::changed, this, &MoreHorizontalSection::redraw);
    if (CartState *cart = runController<CartState>())
        connect(cart, &ChangeNotifier::changed, this, &MoreHorizontalSection::redraw);
    if (WishedProducts *wishes = runController<WishedProducts>())
        connect(wishes, &ChangeNotifier::changed, this, &MoreHorizontalSection::redraw);
    // The wallet's tile shows the balance in the currency chosen since.
    ShownAmounts::follow(this, [this] { redraw(); });
}

void MoreHorizontalSection::build()
{
    const Session *auth = runController<Session>();
    m_signedIn = auth && auth->isLoggedIn();
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(4);
    // With the stretch after the last tile this centres the tiles when the strip is wider than
    // they are.
    row->addStretch(1);
    m_tiles.clear();
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    for (const MoreMenu::Tile &tile : MoreMenu::tiles(shop ? shop->config() : nullptr, m_signedIn)) {
        // Stays null for the offers, cart and wishlist tiles, which show a count or nothing
        // instead of a captioned value.
        const char *caption = nullptr;
        if (tile.value == MoreMenu::TileValue::wallet)
            caption = "amount";
        else if (tile.value == MoreMenu::TileValue::loyalty)
            caption = "point";
        else if (tile.value == MoreMenu::TileValue::orders)
            caption = "orders";
        auto *button = new SquareButtonWidget({tile.image, getTranslated(tile.titleKey), tile.route, caption, tile.args});
        // Kept as an int so that redraw can read it back with toInt and cast it to the enum.
        button->setProperty("tileValue", int(tile.value));
        row->addWidget(button);
        m_tiles << button;
    }
    row->addStretch(1);
    setWidget(strip);
    // Measured before the figures are filled in and not changed afterwards: a strip whose hint is
    // 90 high gives an area of 104.
    setFixedHeight(strip->sizeHint().height() + 14);
    redraw();
}

// Gives null when no tile has the route, as for the wallet while it is switched off or nobody is
// signed in.
SquareButtonWidget *MoreHorizontalSection::tile(const QString &route) const
{
    for (SquareButtonWidget *button : m_tiles)
        if (button->route() == route)
            return button;
    return nullptr;
}

void MoreHorizontalSection::redraw()
{
    const CustomerProfile *profile = runController<CustomerProfile>();
    const CartState *cart = runController<CartState>();
    for (SquareButtonWidget *button : m_tiles) {
        switch (MoreMenu::TileValue(button->property("tileValue").toInt())) {
        case MoreMenu::TileValue::wallet:
            // Without a known balance the tile shows a bare 0, with no currency conversion.
            button->setValue(profile && profile->balance
                                 ? PriceConverter::convertPrice(runController<ShopConfiguration>(), profile->balance)
                                 : QStringLiteral("0"));
            break;
        case MoreMenu::TileValue::loyalty:
            button->setValue(PriceConverter::fixedText(profile ? profile->loyaltyPoint : Money(), 0));
            break;
        case MoreMenu::TileValue::orders: {
            const std::optional<double> orders = profile && profile->userInfoModel ? profile->userInfoModel->orders_count
                                                                                   : std::nullopt;
            // The count is a double. The 'f' format with no decimals prints 1234567 in full, where
            // the default format would give 1.23457e+06.
            button->setValue(QString::number(orders.value_or(0), 'f', 0));
            break;
        }
        case MoreMenu::TileValue::cartCount:
            // Shown even when the cart is empty.
            button->setCount(cart ? cart->lineCount() : 0);
            break;
        case MoreMenu::TileValue::wishlistCount: {
            // The hearts as shown, so the count follows a tap before the shop answers.
            const WishedProducts *wishes = runController<WishedProducts>();
            const int count = wishes ? wishes->count() : 0;
            // Unlike the cart's, an empty wishlist passes no count instead of 0, and so does a
            // guest's list even with hearts in it.
            button->setCount(m_signedIn && count > 0 ? std::optional<int>(count) : std::nullopt);
            break;
        }
        case MoreMenu::TileValue::none:
            break;
        }
    }
}

#include "moc_more_horizontal_section.cpp"
