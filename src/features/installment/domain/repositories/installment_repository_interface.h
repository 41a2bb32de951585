#pragma once
#include "interface/repo_interface.h"

// The customer's instalment plans on the shop, and the offer and placement of a new
// one. The requests carry no guest id: instalments are for signed-in customers, whose
// token the shared client sends.
class InstallmentRepositoryInterface : public RepositoryInterface<int>
{
public:
    // The offer for the cart's checked lines, with the coupon when one is applied
    // ("" for none).
    virtual QCoro::Task<ApiResponse> preview(QString couponCode) = 0;
    // Places the cart's checked lines as an instalment plan.
    virtual QCoro::Task<ApiResponse> checkout(QString addressId, QString billingAddressId, QString couponCode,
                                              QString orderNote) = 0;
    // The first 20 plans (the list does not page).
    virtual QCoro::Task<ApiResponse> agreements() = 0;
    // One plan with its schedule.
    virtual QCoro::Task<ApiResponse> agreement(qint64 id) = 0;
};
