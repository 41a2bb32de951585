#pragma once
#include <QDateTime>

struct ConfigModel;
struct ProductDetailsModel;

// Whether the shop selling the product takes orders: worked out once when the product
// page's bar is made.
struct ShopClosedState
{
    bool vacationIsOn = false;
    bool temporaryClose = false;

    bool isClosed() const { return vacationIsOn || temporaryClose; }
};

// In-house products follow the configuration's in-house records, a missing or
// unreadable date counting as `now`; a seller's product its shop's vacation and
// closing (without an end date no vacation). `config` may be null.
ShopClosedState shopClosedStateFor(const ProductDetailsModel &product, const ConfigModel *config,
                                   const QDateTime &now);
