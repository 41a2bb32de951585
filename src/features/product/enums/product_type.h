#pragma once

// The kinds of catalogue list the home screens and list screens ask for.
enum class ProductType {
    newArrival,
    topProduct,
    bestSelling,
    discountedProduct,
    featuredProduct,
    justForYou,
    latestProduct,
};
