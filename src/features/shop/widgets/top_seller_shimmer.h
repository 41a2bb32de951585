#pragma once
#include "features/shop/widgets/seller_shimmer.h"

// The home strip's placeholder: four square tiles in a row.
class TopSellerShimmer final : public SellerShimmerGrid
{
    Q_OBJECT
public:
    explicit TopSellerShimmer(QWidget *parent = nullptr);
};
