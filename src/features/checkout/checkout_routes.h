#pragma once
#include <QString>
#include <QtGlobal>

#include "helper/money.h"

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
