#pragma once
#include "interface/repo_interface.h"

// Puts the lines of an earlier order into the cart again, on the shop. The request
// carries no guest id: only a signed-in customer has orders to repeat.
class ReOrderRepositoryInterface : public RepositoryInterface<int>
{
public:
    virtual QCoro::Task<ApiResponse> reorder(QString orderId) = 0;
};
