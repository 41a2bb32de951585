#pragma once

// The orders a category's product list can be put in, by the price a shopper pays.
enum class CategoryProductSort {
    priceLowToHigh,
    priceHighToLow,
};
