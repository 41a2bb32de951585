/*
 * Hands one backend and one shop to each feature's register function in turn, so that the
 * features' answers can share the state kept in that shop.
 */
#include "sample_modules.h"

void registerSampleShop(FakeBackend &backend, SampleShop &shop)
{
    registerConfig(backend, shop);
    registerCataloguePictures(backend, shop);
    registerShopSellers(backend, shop);
    registerCatalogueLists(backend, shop);
    registerCategories(backend, shop);
    registerAuth(backend, shop);
    registerCart(backend, shop);
    registerProductDetails(backend, shop);
    registerAddresses(backend, shop);
    registerWishlist(backend, shop);
    registerReviews(backend, shop);
    registerPromotions(backend, shop);
    registerNotifications(backend, shop);
    registerContactUs(backend, shop);
    registerCompare(backend, shop);
    registerRestock(backend, shop);
    registerCoupons(backend, shop);
    registerCheckout(backend, shop);
    registerGateway(backend, shop);
    registerChat(backend, shop);
    // Also appends the guest's order and the 25 seeds to shop.orders() at once, so a second call
    // would store them again under the same ids.
    registerOrders(backend, shop);
    registerRefunds(backend, shop);
    registerInstallments(backend, shop);
    registerWallet(backend, shop);
    registerLoyalty(backend, shop);
    registerSupport(backend, shop);
}
