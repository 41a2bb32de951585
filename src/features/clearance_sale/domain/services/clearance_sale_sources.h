#pragma once
#include "common/models/author_model.h"
#include "common/models/clearance_search_query.h"
#include "common/models/product_model.h"
#include "data/model/api_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class ChangeNotifier;

// What the clearance pages read and start of the catalogue's other features: the
// clearance products of all shops and their search (kept by the product feature), the
// open shop's clearance products and their search (kept by the shop feature), and the
// authors and publishing houses the filter offers (kept by the search feature). The
// clearance module fills the run's sources once, while the program is wired; a source
// whose feature is not in the program gives no notifier, and then nothing else of it
// is asked.
struct ClearanceSaleSources
{
    // A clearance search beyond its page and text: a page asked for by paging
    // (fromPagination) or a search that should not show its loading state at once
    // (notify false) leaves the loading flag as it is.
    struct SearchArgs
    {
        ClearanceSearchQuery query;
        bool fromPagination = false;
        bool notify = true;
    };

    // The clearance products of all shops.
    struct AllShops
    {
        // Tells every change of what follows; null without the product feature.
        std::function<ChangeNotifier *()> notifier;
        // The home's list and the search's result (null: no holder).
        std::function<const std::optional<ProductModel> *()> list;
        std::function<const std::optional<ProductModel> *()> searchResult;
        std::function<bool()> searchLoading;
        std::function<bool()> searchActive;
        std::function<std::optional<QString>()> searchText;
        std::function<void(const std::optional<QString> &text)> setSearchText;
        // The query the result on show was asked with (its first page's).
        std::function<std::optional<ClearanceSearchQuery>()> searchQuery;
        std::function<QCoro::Task<ApiResponse>(int page, QString search, SearchArgs args)> search;
        std::function<void()> toggleSearchActive;
        std::function<void()> disableSearch;
    };

    // The open shop's clearance products.
    struct Shop
    {
        // Tells every change of what follows; null without the shop feature.
        std::function<ChangeNotifier *()> notifier;
        std::function<std::optional<QString>()> shopName;
        // The shop's own list and the search's result (null: no holder).
        std::function<const std::optional<ProductModel> *()> list;
        std::function<const std::optional<ProductModel> *()> searchResult;
        std::function<bool()> searchLoading;
        std::function<bool()> searchActive;
        std::function<bool()> filterApplied;
        // Turns the filtered view on and tells it.
        std::function<void()> showFiltered;
        std::function<void(const std::optional<QString> &text)> setSearchText;
        std::function<std::optional<QString>()> searchText;
        std::function<std::optional<ClearanceSearchQuery>()> searchQuery;
        std::function<QCoro::Task<ApiResponse>(QString sellerId, int offset, SearchArgs args)> search;
        // A page of the shop's own list (the offset as text).
        std::function<QCoro::Task<void>(QString offset, QString sellerId)> loadList;
        std::function<void()> toggleSearchActive;
        // Ends the search; `tell` false leaves the listeners untold.
        std::function<void(bool tell)> disableSearch;
        // The card selected in the shop overview's carousel.
        std::function<std::optional<int>()> selectedIndex;
        std::function<void(int index)> select;
    };

    // The filter's catalogue beyond its ticks.
    struct Catalogue
    {
        // The search counts as filtered from now on.
        std::function<void()> markFiltered;
        // The authors and publishing houses of a scope (a shop's, or all shops').
        std::function<std::vector<AuthorModel>(bool fromShop)> authors;
        std::function<std::vector<AuthorModel>(bool fromShop)> publishingHouses;
    };

    AllShops allShops;
    Shop shop;
    Catalogue catalogue;

    // The run's sources: empty until the clearance module fills them.
    static ClearanceSaleSources &ofRun();

    static ChangeNotifier *notifierOf(const std::function<ChangeNotifier *()> &source)
    {
        return source ? source() : nullptr;
    }
};
