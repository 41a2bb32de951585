#pragma once
#include "common/models/shipping_method_model.h"

#include <QString>
#include <vector>

// The shipping state of one cart group (not a backend record): the methods on offer and
// which of them is chosen.
struct ShippingModel
{
    int shippingIndex = -1; // -1: nothing chosen, or the chosen method is no longer offered
    std::vector<ShippingMethodModel> shippingMethodList;
    // The group this entry belongs to ("all_cart_group" for the in-house entry).
    QString cartGroupId;

    const ShippingMethodModel *chosenMethod() const
    {
        return shippingIndex >= 0 && size_t(shippingIndex) < shippingMethodList.size()
                   ? &shippingMethodList[size_t(shippingIndex)]
                   : nullptr;
    }
};
