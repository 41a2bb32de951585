#include "di_container.h"

#include "app_context.h"
#include "app_routes.h"
#include "common/basewidget/root_navigation.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/secret_store.h"
#include "data/local/settings_store.h"
#include "helper/network_info.h"
#include "utill/app_constants.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/google_sign_in_controller.h"
#include "features/auth/domain/services/apple_sign_in_client.h"
#include "features/auth/domain/services/google_sign_in_client.h"
#include "features/auth/domain/services/phone_verification_service.h"
#include "localization/controllers/localization_controller.h"
#include "theme/controllers/theme_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/onboarding/controllers/onboarding_controller.h"
#include "features/onboarding/domain/repositories/onboarding_repository.h"
#include "features/onboarding/domain/services/onboarding_service.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/splash/domain/repositories/splash_repository.h"
#include "features/splash/domain/services/splash_service.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "features/profile/domain/services/profile_service.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/domain/repositories/shop_repository.h"
#include "features/shop/domain/services/shop_service.h"
#include "features/cart/controllers/cart_controller.h"
#include "features/cart/domain/repositories/cart_repository.h"
#include "features/cart/domain/services/cart_service.h"
#include "features/shipping/controllers/shipping_controller.h"
#include "features/shipping/domain/repositories/shipping_repository.h"
#include "features/shipping/domain/services/shipping_service.h"
#include "helper/fire_and_forget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/domain/repositories/product_repository.h"
#include "features/product/domain/repositories/seller_product_repository.h"
#include "features/product/domain/services/product_service.h"
#include "features/product/domain/services/seller_product_service.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/domain/repositories/product_details_repository.h"
#include "features/product_details/domain/services/product_details_service.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/domain/repositories/address_repository.h"
#include "features/address/domain/services/address_service.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/domain/services/location_service.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/domain/repositories/wishlist_repository.h"
#include "features/wishlist/domain/services/wishlist_service.h"
#include "app_loaders.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/domain/repositories/banner_repository.h"
#include "features/banner/domain/services/banner_service.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/domain/repositories/coupon_repository.h"
#include "features/coupon/domain/services/coupon_service.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/services/notification_service.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/domain/repositories/featured_deal_repository.h"
#include "features/deal/domain/repositories/flash_deal_repository.h"
#include "features/deal/domain/services/featured_deal_service.h"
#include "features/deal/domain/services/flash_deal_service.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/brand/domain/repositories/brand_repository.h"
#include "features/brand/domain/services/brand_service.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/search_product/domain/repositories/search_product_repository.h"
#include "features/search_product/domain/services/search_product_service.h"
#include "features/category/controllers/category_controller.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/domain/repositories/review_repository.h"
#include "features/review/domain/services/review_service.h"
#include "features/review/widgets/file_dialog_image_picker.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/domain/repositories/compare_repository.h"
#include "features/compare/domain/services/compare_service.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/restock/domain/repositories/restock_repository.h"
#include "features/restock/domain/services/restock_service.h"
#include "features/category/domain/services/category_service.h"

ServiceLocator sl;

void ServiceLocator::add(std::type_index type, Entry entry)
{
    if (m_entries.count(type))
        throw ServiceAlreadyRegistered(std::string("registered twice: ") + type.name());
    m_entries.emplace(type, std::move(entry));
}

std::shared_ptr<void> ServiceLocator::resolve(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw ServiceNotRegistered(std::string("not registered: ") + type.name());
    // No registration happens while a producer runs, so the entry stays where it is.
    Entry &entry = it->second;
    if (entry.factory)
        return entry.producer();
    if (!entry.instance)
        entry.instance = entry.producer();
    return entry.instance;
}

