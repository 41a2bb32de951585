#pragma once
#include <QString>
#include <optional>

// The More menu's pages, for callers that open them by name.
namespace MoreRoutes {
inline const QString more = QStringLiteral("MoreScreen");
inline const QString htmlView = QStringLiteral("HtmlViewScreen");
inline const QString faq = QStringLiteral("FaqScreen");
inline const QString settings = QStringLiteral("SettingsScreen");
// The other features' pages the menu opens.
inline const QString guestTrackOrder = QStringLiteral("GuestTrackOrderScreen");
inline const QString addressList = QStringLiteral("AddressListScreen");
inline const QString couponList = QStringLiteral("CouponList");
inline const QString referAndEarn = QStringLiteral("ReferAndEarnScreen");
inline const QString category = QStringLiteral("CategoryScreen");
inline const QString installmentList = QStringLiteral("InstallmentListScreen");
inline const QString restockList = QStringLiteral("RestockListScreen");
inline const QString compareProduct = QStringLiteral("CompareProductScreen");
inline const QString notification = QStringLiteral("NotificationScreen");
inline const QString inbox = QStringLiteral("InboxScreen");
inline const QString contactUs = QStringLiteral("ContactUsScreen");
inline const QString supportTicket = QStringLiteral("SupportTicketScreen");
inline const QString offerProductList = QStringLiteral("OfferProductListScreen");
inline const QString wallet = QStringLiteral("WalletScreen");
inline const QString loyaltyPoint = QStringLiteral("LoyaltyPointScreen");
inline const QString order = QStringLiteral("OrderScreen");
inline const QString cart = QStringLiteral("CartScreen");
inline const QString wishList = QStringLiteral("WishListScreen");
} // namespace MoreRoutes

// One text of the shop (terms, policies, about us) under its title; an absent content
// shows an empty page.
struct HtmlViewArgs
{
    QString title;
    std::optional<QString> content;
};

// The shop's questions and answers under a title (already translated).
struct FaqArgs
{
    QString title;
};

class RouteTable;
void registerMoreRoutes(RouteTable &table);
