#pragma once
#include "interface/repo_interface.h"

// The product page's requests: the product's record, its order and wishlist counts, and
// its link for sharing.
class ProductDetailsRepositoryInterface : public RepositoryInterface<Json>
{
public:
    // get(slug) gives the details record.
    virtual QCoro::Task<ApiResponse> getCount(QString productId) = 0;
    virtual QCoro::Task<ApiResponse> getSharableLink(QString slug) = 0;
};
