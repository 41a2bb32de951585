/*
 * Decides which rows and tiles the More menu offers and in which order; the lists are built afresh
 * at each call and hold no view. Entries that need an account depend on the signed-in flag, others
 * on switches in the configuration. The configuration may be null, in which case the entries that
 * need one of its switches are left out.
 */
#include "features/more/widgets/more_menu_items.h"

#include "features/cart/cart_routes.h"
#include "features/chat/chat_routes.h"
#include "features/more/more_routes.h"
#include "features/order/order_routes.h"
#include "features/profile/profile_routes.h"
#include "core/config/config_model.h"
#include "localization/language_constrants.h"

namespace MoreMenu {

namespace {

// A policy that is missing counts as switched off, the same as one with a status other than 1.
bool policyShown(const std::optional<RefundPolicy> &policy) { return policy && policy->status == 1; }

// The key serves twice: untranslated as the row's title key, and translated at once as the title
// of the page. Missing content is passed on as nullopt and the row is still listed.
Row htmlRow(const char *key, QString image, std::optional<QString> content)
{
    return Row{key, std::move(image), MoreRoutes::htmlView, HtmlViewArgs{getTranslated(key), std::move(content)}};
}

} // namespace

// These three answer false for a null configuration, so until one is there the wallet and loyalty
// tiles stay out while the inbox row, which needs a shop that is not single, is listed.
bool singleVendor(const ConfigModel *config) { return config && config->business_mode == QLatin1String("single"); }
bool walletOn(const ConfigModel *config) { return config && config->wallet_status == 1; }
bool loyaltyOn(const ConfigModel *config) { return config && config->loyalty_point_status == 1; }

// The order of the appends is the order of the rows. A guest gets six; a signed-in customer gets
// nine without a configuration, and up to eleven with referrals on and a theme other than the
// default.
QList<Row> generalRows(const ConfigModel *config, bool signedIn)
{
    QList<Row> rows;
    rows << Row{"TRACK_ORDER", QStringLiteral("track_order.png"), MoreRoutes::guestTrackOrder};
    if (signedIn)
        rows << Row{"profile", QStringLiteral("user.png"), ProfileRoutes::profile, ProfileScreen1Args{false}};
    rows << Row{"addresses", QStringLiteral("address.png"), MoreRoutes::addressList};
    rows << Row{"coupons", QStringLiteral("coupon.png"), MoreRoutes::couponList};
    // The shop may send the flag as a number or as text; it counts only as "1".
    if (signedIn && config && config->ref_earning_status == QLatin1String("1"))
        rows << Row{"refer_and_earn", QStringLiteral("ref_and_earn.png"), MoreRoutes::referAndEarn, {}, RowBadge::referrals};
    rows << Row{"CATEGORY", QStringLiteral("category.png"), MoreRoutes::category};
    if (signedIn) {
        rows << Row{"my_installments", QStringLiteral("pay_wallet.png"), MoreRoutes::installmentList};
        rows << Row{"restock_requests", QStringLiteral("restock_icon.png"), MoreRoutes::restockList};
    }
    if (signedIn && config && config->active_theme != QLatin1String("default"))
        rows << Row{"compare_products", QStringLiteral("compare.png"), MoreRoutes::compareProduct};
    rows << Row{"notification", QStringLiteral("notification.png"), MoreRoutes::notification, {}, RowBadge::newNotifications};
    rows << Row{"settings", QStringLiteral("settings.png"), MoreRoutes::settings};
    return rows;
}

// Gives seven rows for a null configuration. A single-vendor shop loses the inbox, and each policy
// switched on adds one, so the most is eleven.
QList<Row> helpRows(const ConfigModel *config)
{
    QList<Row> rows;
    if (!singleVendor(config))
        rows << Row{"inbox", QStringLiteral("chats.png"), MoreRoutes::inbox, InboxArgs{true}};
    rows << Row{"contact_us", QStringLiteral("call_icon.png"), MoreRoutes::contactUs};
    rows << Row{"support_ticket", QStringLiteral("preference.png"), MoreRoutes::supportTicket};
    const QString terms = QStringLiteral("terms-and-conditions.png");
    rows << htmlRow("terms_condition", terms, config ? config->terms_and_conditions : std::nullopt);
    rows << htmlRow("privacy_policy", QStringLiteral("privacy_policy.png"), config ? config->privacy_policy : std::nullopt);
    if (config) {
        // Holds pointers so that the policies are not copied. Their addresses are taken from
        // config, which is why the table stands inside the null check.
        const std::pair<const char *, const std::optional<RefundPolicy> *> policies[] = {
            {"refund_policy", &config->refund_policy},
            {"return_policy", &config->return_policy},
            {"cancellation_policy", &config->cancellation_policy},
            {"shipping_policy", &config->shipping_policy},
        };
        for (const auto &[key, policy] : policies)
            if (policyShown(*policy))
                rows << htmlRow(key, terms, (*policy)->content);
    }
    rows << Row{"faq", QStringLiteral("faq.png"), MoreRoutes::faq, FaqArgs{getTranslated("faq")}};
    rows << htmlRow("about_us", QStringLiteral("user.png"), config ? config->about_us : std::nullopt);
    return rows;
}

// A guest gets three tiles: offers, cart and wishlist. Signing in adds the orders, and the wallet
// and the loyalty points where the shop has them on, which makes six at most.
QList<Tile> tiles(const ConfigModel *config, bool signedIn)
{
    QList<Tile> list;
    list << Tile{"offers", QStringLiteral("offer_icon.png"), MoreRoutes::offerProductList};
    if (signedIn && walletOn(config))
        list << Tile{"wallet", QStringLiteral("wallet.png"), MoreRoutes::wallet, TileValue::wallet};
    if (signedIn && loyaltyOn(config))
        list << Tile{"loyalty_point", QStringLiteral("trophy.png"), MoreRoutes::loyaltyPoint, TileValue::loyalty};
    if (signedIn)
        list << Tile{"orders", QStringLiteral("order.png"), MoreRoutes::order, TileValue::orders, OrderArgs{true}};
    // The cart over the menu, with its way back.
    list << Tile{"cart", QStringLiteral("cart.png"), MoreRoutes::cart, TileValue::cartCount, CartArgs{true}};
    list << Tile{"wishlist", QStringLiteral("wishlist.png"), MoreRoutes::wishList, TileValue::wishlistCount};
    return list;
}

// One instance for the whole program, made at the first call and handed out by reference so that
// modules can fill it in. Both functions start empty, and calling an empty std::function throws,
// so test before calling.
LaterData &laterData()
{
    static LaterData data;
    return data;
}

} // namespace MoreMenu
