#pragma once
#include "interface/repo_interface.h"

// The customer's wishlist on the shop: entries added and removed one product at a time.
class WishListRepositoryInterface : public RepositoryInterface<int>
{
public:
    // add(productId): POST; delete_(productId): DELETE; getList(): the entries.
};