namespace {

// Bumped by every init(): an init that resumes after a newer one started stands down.
quint64 g_initGeneration = 0;

// One feature's repository and service under their interfaces, built now.
template<typename RepoInterface, typename ServiceInterface, typename Service, typename Repo>
void prepareFeature(std::shared_ptr<Repo> repository)
{
    sl.registerSingleton<RepoInterface>(std::shared_ptr<RepoInterface>(std::move(repository)));
    auto looked = sl.get<RepoInterface>();
    sl.registerSingleton<ServiceInterface>(std::shared_ptr<ServiceInterface>(std::make_shared<Service>(looked)));
}

template<typename Service, typename RepoInterface>
void registerServiceClass()
{
    sl.registerLazySingleton<Service>([] { return std::make_shared<Service>(sl.get<RepoInterface>()); });
}

// A tick reset's follow-up loads, on the run's brand and shop-product controllers.
CategoryResetHooks categoryResetHooks()
{
    CategoryResetHooks hooks;
    hooks.reloadBrands = [] {
        RootContext *context = navigatorKey.currentContext();
        if (context && sl.isRegistered<BrandController>())
            fireAndForget(context->read<BrandController>()->getBrandList(true), "Brand reload");
    };
    hooks.reloadShopBrandsAndProducts = [](qint64 sellerId) {
        RootContext *context = navigatorKey.currentContext();
        if (!context)
            return;
        if (sl.isRegistered<BrandController>())
            fireAndForget(context->read<BrandController>()->getSellerWiseBrandList(sellerId), "Shop brand reload");
        if (sl.isRegistered<SellerProductController>())
            fireAndForget(context->read<SellerProductController>()->getSellerProductList(QString::number(sellerId), 1),
                          "Shop product reload");
    };
    return hooks;
}

} // namespace

NetworkInfo::NoticeGate splashFirstConnectionCheck()
{
    // The state the watch starts with is no news: the splash controller's flag marks it.
    return [] {
        RootContext *context = navigatorKey.currentContext();
        if (!context || !sl.isRegistered<SplashController>())
            return false;
        auto *splash = context->read<SplashController>();
        if (splash->firstTimeConnectionCheck) {
            splash->setFirstTimeConnectionCheck();
            return false;
        }
        return true;
    };
}

namespace {

// The run's customer record, once the state scope holds it.
ProfileController *runProfile()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<ProfileController>() ? context->read<ProfileController>() : nullptr;
}

// What the account operations reach besides their service: the run's other controllers
// through the state scope, looked up when an operation needs them.
AuthEnvironment authEnvironment()
{
    AuthEnvironment env;
    env.routes = sl.get<RouteNavigator>();
    env.phoneVerification = sl.get<PhoneVerificationService>();
    env.googleClients = *sl.get<GoogleSignInClient::Factory>();
    env.customerVerification = []() -> std::optional<CustomerVerification> {
        RootContext *context = navigatorKey.currentContext();
        if (!context || !sl.isRegistered<SplashController>())
            return std::nullopt;
        const auto &config = context->read<SplashController>()->configModel;
        return config ? config->customer_verification : std::nullopt;
    };
    env.googleSignIn = []() -> GoogleSignInController * {
        RootContext *context = navigatorKey.currentContext();
        return context && sl.isRegistered<GoogleSignInController>() ? context->read<GoogleSignInController>() : nullptr;
    };
    env.languageCode = []() -> QString {
        RootContext *context = navigatorKey.currentContext();
        return context && sl.isRegistered<LocalizationController>()
                   ? context->read<LocalizationController>()->getCurrentLanguage()
                   : QString();
    };
    env.refreshProfile = [] {
        if (ProfileController *profile = runProfile())
            fireAndForget(profile->getUserInfo(), "Read the profile again");
    };
    return env;
}

// The guest id the cart and shipping requests carry, read when each is sent.
QString runGuestId()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AuthController>())
        return QStringLiteral("1");
    return context->read<AuthController>()->getGuestToken();
}

// The login token a review upload carries, read when it is sent.
QString runUserToken()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<AuthController>())
        return QString();
    return context->read<AuthController>()->getUserToken();
}

CartController *runCart()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<CartController>() ? context->read<CartController>() : nullptr;
}

// The open product page learns of a restock request the cart sent for it.
void updateRunProductRestock(const QString &variantName)
{
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<ProductDetailsController>())
        context->read<ProductDetailsController>()->updateProductRestock(variantName);
}

// A suggestion chosen on the compare screen's search sheet goes into the run's compare
// list: added, or in place of the entry whose slot asked.
void pickRunCompareProduct(qint64 productId, std::optional<qint64> compareId)
{
    CompareController *compare = runController<CompareController>();
    if (!compare)
        return;
    if (compareId)
        fireAndForget(compare->replaceCompareList(*compareId, productId), "Replace a compared product");
    else
        fireAndForget(compare->addCompareList(productId), "Compare a product");
}

// The product page's more-from-this-shop list, on the run's shop lists.
void loadRunSellerMoreProducts(const QString &sellerId, const QString &productId)
{
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<SellerProductController>())
        fireAndForget(context->read<SellerProductController>()->getSellerMoreProductList(sellerId, productId),
                      "More from the shop");
}

