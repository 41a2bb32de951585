#pragma once
#include "interface/repo_interface.h"

// The shipping choice's requests. The chosen list and a choice carry the guest id, also
// for a signed-in customer; the methods of a seller carry none.
class ShippingRepositoryInterface : public RepositoryInterface<Json>
{
public:
    virtual QCoro::Task<ApiResponse> getChosenShippingMethod() = 0;
    // type: the seller's "seller_is", or "admin" for the shop itself.
    virtual QCoro::Task<ApiResponse> getShippingMethod(qint64 sellerId, QString type) = 0;
    // cartGroupId: the group's id, or "all_cart_group" for the whole in-house cart.
    virtual QCoro::Task<ApiResponse> addShippingMethod(qint64 id, QString cartGroupId) = 0;
};
