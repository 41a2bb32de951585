#pragma once
#include <QString>
#include <QtGlobal>

#include "helper/money.h"

class RouteTable;

namespace CheckoutRoutes {
inline const QString checkout = QStringLiteral("CheckoutScreen");
}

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

void registerCheckoutRoutes(RouteTable &table);
