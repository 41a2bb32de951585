#pragma once
#include "common/models/brand_model.h"
#include "common/models/category_model.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The id lists that the filter sheets send: what the shopper ticked, as the backend
// reads it.
namespace FilterIdLists {

// The ticked categories in list order, then every sub-category of each of them (ticked
// or not), again in list order.
QList<qint64> categoryIds(const std::vector<CategoryModel> &categories);
// The ticked brands in list order.
QList<qint64> brandIds(const std::vector<std::shared_ptr<BrandModel>> &brands);
// An id list as the backend reads it: the text of a JSON array, "[]" when empty.
QString jsonText(const QList<qint64> &ids);

} // namespace FilterIdLists
