#pragma once
#include "features/product/domain/models/product.h"

#include <QList>
#include <vector>

class StaggeredGridView;

namespace ProductGridItems {

// Tells `grid` the products it shows now, given the ids it showed (updated here): a
// list that only grew (a further page) adds its new items and keeps the cards placed;
// any other change places everything again; an equal list changes nothing.
void follow(StaggeredGridView *grid, QList<qint64> &shownIds, const std::vector<Product> &products);

} // namespace ProductGridItems
