#pragma once
#include "common/models/installment_preview.h"
#include "helper/money.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;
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

// The instalment views other pages show, made by the instalment feature.
namespace InstallmentViews {
// The product's instalment offer (an InstallmentProductCard): the monthly amount of
// `basePrice` (none: the offer's own), `compact` in the cart sheet.
QWidget *productCard(const InstallmentPreview &preview, std::optional<Money> basePrice, bool compact,
                     QWidget *parent = nullptr);
// A card made by productCard shows the monthly amount of another price.
void setBasePrice(QWidget *card, std::optional<Money> basePrice);
} // namespace InstallmentViews

// What other features read of the run's instalments and ask of them, done by the
// instalment feature. Without instalments in the run: no offer, nothing loaded.
namespace InstallmentFeature {
// The run's instalments; it tells every change of the offer.
ChangeNotifier *run();
// The offer for the cart as it stands; none until one is in.
std::optional<InstallmentPreview> preview();
// Asks for the offer again, with the applied coupon's code (empty: none).
QCoro::Task<void> loadPreview(QString couponCode = QString());
void clearPreview();
} // namespace InstallmentFeature
