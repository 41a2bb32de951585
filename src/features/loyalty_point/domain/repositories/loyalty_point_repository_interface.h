#pragma once
#include "interface/repo_interface.h"

// The signed-in customer's loyalty points on the shop: the point history and turning
// points into wallet money. No guest id: the points are a customer's, whose token the
// shared client sends.
class LoyaltyPointRepositoryInterface : public RepositoryInterface<int>
{
public:
    // The history's page `offset` (20 a page).
    virtual QCoro::Task<ApiResponse> getList(int offset) = 0;
    // Turns `point` points into wallet money.
    virtual QCoro::Task<ApiResponse> convertPointToCurrency(qint64 point) = 0;
};
