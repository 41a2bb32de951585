#pragma once
#include <QString>
#include <QWidget>

// Screens that later work builds stand here as plain pages until then. This is the
// one list of them: when a screen is built, its entry goes and its callers open the
// real screen.
namespace PlaceholderScreens {

inline const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("LoginScreen"),
        QStringLiteral("InboxScreen"),
        QStringLiteral("CartScreen"),
        QStringLiteral("OrderScreen"),
        QStringLiteral("MoreScreen"),
        QStringLiteral("HomePage"),
        QStringLiteral("AsterThemeHomeScreen"),
        QStringLiteral("FashionThemeHomePage"),
        QStringLiteral("ProductDetails"),
        QStringLiteral("OrderDetailsScreen"),
        QStringLiteral("WalletScreen"),
        QStringLiteral("ChatScreen"),
        QStringLiteral("NotificationScreen"),
        QStringLiteral("InstallmentDetailsScreen"),
        QStringLiteral("RestockListScreen"),
        QStringLiteral("InstallmentListScreen"),
    };
    return list;
}

// A page that names the screen and says it is on its way; `routeName` should be listed
// above (an unlisted name still gives the page, with a warning on the debug console).
QWidget *create(const QString &routeName, QWidget *parent = nullptr);

} // namespace PlaceholderScreens
