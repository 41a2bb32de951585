#pragma once
#include "common/models/product.h"

#include <vector>

class WidgetGallery;

// The product cards in the widget gallery: the sample catalogue's products in every
// state a card has (each kind of discount, out of stock, digital, no picture, a long
// name, compact), the slider, and the loading placeholders.
namespace ProductCardGallery {

void addSections(WidgetGallery *gallery, const std::vector<Product> &products);

} // namespace ProductCardGallery
