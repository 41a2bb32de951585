#pragma once
#include <QString>
#include <QtGlobal>

class RouteTable;

namespace CheckoutRoutes {
inline const QString checkout = QStringLiteral("CheckoutScreen");
}

// What the checkout page is opened with: the amounts of the lines bought (after their
// discounts), the shipping fee, discount and tax, and what kinds of products they are.
struct CheckoutArgs
{
    double amount = 0;
    double shippingFee = 0;
    double discount = 0;
    double tax = 0;
    bool onlyDigitalGroup = false;
    bool hasPhysical = true;
    qint64 quantity = 0;

    bool operator==(const CheckoutArgs &) const = default;
};

void registerCheckoutRoutes(RouteTable &table);
