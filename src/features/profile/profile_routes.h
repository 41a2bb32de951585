#pragma once
#include <QString>

// The profile's pages, for callers that open them by name.
namespace ProfileRoutes {
inline const QString profile = QStringLiteral("ProfileScreen1");
inline const QString deleteAccount = QStringLiteral("DeleteAccountBottomSheet");
} // namespace ProfileRoutes

struct ProfileScreen1Args
{
    // Opened after a changed phone or e-mail was verified.
    bool fromVerification = false;
};

struct DeleteAccountArgs
{
    // The loaded customer's id as text ("-1" when none is loaded).
    QString customerId;
};

class RouteTable;
void registerProfileRoutes(RouteTable &table);
