#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class BrandController;
class CategoryController;
class CouponController;
class SearchProductController;
class SellerProductController;
class ShopController;

// The run's controllers that a shop page fills.
struct ShopPageControllers
{
    QPointer<ShopController> shop;
    QPointer<SellerProductController> products;
    QPointer<CouponController> coupons;
    QPointer<CategoryController> categories;
    QPointer<BrandController> brands;
    QPointer<SearchProductController> search;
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

// Forgets the shop before and takes the opening's ticket. Does not notify.
quint64 open(const ShopPageControllers &controllers);
// The nine loads of the shop, in order, each awaited; stops once the ticket is out of date.
QCoro::Task<void> loadChain(ShopPageControllers controllers, qint64 sellerId, quint64 ticket);
// The seller's authors and publishing houses (their lists emptied first), unawaited.
void loadSellerAuthorsAndHouses(const ShopPageControllers &controllers, qint64 sellerId);
void leave(const ShopPageControllers &controllers, quint64 ticket);

} // namespace ShopPageLoads
