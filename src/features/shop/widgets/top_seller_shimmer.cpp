/*
 * Fixes the seller placeholder grid to the home strip's shape.
 */
#include "features/shop/widgets/top_seller_shimmer.h"

TopSellerShimmer::TopSellerShimmer(QWidget *parent) : SellerShimmerGrid(4, 1.0, 4, parent)
{
    setObjectName(QStringLiteral("topSellerShimmer"));
}

#include "moc_top_seller_shimmer.cpp"
