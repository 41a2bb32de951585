#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <array>
#include <chrono>
#include <functional>

// What a change of language reloads (lists whose texts come from the backend): one
// fixed slot per list, started in this order. A slot stays empty until its feature
// exists; each feature's module fills its own.
//
// The language sheet's eight come first. The slots after them cover every other answer
// a screen may be showing in the language left; each of those reloads only what its
// controller holds (a list never loaded has nothing to replace).
enum class LanguageReload {
    categories,
    homeCategoryProducts,
    topSellers,
    brands,
    latestProducts,
    featuredProducts,
    featuredDeals,
    latestPage,
    // The configuration: the announcement, the policies and the other texts of the shop.
    configuration,
    banners,
    flashDeal,
    // The home's other product sections: clearance sale, deal of the day, just for you,
    // find what you need, the most demanded and the most searched.
    productSections,
    // All shops and the more-stores strip.
    sellerLists,
    shopAgain,
    cart,
    wishlist,
    notifications,
    // A signed-in customer's conversations (the shops' and delivery men's names).
    chats,
    // A customer's orders (the shops' and products' names) and the order tracked.
    orders,
    // A customer's instalment plans (the shop's notes, the products' names).
    installments,
    count
};

// The loads of the two start-up stages, one slot each. The feature that owns a load
// fills its slot from its module; when and in which order each runs is written in one
// place, DashboardStartup::stageOne() and stageTwo(). An empty slot (a feature still to
// come, such as the chats) is passed over.
enum class StartupLoad {
    banners,
    categories,
    latestProducts,
    featuredProducts,
    flashDeals,
    authors,
    publishingHouses,
    homeLayout,
    wishlist,
    deliveryManChats,
    sellerChats,
    restockRequests,
    count
};

struct StartupLoaders
{
    using Loader = std::function<QCoro::Task<void>()>;
    static Loader &load(StartupLoad slot);
    // True while a customer is signed in (the account feature's answer); stage 2's
    // customer loads start only then. Unset: nobody is.
    static std::function<bool()> &signedIn();
    // Empties every start-up slot and the signed-in check (not the language's reloads).
    static void clear();
    // The language's reloads, by slot (LanguageReload); started together, none awaited.
    static std::array<Loader, size_t(LanguageReload::count)> &languageReloads();
    static Loader &languageReload(LanguageReload slot) { return languageReloads()[size_t(slot)]; }
};

// The dashboard's start-up data, loaded by the splash before the dashboard opens or by
// the dashboard itself.
namespace DashboardStartup {

// A load of stage 2, and whether it is a signed-in customer's own.
struct StageTwoLoad
{
    StartupLoad load;
    bool customerOnly = false;
};

// The stages' loads in the order they start.
const QList<StartupLoad> &stageOne();
const QList<StageTwoLoad> &stageTwo();

// Stage 1 (with its limit) and, started after it whatever its outcome, stage 2 while
// `runGoesOn` says the run that asked is still there (none given: always). False when
// stage 1 failed or ran out of time.
QCoro::Task<bool> loadInitialData(std::function<bool()> runGoesOn = {});
QCoro::Task<void> loadSecondaryData();
void setStageOneLimit(std::chrono::milliseconds limit);
// Starts the language's reloads (StartupLoaders::languageReloads) in slot order, without
// waiting for them; empty slots are passed over.
void reloadForLanguage();

} // namespace DashboardStartup
