#pragma once
#include <QString>
#include <QtGlobal>

#include "common/models/offline_payment_model.h"
#include "common/models/placement_callback.h"
#include "core/config/payment_methods.h"
#include "data/model/api_response.h"
#include "helper/money.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>

class QWidget;
class RouteTable;

namespace CheckoutRoutes {
inline const QString checkout = QStringLiteral("CheckoutScreen");
// The gateway's page, which replaces the checkout once the backend has given its address.
inline const QString digitalPayment = QStringLiteral("DigitalPaymentScreen");
// The result dialog after a placement or a gateway payment.
inline const QString orderPlaceDialog = QStringLiteral("OrderPlaceDialogWidget");
} // namespace CheckoutRoutes

// What the checkout page is opened with: the amounts of the lines bought (after their
// discounts), the shipping fee, discount and tax, and what kinds of products they are.
struct CheckoutArgs
{
    Money amount;
    Money shippingFee;
    Money discount;
    Money tax;
    bool onlyDigitalGroup = false;
    bool hasPhysical = true;
    qint64 quantity = 0;

    bool operator==(const CheckoutArgs &) const = default;
};

// The gateway's page: the address the backend answered for the payment.
struct DigitalPaymentArgs
{
    QString redirectLink;

    bool operator==(const DigitalPaymentArgs &) const = default;
};

// The result dialog's texts, translated by the caller: "order_placed" with
// "your_order_placed" after an order, "payment_failed" with "your_payment_failed"...
struct OrderPlaceDialogArgs
{
    QString title;
    QString description;

    bool operator==(const OrderPlaceDialogArgs &) const = default;
};

void registerCheckoutRoutes(RouteTable &table);

// The checkout views other pages show, made by the checkout feature.
namespace CheckoutViews {
// A row that chooses the configuration's gateway at `index` (a CustomCheckBoxWidget),
// ticked while it is the chosen one; `imagePath` is the gateways' picture folder.
QWidget *gatewayRow(int index, const PaymentMethods &method, const std::optional<QString> &imagePath,
                    QWidget *parent = nullptr);
} // namespace CheckoutViews

// What other features read of the run's checkout and ask of it, done by the checkout
// feature. Without a checkout in the run: no gateway chosen.
namespace CheckoutFeature {
// The run's checkout; it tells every change of the choice.
ChangeNotifier *run();
// The digital gateway chosen, here or for a wallet top-up: its key name (empty: none)
// and its position in the shop's list (-1: none).
QString digitalPaymentMethodName();
int paymentMethodIndex();
void setDigitalPaymentMethodName(int index, const QString &keyName);

// The offline payment's page: the shop's offline methods (none until they have loaded),
// the one chosen and the shopper's answers to its questions, which the checkout keeps.
const std::optional<OfflinePaymentModel> &offlinePaymentModel();
int offlineMethodSelectedIndex();
void setOfflinePaymentMethodSelectedIndex(int index);
QStringList inputFieldTexts();
void setInputFieldText(int index, const QString &text);
// A placement is on its way.
bool isLoading();
// Places the order to be paid offline: the addresses chosen (the billing one when the
// shop takes billing input), the coupon applied, the checkout's order note and the
// page's payment note; `placed` runs once the order is placed. A failure without a
// checkout in the run.
QCoro::Task<ApiResponse> placeOffline(bool billingInputByCustomer, QString paymentNote, PlacementCallback placed);
} // namespace CheckoutFeature
