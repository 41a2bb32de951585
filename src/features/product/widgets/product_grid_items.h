#pragma once
#include "common/models/product.h"

#include <QList>
#include <functional>
#include <vector>

class StaggeredGridView;
struct StaggeredGridParams;

namespace ProductGridItems {

// Tells `grid` the products it shows now, given what its cards showed (updated here,
// Product::listIdentity): a list that only grew (a further page) adds its new items and
// keeps the cards placed; any other change (the same products read in the other
// language among them) places everything again; an equal list changes nothing.
void follow(StaggeredGridView *grid, QStringList &shown, const std::vector<Product> &products);

// Makes the grid's items product cards with `nameLines` lines of name, showing the
// products that `products` gives when a card is bound (none: the card stays as it is).
void useProductCards(StaggeredGridParams &params, int nameLines,
                     std::function<const std::vector<Product> *()> products);

// Columns of a product grid as wide as `width`: two on a phone, three on wider pages,
// four from 1100 up.
int columnsFor(int width);

} // namespace ProductGridItems
