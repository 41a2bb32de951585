#pragma once
#include <QString>
#include <QtGlobal>

class RouteTable;

namespace InstallmentRoutes {
// The customer's plans (the More menu, an "installment_due" message without a plan).
inline const QString list = QStringLiteral("InstallmentListScreen");
// One plan with its schedule (a card of the list, an "installment_due" message).
inline const QString details = QStringLiteral("InstallmentDetailsScreen");
}

struct InstallmentDetailsArgs
{
    qint64 id = 0;
    // Opened from a message: leaving with nothing below goes to the dashboard.
    bool fromNotification = false;
};

void registerInstallmentRoutes(RouteTable &table);
