#pragma once
#include "common/models/product_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class ChangeNotifier;
class ShopController;

// What a shop page asks of the features whose lists it fills and shows: the seller's
// products, categories, brands, authors and publishing houses (its coupons come through
// CouponFeature). The shop's module fills it once from those features; a part left
// unset is a feature the run does not have. A load answers false, and does nothing,
// when its feature is not in the run.
struct ShopPageFeeds
{
    // The seller's products: who tells their changes, and the shop's lists (all its
    // products page by page, its featured and its recommended ones).
    std::function<ChangeNotifier *()> products;
    std::function<const std::optional<ProductModel> &()> allProducts;
    std::function<const std::optional<ProductModel> &()> featuredProducts;
    std::function<const std::optional<ProductModel> &()> recommendedProducts;
    std::function<QCoro::Task<bool>(QString sellerId, int page)> loadProductPage;
    std::function<QCoro::Task<bool>(QString sellerId)> loadBestSellingProducts;
    std::function<QCoro::Task<bool>(QString sellerId)> loadFeaturedProducts;
    std::function<QCoro::Task<bool>(QString sellerId)> loadRecommendedProducts;
    // Page 1 of the shop's products with a search text (an empty one: no search).
    std::function<QCoro::Task<void>(qint64 sellerId, QString search)> searchProducts;
    // Another shop opens: the lists of the shop before go (no redraw).
    std::function<void()> forgetOpenShopProducts;
    // The last shop page went: its lists go.
    std::function<void()> forgetSellerProducts;

    std::function<QCoro::Task<bool>(qint64 sellerId)> loadCategories;
    std::function<QCoro::Task<bool>(qint64 sellerId)> loadBrands;
    // The run's full category and brand lists, asked again once the seller's went.
    std::function<void()> restoreCategories;
    std::function<void()> restoreBrands;

    // The seller's authors and publishing houses (their lists emptied first), unawaited.
    std::function<void(qint64 sellerId)> loadAuthorsAndHouses;
    // The product type the shop's filter starts on.
    std::function<void(int index)> setProductType;
};

// The run's controllers that a shop page fills.
struct ShopPageControllers
{
    QPointer<ShopController> shop;
};

// What opening and leaving a shop page do to the shared controllers.
//
// Each opening takes a ticket and first forgets the shop before (its header, lists and
// coupons, and the answers still under way for it), so one shop's figures never show
// under another's name. The nine loads then run one after the other; a failed one
// reports itself and the next still runs. Leaving stops the loads after the running
// one and gives the run back its full category and brand lists, unless another shop
// page opened since (the lists are that page's then).
namespace ShopPageLoads {

// What the shop's module gathered from the other features.
ShopPageFeeds &feeds();

// Forgets the shop before and takes the opening's ticket. Does not notify.
quint64 open(const ShopPageControllers &controllers);
// The nine loads of the shop, in order, each awaited; stops once the ticket is out of date.
QCoro::Task<void> loadChain(ShopPageControllers controllers, qint64 sellerId, quint64 ticket);
// The seller's authors and publishing houses (their lists emptied first), unawaited.
void loadSellerAuthorsAndHouses(const ShopPageControllers &controllers, qint64 sellerId);
void leave(const ShopPageControllers &controllers, quint64 ticket);

} // namespace ShopPageLoads
