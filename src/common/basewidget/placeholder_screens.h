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
        QStringLiteral("ProductDetails"),
        QStringLiteral("OrderDetailsScreen"),
        QStringLiteral("WalletScreen"),
        QStringLiteral("ChatScreen"),
        QStringLiteral("NotificationScreen"),
        QStringLiteral("InstallmentDetailsScreen"),
        QStringLiteral("RestockListScreen"),
    };
    return list;
}

// A page that names the screen and says it is on its way; `routeName` must be listed above.
QWidget *create(const QString &routeName, QWidget *parent = nullptr);

} // namespace PlaceholderScreens