QCoro::Task<void> refreshRunChosenShipping()
{
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ShippingController>())
        co_return;
    co_await context->read<ShippingController>()->getChosenShippingMethod();
}

QCoro::Task<void> removeCachedCart(std::shared_ptr<CartServiceInterface> service)
{
    const bool removed = co_await service->removeCachedResponse(CartController::cartEndPoint);
    Q_UNUSED(removed);
}

AddressController *runAddresses()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<AddressController>() ? context->read<AddressController>() : nullptr;
}

// A sign-in ended: the next person at the computer must not see this one's cart,
// addresses or record, nor act on that account.
void forgetSignedOutPersonsData()
{
    if (AddressController *addresses = runAddresses())
        addresses->forgetAddresses();
    if (ProfileController *profile = runProfile())
        profile->forgetCustomer();
    // The hearts of the person who left must not show to the next one.
    if (WishListController *wishes = runController<WishListController>())
        wishes->forget();
    if (CompareController *compare = runController<CompareController>())
        compare->forget();
    if (RestockController *restock = runController<RestockController>())
        restock->forget();
    if (CartController *cart = runCart())
        fireAndForget(cart->forgetCart(), "Forget the cart");
    else if (sl.isRegistered<CartServiceInterface>())
        fireAndForget(removeCachedCart(sl.get<CartServiceInterface>()), "Forget the cart");
}

