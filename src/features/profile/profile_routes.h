#pragma once
#include <QCoro/QCoroTask>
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

// What other features ask of the profile beyond the record they read (the core's
// CustomerProfile): done by the run's profile controller, and nothing without one.
namespace ProfileFeature {
// Reads the signed-in customer's record again; gives the customer's id as text ("-1"
// while none was read, and without a profile controller).
QCoro::Task<QString> loadCustomer();
// No record, no id, no balance: what a sign-out leaves.
void forgetCustomer();
} // namespace ProfileFeature
