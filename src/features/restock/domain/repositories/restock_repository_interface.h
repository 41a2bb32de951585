#pragma once
#include "interface/repo_interface.h"

// The customer's restock requests on the shop.
class RestockRepositoryInterface : public RepositoryInterface<int>
{
public:
    // A page of ten requests (page numbers count from 1), or every request at once.
    virtual QCoro::Task<ApiResponse> getRestockProductList(QString offset, bool getAll) = 0;
    // One request: type "" and its id; every request: type "all" and no id.
    virtual QCoro::Task<ApiResponse> deleteRestockProduct(QString type, std::optional<QString> id) = 0;
};
