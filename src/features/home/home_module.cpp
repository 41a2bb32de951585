/*
 * Connects the home pages to the other features' controllers. wire() fills the run's HomeSources
 * with small functions, registers the home routes and stores homeLayout() as a startup load. Each
 * stored function looks its controller up when it is called, so wiring itself reads no data and
 * starts no load, and an absent controller yields null, false or a plain default. Data is handed
 * out mostly as pointers into the controllers, which stay its owners; the notifier functions give
 * pages the object to listen to for changes.
 */
#include "feature_module.h"

#include "app_context.h"
#include "features/address/controllers/address_controller.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/home/domain/services/home_sources.h"
#include "features/home/home_routes.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/reorder/controllers/reorder_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/home/screens/aster_theme_home_screen.h"
#include "features/home/screens/fashion_theme_home_screen.h"
#include "features/home/screens/home_screens.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "helper/startup_milestones.h"

#include <QDebug>

// Declared here so that homeModule() can take its address.
QList<Scene> homeScenes();

namespace {

// The home of the layout the configuration picks ("default", "theme_aster", anything
// else and no configuration the fashion one), without the lists stage 1 asked for.
QCoro::Task<void> homeLayout()
{
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    // No configuration, no loaded model and no theme in it all end as an empty string, which
    // matches neither name below and so picks the fashion layout.
    const QString theme = splash && splash->configModel ? splash->configModel->active_theme.value_or(QString())
                                                        : QString();
    // Only the chosen branch is evaluated, so just one layout's load is created.
    QCoro::Task<HomeLoadResult> load = theme == QLatin1String("default") ? HomePage::loadData(false, true)
                                       : theme == QLatin1String("theme_aster")
                                           ? AsterThemeHomeScreen::loadData(false, true)
                                           : FashionThemeHomePage::loadData(false, true);
    // The task is a named variable and QCoro tasks cannot be copied, so it is moved into the wait.
    const HomeLoadResult result = co_await std::move(load);
    // The milestone is reached whether or not the result carries a failure, so one failed row does
    // not hold back what waits for the home's data. The failure is only logged.
    StartupMilestones::instance().reach(StartupMilestones::homeDataLoaded);
    if (result.failure)
        qDebug().noquote() << "Home load:" << *result.failure;
}

// A load of controller T: present while T is in the program; `operation` starts the
// run's T's load when the walk reaches it.
template<typename T>
HomeSources::Load loadOf(std::function<QCoro::Task<void>(T *, bool reload)> operation)
{
    // Both functions look T up anew instead of capturing a pointer, so they can be stored before
    // the controller is there. start passes the pointer on unchecked, so it may be called only
    // while present() holds.
    return {[] { return runController<T>() != nullptr; },
            [operation](bool reload) { return operation(runController<T>(), reload); }};
}

// Gives a controller as the ChangeNotifier it derives from. The cast keeps a null pointer null, so
// an absent controller means no notifier.
template<typename T>
std::function<ChangeNotifier *()> notifierOf()
{
    return [] { return static_cast<ChangeNotifier *>(runController<T>()); };
}

// Turns an optional into a pointer without copying, null when it is empty. The pointer leads into
// the argument itself, so pass a member that lives on, not a temporary, and do not keep the result
// across a change of that member.
template<typename T>
const T *held(const std::optional<T> &value)
{
    return value ? &*value : nullptr;
}

// Describes the loads without starting any. Every operation receives the reload flag, but only
// those for categories, latest products, featured products, home category products, brands and
// lProducts pass it on; the lambdas with an unnamed bool ignore it, so a reload asked of them
// makes no difference to their call.
HomeSources::Loads loads()
{
    HomeSources::Loads loads;
    loads.categories = loadOf<CategoryController>([](CategoryController *c, bool reload) {
        return c->getCategoryList(reload);
    });
    loads.banners = loadOf<BannerController>([](BannerController *c, bool) { return c->getBannerList(); });
    loads.latestProducts = loadOf<ProductController>([](ProductController *c, bool reload) {
        return c->getLatestProductList(1, reload);
    });
    loads.featuredProducts = loadOf<ProductController>([](ProductController *c, bool reload) {
        return c->getFeaturedProductList(QStringLiteral("1"), reload);
    });
    loads.topSellers = loadOf<ShopController>([](ShopController *c, bool) {
        return c->getTopSellerList(1, QStringLiteral("top"));
    });
    loads.allSellers = loadOf<ShopController>([](ShopController *c, bool) { return c->getAllSellerList(); });
    loads.moreStores = loadOf<ShopController>([](ShopController *c, bool) {
        // The operation's own result is dropped here, because Load::start must return a task
        // without a value. The address, cart and profile loads are adapted in the same way.
        return HomeLoad::discard(c->getMoreStore());
    });
    loads.addresses = loadOf<AddressController>([](AddressController *c, bool) {
        return HomeLoad::discard(c->getAddressList());
    });
    // The cart keeps its own reload flag (true) here.
    loads.cart = loadOf<CartController>([](CartController *c, bool) { return HomeLoad::discard(c->getCartData()); });
    loads.homeCategoryProducts = loadOf<ProductController>([](ProductController *c, bool reload) {
        return c->getHomeCategoryProductList(reload);
    });
    loads.brands = loadOf<BrandController>([](BrandController *c, bool reload) { return c->getBrandList(reload); });
    loads.featuredDeals = loadOf<FeaturedDealController>([](FeaturedDealController *c, bool) {
        return c->getFeaturedDealList();
    });
    loads.lProducts = loadOf<ProductController>([](ProductController *c, bool reload) {
        return c->getLProductList(reload);
    });
    loads.recommendedProduct = loadOf<ProductController>([](ProductController *c, bool) {
        return c->getRecommendedProduct();
    });
    loads.clearanceProducts = loadOf<ProductController>([](ProductController *c, bool) {
        return c->getClearanceAllProductList();
    });
    loads.findWhatYouNeed = loadOf<ProductController>([](ProductController *c, bool) { return c->findWhatYouNeed(); });
    loads.justForYou = loadOf<ProductController>([](ProductController *c, bool) {
        return c->getJustForYouProduct();
    });
    loads.mostDemanded = loadOf<ProductController>([](ProductController *c, bool) {
        return c->getMostDemandedProduct();
    });
    loads.mostSearching = loadOf<ProductController>([](ProductController *c, bool) {
        return c->getMostSearchingProduct(1);
    });
    loads.notifications = loadOf<NotificationController>([](NotificationController *c, bool) {
        return c->getNotificationList();
    });
    loads.profile = loadOf<ProfileController>([](ProfileController *c, bool) {
        return HomeLoad::discard(c->getUserInfo());
    });
    loads.shopAgain = loadOf<SellerProductController>([](SellerProductController *c, bool) {
        return c->getShopAgainFromRecentStore();
    });
    // Asks for page 1 of the delivered orders under reorderKind, a kind of its own, and not for
    // the order list in general.
    loads.orderAgain = loadOf<OrderController>([](OrderController *c, bool) {
        return c->getOrderList(1, QStringLiteral("delivered"), OrderController::reorderKind);
    });
    // False in three cases: no address controller, no list held yet, and a list that is empty. The
    // checks run in that order because each one makes the next readable.
    loads.addressesHeld = [] {
        const AddressController *book = runController<AddressController>();
        return book && book->addressList && !book->addressList->empty();
    };
    loads.notificationsHeld = [] {
        const NotificationController *page = runController<NotificationController>();
        // Points at the held model instead of copying it. The notification list inside can itself
        // be absent, so it is tested before empty() is called on it.
        const auto *held = page && page->notificationItemModel ? &*page->notificationItemModel : nullptr;
        return held && held->notification && !held->notification->empty();
    };
    // True as soon as a profile model is held; its contents are not looked at.
    loads.profileHeld = [] {
        const ProfileController *profile = runController<ProfileController>();
        return profile && profile->userInfoModel;
    };
    // Reads the same reorderModel that orders().reorderPage hands out, so a page that is held but
    // has no orders counts as not held here, while reorderPage still gives it.
    loads.reorderHeld = [] {
        const OrderController *orders = runController<OrderController>();
        return orders && orders->reorderModel && orders->reorderModel->hasOrders();
    };
    return loads;
}

// Each slot but firstFooter returns its own member from the switch; firstFooter leaves it and is
// answered from the footer list. The banner is returned by value, so the caller's copy does not
// change with the controller.
std::optional<BannerModel> bannerIn(const BannerController &banners, HomeBannerSlot slot)
{
    switch (slot) {
    case HomeBannerSlot::sidebar:
        return banners.sidebarBanner;
    case HomeBannerSlot::topSide:
        return banners.topSideBanner;
    case HomeBannerSlot::mainSection:
        return banners.mainSectionBanner;
    case HomeBannerSlot::promoMiddleTop:
        return banners.promoBannerMiddleTop;
    case HomeBannerSlot::promoRight:
        return banners.promoBannerRight;
    case HomeBannerSlot::promoMiddleBottom:
        return banners.promoBannerMiddleBottom;
    case HomeBannerSlot::promoLeft:
        return banners.promoBannerLeft;
    case HomeBannerSlot::promoBottom:
        return banners.promoBannerBottom;
    case HomeBannerSlot::firstFooter:
        break;
    }
    // front() must not be called on an empty list, so an absent list and an empty one both give no
    // banner.
    if (!banners.footerBannerList || banners.footerBannerList->empty())
        return std::nullopt;
    return banners.footerBannerList->front();
}

HomeSources::Banners banners()
{
    HomeSources::Banners banners;
    banners.notifier = notifierOf<BannerController>();
    // No controller and no banner in the slot look the same to a page: both are nullopt.
    banners.slot = [](HomeBannerSlot slot) -> std::optional<BannerModel> {
        const BannerController *held = runController<BannerController>();
        return held ? bannerIn(*held, slot) : std::nullopt;
    };
    banners.mainListHasItems = [] {
        const BannerController *held = runController<BannerController>();
        return held && held->mainBannerList && !held->mainBannerList->empty();
    };
    return banners;
}

// One of the product controller's lists, or none.
std::function<const std::vector<Product> *()> productList(
    std::function<const std::vector<Product> *(const ProductController &)> list)
{
    // The getter is captured by value because the returned function outlives this call. Null
    // covers both an absent controller and a list not held; a list that is held but empty comes
    // back as a valid pointer, so callers must check for that separately.
    return [list] {
        const ProductController *products = runController<ProductController>();
        return products ? list(*products) : nullptr;
    };
}

HomeSources::Products products()
{
    HomeSources::Products products;
    products.notifier = notifierOf<ProductController>();
    products.featured = productList([](const ProductController &c) { return held(c.featuredProductList); });
    products.latest = productList([](const ProductController &c) { return held(c.latestProductList); });
    products.lProducts = productList([](const ProductController &c) { return held(c.lProductList); });
    products.justForYou = productList([](const ProductController &c) { return held(c.justForYouProductList); });
    // Two steps can be missing here: the model, and the products inside it. Either one gives null.
    products.mostSearching = productList([](const ProductController &c) -> const std::vector<Product> * {
        return c.mostSearchingProductModel ? held(c.mostSearchingProductModel->products) : nullptr;
    });
    products.findWhatYouNeed = [] {
        const ProductController *c = runController<ProductController>();
        return c ? held(c->findWhatYouNeedModel) : nullptr;
    };
    products.mostDemanded = [] {
        const ProductController *c = runController<ProductController>();
        return c ? held(c->mostDemandedProductModel) : nullptr;
    };
    // This and the three functions after it fall back to an empty title, newArrival, no tabs and
    // index 0 when there is no product controller, so a page can call them without asking first.
    // Index 0 with no tabs points at nothing, so the tabs need checking before the index is used.
    products.title = [] {
        const ProductController *c = runController<ProductController>();
        return c ? c->title : QString();
    };
    products.type = [] {
        const ProductController *c = runController<ProductController>();
        return c ? c->productType : ProductType::newArrival;
    };
    // Builds a new list on each call, copying only title and kind, so the pages need not know
    // ProductTypeModel. A list taken earlier does not follow later changes in the controller.
    products.tabs = [] {
        QList<HomeSources::ProductTab> tabs;
        if (const ProductController *c = runController<ProductController>())
            for (const ProductTypeModel &tab : c->productTypeList)
                tabs << HomeSources::ProductTab{tab.title, tab.productType};
        return tabs;
    };
    products.tabIndex = [] {
        const ProductController *c = runController<ProductController>();
        return c ? c->productTypeIndex : 0;
    };
    // Without a product controller the choice of a tab is dropped without an error.
    products.changeType = [](ProductType type, const QString &title, int index) {
        if (ProductController *c = runController<ProductController>())
            c->changeTypeOfProduct(type, title, index);
    };
    return products;
}

HomeSources::ShopAgain shopAgain()
{
    HomeSources::ShopAgain shops;
    shops.notifier = notifierOf<SellerProductController>();
    // This list is a plain member and not an optional, so its address is given whenever the
    // controller exists. Null therefore means only that there is no controller; a list not yet
    // loaded cannot be told from an empty one by the pointer.
    shops.list = []() -> const std::vector<ShopAgainFromRecentStoreModel> * {
        const SellerProductController *c = runController<SellerProductController>();
        return c ? &c->shopAgainFromRecentStoreList : nullptr;
    };
    return shops;
}

// Draws on two controllers: OrderController for the page of orders and ReOrderController for
// ordering one again.
HomeSources::Orders orders()
{
    HomeSources::Orders orders;
    orders.notifier = notifierOf<OrderController>();
    orders.reorderPage = []() -> const OrderModel * {
        const OrderController *c = runController<OrderController>();
        return c ? held(c->reorderModel) : nullptr;
    };
    // Progress of ordering again comes from another object than the page of orders, so a widget
    // that shows both has to listen to both notifiers.
    orders.reorderNotifier = notifierOf<ReOrderController>();
    orders.isReordering = [](const QString &orderId) {
        const ReOrderController *c = runController<ReOrderController>();
        return c && c->isReordering(orderId);
    };
    orders.reorder = [](const QString &orderId) {
        // reorder() returns a task, while the page's callback returns nothing and waits for
        // nothing. The page follows the progress through isReordering and reorderNotifier.
        if (ReOrderController *c = runController<ReOrderController>())
            fireAndForget(c->reorder(orderId), "Order again");
    };
    return orders;
}

// Assigns all five parts of the one shared HomeSources, replacing what they held, so a second call
// would set the same functions again. On the right-hand sides loads(), banners() and the rest are
// the functions above, not the members of the same name.
void wire(ModuleWiring &wiring)
{
    HomeSources &sources = HomeSources::ofRun();
    sources.loads = loads();
    sources.banners = banners();
    sources.products = products();
    sources.shopAgain = shopAgain();
    sources.orders = orders();
    registerHomeRoutes(wiring.routes);
    // Stores the start of the home load without running it; the layout is chosen inside
    // homeLayout(), from the configuration held when the load is started.
    StartupLoaders::load(StartupLoad::homeLayout) = [] { return homeLayout(); };
}

} // namespace

// Hands over the addresses of wire and homeScenes without calling either, so asking for the module
// has no effect on the sources or the routes.
FeatureModule homeModule() { return {QStringLiteral("home"), &wire, &homeScenes}; }
