#pragma once
#include "common/models/author_model.h"
#include "common/models/brand_model.h"
#include "common/models/category_model.h"
#include "common/models/clearance_search_query.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ChangeNotifier;

// What the product filter sheets (the search's, a shop's and the clearance sale's) read
// and start of the catalogue: the categories and brands with their ticks (kept by the
// category and brand features, so that they outlast the sheets), one shop's product
// list, and the search's own part (the authors and publishing houses with their ticks,
// and the product type), gathered by the search module from those features'
// controllers. The search module fills the run's ticks once, while the program is
// wired; a piece left empty stands for a feature that is not in the program.
struct CatalogueTicks
{
    // The search's part, kept by the search controller. Without a notifier (no search
    // feature) nothing else of it is asked.
    struct Search
    {
        // Tells every change of what follows.
        std::function<ChangeNotifier *()> notifier;
        // The authors and publishing houses of a scope (a shop's, or all shops'), and the
        // ids ticked among them (null: no holder).
        std::function<const std::optional<std::vector<AuthorModel>> *(bool fromShop)> authors;
        std::function<const std::optional<std::vector<AuthorModel>> *(bool fromShop)> publishingHouses;
        std::function<const QList<qint64> *(bool fromShop)> tickedAuthorIds;
        std::function<const QList<qint64> *(bool fromShop)> tickedPublishingHouseIds;
        // Ticks an unticked author (or publishing house) of a scope and unticks a ticked one.
        std::function<void(int index, bool fromShop)> toggleAuthor;
        std::function<void(int index, bool fromShop)> togglePublishingHouse;
        // The product type chosen (0 all, 1 physical, 2 digital), and as requests name it.
        std::function<int()> productType;
        std::function<QString()> productTypeText;
        // Chooses a product type; `tell` false leaves the listeners untold.
        std::function<void(int index, bool tell)> setProductType;
        // The search counts as unfiltered from now on.
        std::function<void()> markUnfiltered;
        // Forgets the ticked authors and publishing houses of every scope and starts
        // reading the scope's lists anew, without ticks (a shop's scope: `sellerId`'s).
        std::function<void(std::optional<qint64> sellerId, bool fromShop)> untickPeople;
    };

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

    Search search;

    // The run's ticks: empty until the search module fills them.
    static CatalogueTicks &ofRun();

    static ChangeNotifier *notifierOf(const std::function<ChangeNotifier *()> &source)
    {
        return source ? source() : nullptr;
    }
};
