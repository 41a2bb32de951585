#pragma once
#include "common/models/brand_model.h"
#include "common/models/category_model.h"
#include "common/models/clearance_search_query.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ChangeNotifier;

// What the product filter sheets read and start of the catalogue's other features: the
// categories and brands with their ticks (kept by the category and brand features, so
// that they outlast the sheets) and one shop's product list, gathered by the search
// module from those features' controllers. The search module fills the run's ticks once,
// while the program is wired; a piece left empty stands for a feature that is not in the
// program.
struct CatalogueTicks
{
    std::function<ChangeNotifier *()> categoriesNotifier;
    std::function<ChangeNotifier *()> brandsNotifier;
    // The lists with their ticks (null: none held).
    std::function<const std::vector<CategoryModel> *()> categories;
    std::function<const std::vector<std::shared_ptr<BrandModel>> *()> brands;
    std::function<void(int index)> toggleCategory;
    std::function<void(int index, int subIndex)> toggleSubCategory;
    std::function<void(int index)> toggleBrand;
    // A category or a brand is ticked.
    std::function<bool()> anyTicked;
    // Reads the categories anew (so every tick is gone), then starts the brand reload of
    // the same scope (a shop's: `sellerId`'s).
    std::function<QCoro::Task<void>(qint64 sellerId, bool fromShop)> readCategoriesAnew;
    // Forgets which categories and brands were ticked, in that order.
    std::function<void()> forgetTickedPositions;

    // The open shop's product list: loads a page of it and tells its changes.
    std::function<ChangeNotifier *()> shopProductsNotifier;
    std::function<QCoro::Task<ApiResponse>(QString sellerId, int offset, ClearanceSearchQuery query)> loadShopProducts;

    // The run's ticks: empty until the search module fills them.
    static CatalogueTicks &ofRun();

    static ChangeNotifier *notifierOf(const std::function<ChangeNotifier *()> &source)
    {
        return source ? source() : nullptr;
    }
};