// Steps 2 to 6 of the start-up: every registration after the settings store, in
// the order the program has always used. Runs in one go, without awaiting.
void registerServices()
{
    // 2. Shared infrastructure: the root window's routes and messages, the HTTP
    //    transport, the logging interceptor, the connectivity source and NetworkInfo,
    //    then DioClient.
    auto rootNavigation = std::make_shared<RootNavigation>();
    sl.registerSingleton<RouteNavigator>(rootNavigation);
    sl.registerSingleton<MessageSink>(rootNavigation);
    sl.registerLazySingleton<HttpTransport>([] { return std::make_shared<HttpTransport>(); });
    sl.registerLazySingleton<LoggingInterceptor>([] { return std::make_shared<LoggingInterceptor>(200); });
    // Nothing asks the platform about the network until the first dashboard starts the watch.
    sl.registerLazySingleton<ConnectivitySource>([] { return std::make_shared<PlatformConnectivitySource>(); });
    sl.registerLazySingleton<NetworkInfo>([] {
        return std::make_shared<NetworkInfo>(sl.get<ConnectivitySource>(), sl.get<MessageSink>(),
                                             splashFirstConnectionCheck());
    });
    sl.registerLazySingleton<DioClient>([] {
        auto store = sl.get<SettingsStore>();
        return std::make_shared<DioClient>(AppConstants::baseUrl(*store), sl.get<HttpTransport>(),
                                           sl.get<LoggingInterceptor>(), store);
    });
    // The phone's and the outside accounts' services: none exists on the desktop, so
    // each stands in with a local one that reports what an unavailable service would.
    sl.registerLazySingleton<PhoneVerificationService>(
        [] { return std::make_shared<UnavailablePhoneVerificationService>(); });
    sl.registerLazySingleton<GoogleSignInClient::Factory>(
        [] { return std::make_shared<GoogleSignInClient::Factory>(NoGoogleSignInClient::factory()); });
    sl.registerLazySingleton<AppleSignInClient>([] { return std::make_shared<NoAppleSignInClient>(); });
    sl.registerLazySingleton<ImagePicker>([] { return std::make_shared<FileDialogImagePicker>(); });
    sl.registerLazySingleton<DevicePositionSource>(
        [] { return QtDevicePositionSource::fromSettings(*sl.get<SettingsStore>()); });

    // 3. Repositories by class.
    sl.registerLazySingleton<ProductRepository>([] { return std::make_shared<ProductRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<OnBoardingRepository>([] { return std::make_shared<OnBoardingRepository>(); });
    sl.registerLazySingleton<AuthRepository>(
        [] { return std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    sl.registerLazySingleton<SplashRepository>(
        [] { return std::make_shared<SplashRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    sl.registerLazySingleton<ShopRepository>([] { return std::make_shared<ShopRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<CartRepository>(
        [] { return std::make_shared<CartRepository>(sl.get<DioClient>(), runGuestId); });
    sl.registerLazySingleton<ShippingRepository>(
        [] { return std::make_shared<ShippingRepository>(sl.get<DioClient>(), runGuestId); });
    sl.registerLazySingleton<SellerProductRepository>(
        [] { return std::make_shared<SellerProductRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<CategoryRepository>(
        [] { return std::make_shared<CategoryRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<BrandRepository>([] { return std::make_shared<BrandRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<ProfileRepository>([] { return std::make_shared<ProfileRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<ProductDetailsRepository>(
        [] { return std::make_shared<ProductDetailsRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<AddressRepository>(
        [] { return std::make_shared<AddressRepository>(sl.get<DioClient>(), runGuestId); });
    sl.registerLazySingleton<LocationRepository>([] { return std::make_shared<LocationRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<SearchProductRepository>(
        [] { return std::make_shared<SearchProductRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    sl.registerLazySingleton<WishListRepository>(
        [] { return std::make_shared<WishListRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<CompareRepository>([] { return std::make_shared<CompareRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<RestockRepository>([] { return std::make_shared<RestockRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<BannerRepository>([] { return std::make_shared<BannerRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<FlashDealRepository>(
        [] { return std::make_shared<FlashDealRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<FeaturedDealRepository>(
        [] { return std::make_shared<FeaturedDealRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<CouponRepository>([] { return std::make_shared<CouponRepository>(sl.get<DioClient>()); });
    sl.registerLazySingleton<NotificationRepository>(
        [] { return std::make_shared<NotificationRepository>(sl.get<DioClient>()); });

    // 4. Controllers: a new one on every lookup (the state scope keeps one each).
    sl.registerFactory<ProductController>(
        [] { return std::make_shared<ProductController>(sl.get<ProductServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<OnBoardingController>([] {
        return std::make_shared<OnBoardingController>(sl.get<OnBoardingServiceInterface>(), sl.get<MessageSink>());
    });
    sl.registerFactory<AuthController>([] {
        auto auth = std::make_shared<AuthController>(sl.get<AuthServiceInterface>(), sl.get<MessageSink>(),
                                                     authEnvironment());
        QObject::connect(auth.get(), &AuthController::sharedDataCleared, auth.get(), &forgetSignedOutPersonsData);
        return auth;
    });
    sl.registerFactory<SplashController>([] {
        return std::make_shared<SplashController>(sl.get<SplashServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>());
    });
    sl.registerFactory<LocalizationController>(
        [] { return std::make_shared<LocalizationController>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
    sl.registerFactory<ThemeController>([] { return std::make_shared<ThemeController>(sl.get<SettingsStore>()); });
    sl.registerFactory<ShopController>(
        [] { return std::make_shared<ShopController>(sl.get<ShopServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<CartController>([] {
        CartEnvironment env;
        env.routes = sl.get<RouteNavigator>();
        env.refreshChosenShipping = refreshRunChosenShipping;
        env.updateProductRestock = updateRunProductRestock;
        return std::make_shared<CartController>(sl.get<CartServiceInterface>(), sl.get<MessageSink>(), std::move(env));
    });
    sl.registerFactory<ShippingController>([] {
        return std::make_shared<ShippingController>(sl.get<ShippingServiceInterface>(), sl.get<MessageSink>(),
                                                    sl.get<RouteNavigator>(), runCart);
    });
    sl.registerFactory<GoogleSignInController>(
        [] { return std::make_shared<GoogleSignInController>(*sl.get<GoogleSignInClient::Factory>()); });
    sl.registerFactory<ProfileController>([] {
        return std::make_shared<ProfileController>(sl.get<ProfileServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
    sl.registerFactory<AddressController>([] {
        return std::make_shared<AddressController>(sl.get<AddressServiceInterface>(), sl.get<MessageSink>(),
                                                   sl.get<RouteNavigator>());
    });
    sl.registerFactory<LocationController>([] {
        return std::make_shared<LocationController>(sl.get<LocationServiceInterface>(), sl.get<DevicePositionSource>());
    });
    sl.registerFactory<SearchProductController>([] {
        auto search =
            std::make_shared<SearchProductController>(sl.get<SearchProductServiceInterface>(), sl.get<MessageSink>());
        search->setComparePicker(pickRunCompareProduct);
        return search;
    });
    sl.registerFactory<WishListController>(
        [] { return std::make_shared<WishListController>(sl.get<WishlistServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<CompareController>(
        [] { return std::make_shared<CompareController>(sl.get<CompareServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<RestockController>(
        [] { return std::make_shared<RestockController>(sl.get<RestockServiceInterface>()); });
    sl.registerFactory<SellerProductController>([] {
        return std::make_shared<SellerProductController>(sl.get<SellerProductServiceInterface>(),
                                                          sl.get<MessageSink>());
    });
    sl.registerFactory<CategoryController>([] {
        return std::make_shared<CategoryController>(sl.get<CategoryServiceInterface>(), sl.get<MessageSink>(),
                                                    categoryResetHooks());
    });
    // The brand controller talks to the repository registered by class (not the
    // by-interface one the service holds).
    sl.registerFactory<BrandController>(
        [] { return std::make_shared<BrandController>(sl.get<BrandRepository>(), sl.get<MessageSink>()); });
    sl.registerFactory<ReviewController>([] {
        return std::make_shared<ReviewController>(sl.get<ReviewServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<ImagePicker>());
    });
    sl.registerFactory<ProductDetailsController>([] {
        ProductDetailsEnvironment env;
        env.loadSellerMoreProducts = loadRunSellerMoreProducts;
        env.routes = sl.get<RouteNavigator>();
        return std::make_shared<ProductDetailsController>(sl.get<ProductDetailsServiceInterface>(),
                                                          sl.get<MessageSink>(), std::move(env));
    });

    sl.registerFactory<BannerController>([] {
        return std::make_shared<BannerController>(sl.get<BannerServiceInterface>(), sl.get<MessageSink>(),
                                                  sl.get<RouteNavigator>());
    });
    sl.registerFactory<FlashDealController>(
        [] { return std::make_shared<FlashDealController>(sl.get<FlashDealServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<FeaturedDealController>([] {
        return std::make_shared<FeaturedDealController>(sl.get<FeaturedDealServiceInterface>(), sl.get<MessageSink>());
    });
    sl.registerFactory<CouponController>(
        [] { return std::make_shared<CouponController>(sl.get<CouponServiceInterface>(), sl.get<MessageSink>()); });
    sl.registerFactory<NotificationController>([] {
        return std::make_shared<NotificationController>(sl.get<NotificationServiceInterface>(), sl.get<MessageSink>());
    });

    // 5. Repositories and services by interface, in feature order.
    prepareFeature<AuthRepoInterface, AuthServiceInterface, AuthService>(
        std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()));
    prepareFeature<OnBoardingRepositoryInterface, OnBoardingServiceInterface, OnBoardingService>(
        std::make_shared<OnBoardingRepository>());
    prepareFeature<SplashRepositoryInterface, SplashServiceInterface, SplashService>(
        std::make_shared<SplashRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()));
    prepareFeature<ShopRepositoryInterface, ShopServiceInterface, ShopService>(
        std::make_shared<ShopRepository>(sl.get<DioClient>()));
    prepareFeature<CartRepositoryInterface, CartServiceInterface, CartService>(
        std::make_shared<CartRepository>(sl.get<DioClient>(), runGuestId));
    prepareFeature<ShippingRepositoryInterface, ShippingServiceInterface, ShippingService>(
        std::make_shared<ShippingRepository>(sl.get<DioClient>(), runGuestId));
    prepareFeature<SellerProductRepositoryInterface, SellerProductServiceInterface, SellerProductService>(
        std::make_shared<SellerProductRepository>(sl.get<DioClient>()));
    prepareFeature<ProductRepositoryInterface, ProductServiceInterface, ProductService>(
        std::make_shared<ProductRepository>(sl.get<DioClient>()));
    prepareFeature<CategoryRepoInterface, CategoryServiceInterface, CategoryService>(
        std::make_shared<CategoryRepository>(sl.get<DioClient>()));
    prepareFeature<BrandRepoInterface, BrandServiceInterface, BrandService>(
        std::make_shared<BrandRepository>(sl.get<DioClient>()));
    prepareFeature<ProfileRepositoryInterface, ProfileServiceInterface, ProfileService>(
        std::make_shared<ProfileRepository>(sl.get<DioClient>()));
    prepareFeature<ProductDetailsRepositoryInterface, ProductDetailsServiceInterface, ProductDetailsService>(
        std::make_shared<ProductDetailsRepository>(sl.get<DioClient>()));
    prepareFeature<ReviewRepositoryInterface, ReviewServiceInterface, ReviewService>(
        std::make_shared<ReviewRepository>(sl.get<DioClient>(), runUserToken));
    prepareFeature<AddressRepoInterface, AddressServiceInterface, AddressService>(
        std::make_shared<AddressRepository>(sl.get<DioClient>(), runGuestId));
    prepareFeature<LocationRepositoryInterface, LocationServiceInterface, LocationService>(
        std::make_shared<LocationRepository>(sl.get<DioClient>()));
    prepareFeature<SearchProductRepositoryInterface, SearchProductServiceInterface, SearchProductService>(
        std::make_shared<SearchProductRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()));
    prepareFeature<WishListRepositoryInterface, WishlistServiceInterface, WishListService>(
        std::make_shared<WishListRepository>(sl.get<DioClient>()));
    prepareFeature<CompareRepositoryInterface, CompareServiceInterface, CompareService>(
        std::make_shared<CompareRepository>(sl.get<DioClient>()));
    prepareFeature<RestockRepositoryInterface, RestockServiceInterface, RestockService>(
        std::make_shared<RestockRepository>(sl.get<DioClient>()));

    prepareFeature<BannerRepositoryInterface, BannerServiceInterface, BannerService>(
        std::make_shared<BannerRepository>(sl.get<DioClient>()));
    prepareFeature<FlashDealRepositoryInterface, FlashDealServiceInterface, FlashDealService>(
        std::make_shared<FlashDealRepository>(sl.get<DioClient>()));
    prepareFeature<FeaturedDealRepositoryInterface, FeaturedDealServiceInterface, FeaturedDealService>(
        std::make_shared<FeaturedDealRepository>(sl.get<DioClient>()));
    prepareFeature<CouponRepositoryInterface, CouponServiceInterface, CouponService>(
        std::make_shared<CouponRepository>(sl.get<DioClient>()));
    prepareFeature<NotificationRepositoryInterface, NotificationServiceInterface, NotificationService>(
        std::make_shared<NotificationRepository>(sl.get<DioClient>()));

    // 6. Services by class.
    registerServiceClass<AuthService, AuthRepoInterface>();
    registerServiceClass<OnBoardingService, OnBoardingRepositoryInterface>();
    registerServiceClass<SplashService, SplashRepositoryInterface>();
    registerServiceClass<ShopService, ShopRepositoryInterface>();
    registerServiceClass<CartService, CartRepositoryInterface>();
    registerServiceClass<ShippingService, ShippingRepositoryInterface>();
    registerServiceClass<SellerProductService, SellerProductRepositoryInterface>();
    registerServiceClass<ProductService, ProductRepositoryInterface>();
    registerServiceClass<CategoryService, CategoryRepoInterface>();
    registerServiceClass<BrandService, BrandRepoInterface>();
    registerServiceClass<ProfileService, ProfileRepositoryInterface>();
    registerServiceClass<ProductDetailsService, ProductDetailsRepositoryInterface>();
    registerServiceClass<ReviewService, ReviewRepositoryInterface>();
    registerServiceClass<AddressService, AddressRepoInterface>();
    registerServiceClass<LocationService, LocationRepositoryInterface>();
    registerServiceClass<SearchProductService, SearchProductRepositoryInterface>();
    registerServiceClass<WishListService, WishListRepositoryInterface>();
    registerServiceClass<CompareService, CompareRepositoryInterface>();
    registerServiceClass<RestockService, RestockRepositoryInterface>();
    registerServiceClass<BannerService, BannerRepositoryInterface>();
    registerServiceClass<FlashDealService, FlashDealRepositoryInterface>();
    registerServiceClass<FeaturedDealService, FeaturedDealRepositoryInterface>();
    registerServiceClass<CouponService, CouponRepositoryInterface>();
    registerServiceClass<NotificationService, NotificationRepositoryInterface>();
}

} // namespace

QCoro::Task<bool> init(QString *error)
{
    const quint64 generation = ++g_initGeneration;
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    // 1. The settings store, with the login token in the credential store.
    QString loadError;
    std::shared_ptr<SettingsStore> settings = SettingsStore::load(&loadError);
    if (!settings)
        co_return fail(loadError);
    auto secrets = SecretStore::create();
    const QStringList secretKeys{QString::fromLatin1(AppConstants::userLoginToken)};
    co_await secrets->load(secretKeys);
    if (generation != g_initGeneration)
        co_return fail(QStringLiteral("superseded by a later start"));
    settings->attachSecrets(secrets, secretKeys);

    // From here on nothing is awaited: no lookup can see a half-filled registry.
    sl.reset();
    try {
        sl.registerSingleton<SettingsStore>(settings);
        registerServices();
        registerAppRoutes();
        registerAppLoaders();
    } catch (const std::exception &e) {
        sl.reset();
        co_return fail(QString::fromUtf8(e.what()));
    }
    co_return true;
}
