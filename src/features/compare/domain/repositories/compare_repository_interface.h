#pragma once
#include "interface/repo_interface.h"

// The customer's compare list on the shop, and the shop's product attributes.
class CompareRepositoryInterface : public RepositoryInterface<int>
{
public:
    // getList(): the list.
    virtual QCoro::Task<ApiResponse> addCompareProductList(qint64 productId) = 0;
    virtual QCoro::Task<ApiResponse> removeAllCompareProductList() = 0;
    virtual QCoro::Task<ApiResponse> replaceCompareProductList(qint64 compareId, qint64 productId) = 0;
    virtual QCoro::Task<ApiResponse> getAttributeList() = 0;
};
