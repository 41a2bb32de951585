#include "scenes.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/location/controllers/location_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "localization/language_constrants.h"
#include "helper/fire_and_forget.h"

#include "app_context.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/title_row_widget.h"
#include "common/basewidget/widget_gallery.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "di_container.h"
#include "features/product/domain/models/product_model.h"
#include "features/product/widgets/product_card_gallery.h"
#include "features/product/widgets/product_widget.h"
#include "features/shop/domain/repositories/shop_endpoints.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/maintenance/maintenance_routes.h"
#include "features/onboarding/onboarding_routes.h"
#include "features/onboarding/screens/onboarding_screen.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/deal_routes.h"
#include "features/brand/brand_routes.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/category_routes.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_item.h"
#include "features/product/product_routes.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_placeholder_page.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "localization/controllers/localization_controller.h"
#include "app_context.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/auth_screen.h"
#include "features/auth/screens/otp_login_screen.h"
#include "features/auth/screens/verification_screen.h"
#include "features/auth/widgets/auth_form_parts.h"
#include "features/auth/widgets/condition_check_box.h"
#include "features/auth/widgets/sign_up_widget.h"

#include <QLineEdit>

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QDebug>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

using namespace std::chrono_literals;

namespace {

// Looks every 50 ms until `reached` holds; false when it did not within `limit`.
// (Callers hand a named function: GCC 12 may destroy temporaries of a co_await
// expression twice.)
QCoro::Task<bool> until(std::function<bool()> reached, std::chrono::milliseconds limit)
{
    QTimer pause;
    pause.setSingleShot(true);
    for (auto waited = 0ms; waited < limit; waited += 50ms) {
        if (reached())
            co_return true;
        pause.start(50ms);
        co_await pause;
    }
    co_return reached();
}

template<typename Page>
Page *topPageAs(const QPointer<Navigator> &navigator)
{
    return navigator ? qobject_cast<Page *>(navigator->topPage()) : nullptr;
}

// True once the dashboard is the page on top (within 10 s).
QCoro::Task<bool> untilDashboard(QPointer<Navigator> nav)
{
    const std::function<bool()> dashboardShows = [nav] { return topPageAs<DashBoardScreen>(nav) != nullptr; };
    const bool shown = co_await until(dashboardShows, 10s);
    co_return shown;
}

// Back on the dashboard's home tab: the exit card.
QCoro::Task<bool> askToExit(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    nav->handleBack();
    const std::function<bool()> cardShows = [nav] { return nav && nav->hasOverlay(); };
    const bool asked = co_await until(cardShows, 5s);
    co_return asked;
}

// "Skip" on the introduction, as a first-time user would: the dashboard follows.
QCoro::Task<bool> skipIntroduction(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> pagesShow = [nav] {
        OnBoardingScreen *screen = topPageAs<OnBoardingScreen>(nav);
        return screen && !screen->isLoading() && screen->skipButton()->isVisible();
    };
    const bool pagesShown = co_await until(pagesShow, 10s);
    OnBoardingScreen *pages = topPageAs<OnBoardingScreen>(nav);
    if (!pagesShown || !pages)
        co_return false;
    pages->skipButton()->click();
    const bool onDashboard = co_await untilDashboard(nav);
    co_return onDashboard;
}

// The widget gallery, its product cards made of the sample shop's own products: every
// shop's full list, read as the program reads a product page.
QCoro::Task<bool> showShopProductsInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> galleryShows = [nav] { return topPageAs<WidgetGallery>(nav) != nullptr; };
    const bool shown = co_await until(galleryShows, 10s);
    if (!shown)
        co_return false;
    const std::shared_ptr<DioClient> dio = sl.get<DioClient>();
    std::vector<Product> products;
    for (qint64 seller = 0; seller <= 16; ++seller) {
        QueryParams query;
        query.append({QStringLiteral("limit"), QStringLiteral("100")});
        query.append({QStringLiteral("offset"), QStringLiteral("1")});
        const DioResult result = co_await dio->get(ShopEndpoints::sellerProducts(seller), query);
        if (!nav)
            co_return false;
        if (!result.ok())
            continue;
        const std::optional<ProductModel> page = readRecord<ProductModel>(result.response->data);
        if (page && page->products)
            products.insert(products.end(), page->products->begin(), page->products->end());
    }
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!gallery || products.empty())
        co_return false;
    ProductCardGallery::addSections(gallery, products);
    co_return true;
}

// The gallery scrolled so that the section holding the first `View` is at its top.
template<typename View>
QCoro::Task<bool> scrollGalleryTo(Navigator *navigator)
{
    QPointer<WidgetGallery> gallery = topPageAs<WidgetGallery>(QPointer<Navigator>(navigator));
    QPointer<QWidget> section = gallery ? gallery->page()->findChild<View *>() : nullptr;
    if (!section)
        co_return false;
    while (section->parentWidget() && section->parentWidget() != gallery->page())
        section = section->parentWidget();
    // Sections added a moment ago have their place, and the page its scroll range, once
    // the page has been laid out (until then a new section stands at the top).
    const std::function<bool()> inRange = [gallery, section] {
        return gallery && section && section->y() > 0 && gallery->verticalScrollBar()->maximum() >= section->y() - 8;
    };
    const bool reachable = co_await until(inRange, 5s);
    if (!reachable)
        co_return false;
    gallery->verticalScrollBar()->setValue(section->y() - 8);
    co_return true;
}

// Over the dashboard, one brand's or category's page once its products show; a
// category's is then sorted cheapest first. The name is the shop's own, in the
// language the program runs in.
QCoro::Task<bool> openProductList(Navigator *navigator, bool isBrand, QString id, QString english, QString arabic)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    const bool arabicShown = context->read<LocalizationController>()->locale().languageCode == QLatin1String("ar");
    nav->pushNamed(ProductRoutes::brandAndCategoryProduct,
                   BrandAndCategoryProductArgs{isBrand, id, arabicShown ? arabic : english});
    const std::function<bool()> productsShow = [nav] {
        BrandAndCategoryProductScreen *screen = topPageAs<BrandAndCategoryProductScreen>(nav);
        return screen && screen->shownView() == screen->gridArea();
    };
    const bool shown = co_await until(productsShow, 10s);
    BrandAndCategoryProductScreen *screen = topPageAs<BrandAndCategoryProductScreen>(nav);
    if (!shown || !screen)
        co_return false;
    if (!isBrand)
        screen->sortButton(CategoryProductSort::priceLowToHigh)->click();
    co_return true;
}

// Electronics, with its sub-categories' products.
QCoro::Task<bool> openCategoryProducts(Navigator *navigator)
{
    return openProductList(navigator, false, QStringLiteral("1"), QStringLiteral("Electronics"),
                           QStringLiteral("الإلكترونيات"));
}

QCoro::Task<bool> openBrandProducts(Navigator *navigator)
{
    return openProductList(navigator, true, QStringLiteral("2"), QStringLiteral("Qamar"), QStringLiteral("قمر"));
}

// Over the dashboard, the category browser on the second category with its first
// expandable tile open.
QCoro::Task<bool> browseCategories(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    nav->pushNamed(CategoryRoutes::category);
    const std::function<bool()> listShows = [nav] {
        CategoryScreen *screen = topPageAs<CategoryScreen>(nav);
        return screen && screen->categoryItems().size() > 1;
    };
    const bool shown = co_await until(listShows, 10s);
    CategoryScreen *screen = topPageAs<CategoryScreen>(nav);
    if (!shown || !screen)
        co_return false;
    emit screen->categoryItems()[1]->clicked();
    for (int row = 1; row < screen->rightRows().size(); ++row) {
        if (screen->tileBody(row)) {
            screen->setExpanded(row, true);
            break;
        }
    }
    co_return true;
}

// Over the dashboard, all brands sorted A to Z once the first page shows.
QCoro::Task<bool> brandsAToZ(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    nav->pushNamed(BrandRoutes::brands);
    // The whole first page (a cached one is replaced by the network's), then the sort.
    QPointer<BrandController> brands = context->read<BrandController>();
    co_await brands->getBrandList(false);
    if (!brands || brands->brandList.empty())
        co_return false;
    brands->sortBrandLis(BrandController::alphabeticallyAz);
    co_return true;
}

// Over the dashboard, the flash deal's screen once the deal and its products are in.
QCoro::Task<bool> openFlashDeal(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<FlashDealController> deal = context->read<FlashDealController>();
    co_await deal->getFlashDealList();
    if (!deal || !nav || deal->flashDealList.empty())
        co_return false;
    nav->pushNamed(DealRoutes::flashDeal);
    co_return true;
}

// Over the dashboard, every featured deal once they are in.
QCoro::Task<bool> openFeaturedDeals(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<FeaturedDealController> deals = context->read<FeaturedDealController>();
    co_await deals->getFeaturedDealList();
    if (!deals || !nav || !deals->featuredDealProductList || deals->featuredDealProductList->empty())
        co_return false;
    nav->pushNamed(DealRoutes::featuredDeal);
    co_return true;
}

// The product page's bar, once the product's record has come.
QCoro::Task<bool> waitForProductBar(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> barShows = [nav] {
        ProductDetailsPlaceholderPage *page = topPageAs<ProductDetailsPlaceholderPage>(nav);
        return page && page->bottomBar();
    };
    const bool shown = co_await until(barShows, 10s);
    co_return shown;
}

// The bar's "add to cart": the cart sheet rises.
QCoro::Task<bool> openCartSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsPlaceholderPage *page = topPageAs<ProductDetailsPlaceholderPage>(nav);
    if (!page || !page->bottomBar())
        co_return false;
    page->bottomBar()->addToCartButton()->click();
    const std::function<bool()> sheetShows = [nav] {
        return nav && qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) != nullptr;
    };
    const bool shown = co_await until(sheetShows, 10s);
    co_return shown;
}

// The sheet's "buy now" on a product whose buy now asks for a shipping method.
QCoro::Task<bool> buyNowFromTheSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *sheet = nav ? qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) : nullptr;
    if (!sheet)
        co_return false;
    sheet->buyNowButton()->click();
    const std::function<bool()> dialogShows = [nav] {
        return nav && qobject_cast<ChooseShippingMethodDialog *>(nav->topOverlay()) != nullptr;
    };
    const bool shown = co_await until(dialogShows, 10s);
    if (shown)
        qobject_cast<ChooseShippingMethodDialog *>(nav->topOverlay())->chooseMethod(1);
    co_return shown;
}

struct Customer
{
    QString phone;
    QString password;
};

Customer &sceneCustomer()
{
    static Customer customer;
    return customer;
}

AuthController *authController()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<AuthController>() ? context->read<AuthController>() : nullptr;
}

// The sign-up form with its terms ticked, as a shopper about to sign up sees it.
QCoro::Task<bool> tickTheTerms(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> formShows = [nav] { return topPageAs<AuthScreen>(nav) != nullptr; };
    const bool shown = co_await until(formShows, 10s);
    AuthScreen *screen = topPageAs<AuthScreen>(nav);
    AuthController *auth = authController();
    if (!shown || !screen || !auth)
        co_return false;
    if (!auth->isAcceptTerms)
        screen->signUpWidget()->conditionCheckBox()->box()->click();
    co_return auth->isAcceptTerms;
}

// The sample customer's number typed on the code sign-in and the code asked for: the
// verification page follows, its countdown running.
QCoro::Task<bool> askForACode(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> formShows = [nav] { return topPageAs<OtpLoginScreen>(nav) != nullptr; };
    const bool shown = co_await until(formShows, 10s);
    OtpLoginScreen *screen = topPageAs<OtpLoginScreen>(nav);
    if (!shown || !screen)
        co_return false;
    screen->pickDialCode(QStringLiteral("+964"));
    screen->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
    fireAndForget(screen->getOtp(), "Scene code request");
    const std::function<bool()> pageShows = [nav] {
        VerificationScreen *page = topPageAs<VerificationScreen>(nav);
        return page && page->isCounting();
    };
    const bool reached = co_await until(pageShows, 10s);
    co_return reached;
}

QCoro::Task<bool> signInCustomer()
{
    const Customer customer = sceneCustomer();
    QPointer<AuthController> auth(authController());
    if (!auth || customer.phone.isEmpty() || customer.password.isEmpty()) {
        qWarning().noquote() << "This scene needs a customer: --scene-sign-in PHONE with QORVEL_SCENE_PASSWORD set";
        co_return false;
    }
    const ResponseModel result = co_await auth->login(customer.phone, customer.password);
    co_return bool(auth) && result.isSuccess && auth->isLoggedIn();
}

// The signed-in customer's record read, then the profile page opened over the dashboard.
QCoro::Task<bool> openProfile(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ProfileController>())
        co_return false;
    QPointer<ProfileController> profile(context->read<ProfileController>());
    const QString id = co_await profile->getUserInfo();
    if (!nav || !profile || id == ProfileController::noCustomerId)
        co_return false;
    nav->pushNamed(ProfileRoutes::profile, ProfileScreen1Args{false});
    const std::function<bool()> shows = [nav] { return nav && nav->topRouteName() == ProfileRoutes::profile; };
    const bool shown = co_await until(shows, 10s);
    co_return shown;
}

// The dashboard's More tab; for a customer, once the header shows the record.
QCoro::Task<bool> openMoreTab(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *dashboard = topPageAs<DashBoardScreen>(nav);
    if (!dashboard)
        co_return false;
    dashboard->setPage(4);
    const std::function<bool()> ready = [nav] {
        auto *board = topPageAs<DashBoardScreen>(nav);
        auto *more = board ? qobject_cast<MoreScreen *>(board->tabScreen(4)) : nullptr;
        if (!more)
            return false;
        const ProfileController *profile = runController<ProfileController>();
        return more->isGuestMode() || (profile && profile->userInfoModel);
    };
    const bool shown = co_await until(ready, 10s);
    co_return shown;
}

// A page over the dashboard, opened once the configuration is there.
QCoro::Task<bool> openOverDashboard(Navigator *navigator, QString route, RouteArgs args)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> configured = [] {
        const SplashController *splash = runController<SplashController>();
        return splash && splash->configModel;
    };
    const bool ready = co_await until(configured, 10s);
    if (!ready || !nav)
        co_return false;
    nav->pushNamed(route, args);
    const std::function<bool()> shows = [nav, route] { return nav && nav->topRouteName() == route; };
    const bool shown = co_await until(shows, 10s);
    co_return shown;
}

QCoro::Task<bool> openFaq(Navigator *navigator)
{
    return openOverDashboard(navigator, MoreRoutes::faq, FaqArgs{getTranslated("faq")});
}

QCoro::Task<bool> openPrivacyPolicy(Navigator *navigator)
{
    const SplashController *splash = runController<SplashController>();
    std::optional<QString> content;
    if (splash && splash->configModel)
        content = splash->configModel->privacy_policy;
    return openOverDashboard(navigator, MoreRoutes::htmlView, HtmlViewArgs{getTranslated("privacy_policy"), content});
}

QCoro::Task<bool> openSettings(Navigator *navigator)
{
    return openOverDashboard(navigator, MoreRoutes::settings, {});
}

// The customer's address book, its cards shown.
QCoro::Task<bool> openAddressBook(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    nav->pushNamed(AddressRoutes::addressList);
    const std::function<bool()> cards = [nav] {
        AddressListScreen *book = topPageAs<AddressListScreen>(nav);
        return book && book->state() == AddressListScreen::State::list;
    };
    const bool shown = co_await until(cards, 10s);
    co_return shown;
}

// Waits until the address form shows and nothing is located or geocoded any more.
QCoro::Task<bool> addressFormSettles(QPointer<Navigator> nav)
{
    const std::function<bool()> settled = [nav] {
        RootContext *context = navigatorKey.currentContext();
        return topPageAs<AddNewAddressScreen>(nav) && context && !context->read<LocationController>()->loading
               && !context->read<LocationController>()->addressText().isEmpty();
    };
    const bool done = co_await until(settled, 20s);
    co_return done;
}

// A new address: the profile's name and phone, the line from the device's position.
QCoro::Task<bool> openNewAddress(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!context)
        co_return false;
    QPointer<ProfileController> profile(context->read<ProfileController>());
    const QString id = co_await profile->getUserInfo();
    if (!nav || id == ProfileController::noCustomerId)
        co_return false;
    nav->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{});
    const bool settled = co_await addressFormSettles(nav);
    co_return settled;
}

// The sample customer's office in Erbil, opened for editing.
QCoro::Task<bool> editOfficeAddress(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!context)
        co_return false;
    QPointer<AddressController> addresses(context->read<AddressController>());
    const std::vector<AddressModel> list = co_await addresses->getAddressList();
    if (!nav)
        co_return false;
    for (const AddressModel &address : list) {
        if (address.address_type != QStringLiteral("office"))
            continue;
        nav->pushNamed(AddressRoutes::addNewAddress, AddNewAddressArgs{true, address, address.is_billing});
        const bool settled = co_await addressFormSettles(nav);
        co_return settled;
    }
    co_return false;
}

} // namespace

void Scenes::setCustomer(const QString &phone, const QString &password) { sceneCustomer() = Customer{phone, password}; }

const QString Scenes::galleryRoute = QStringLiteral("WidgetGallery");

// The scenes. A new one is one row here, its name in scripts/screenshots.sh (with the
// sample shop's state it needs) and in the README's list.
const QList<Scene> &Scenes::all()
{
    static const QList<Scene> scenes{
        {QStringLiteral("dashboard"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {}},
        {QStringLiteral("maintenance"), Scene::Start::firstPage, MaintenanceRoutes::maintenance, {}, {}},
        {QStringLiteral("onboarding"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {}},
        {QStringLiteral("retry"), Scene::Start::splashRetry, {}, {}, {}},
        {QStringLiteral("exit"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {&askToExit}},
        {QStringLiteral("after-intro"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {&skipIntroduction}},
        {QStringLiteral("gallery"), Scene::Start::firstPage, galleryRoute, {}, {&showShopProductsInGallery}},
        {QStringLiteral("gallery-home"), Scene::Start::firstPage, galleryRoute, {},
         {&showShopProductsInGallery, &scrollGalleryTo<TitleRowWidget>}},
        {QStringLiteral("gallery-cards"), Scene::Start::firstPage, galleryRoute, {},
         {&showShopProductsInGallery, &scrollGalleryTo<ProductWidget>}},
        {QStringLiteral("category-products"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openCategoryProducts}},
        {QStringLiteral("brand-products"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openBrandProducts}},
        {QStringLiteral("categories"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&browseCategories}},
        {QStringLiteral("brands"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&brandsAToZ}},
        {QStringLiteral("flash-deal"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openFlashDeal}},
        {QStringLiteral("featured-deals"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openFeaturedDeals}},
        {QStringLiteral("login"), Scene::Start::firstPage, AuthRoutes::login, LoginArgs{false}, {}},
        {QStringLiteral("otp-login"), Scene::Start::firstPage, AuthRoutes::otpLogin, OtpLoginArgs{false}, {}},
        {QStringLiteral("sign-up"), Scene::Start::firstPage, AuthRoutes::signUp, {}, {&tickTheTerms}},
        {QStringLiteral("verification"), Scene::Start::firstPage, AuthRoutes::otpLogin, OtpLoginArgs{false},
         {&askForACode}},
        {QStringLiteral("forgot-password"), Scene::Start::firstPage, AuthRoutes::forgetPassword, {}, {}},
        {QStringLiteral("profile"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openProfile}, true},
        {QStringLiteral("more-guest"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openMoreTab}},
        {QStringLiteral("more"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openMoreTab}, true},
        {QStringLiteral("settings"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openSettings}},
        {QStringLiteral("faq"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openFaq}},
        {QStringLiteral("policy"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openPrivacyPolicy}},
        // A seller's shirt in three colours with sizes and fabrics, one variant sold out.
        {QStringLiteral("product-bar"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar}},
        {QStringLiteral("product-sheet"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar, &openCartSheet}},
        {QStringLiteral("product-sheet-digital"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{123, QStringLiteral("the-date-palm-gardener-a7780b")}, {&waitForProductBar, &openCartSheet}},
        {QStringLiteral("shipping-method"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{114, QStringLiteral("everyday-cotton-t-shirt-b430d2")},
         {&waitForProductBar, &openCartSheet, &buyNowFromTheSheet}},
        {QStringLiteral("addresses"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openAddressBook}, true},
        {QStringLiteral("address-new"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openNewAddress}, true},
        {QStringLiteral("address-edit"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&editOfficeAddress}, true},
    };
    return scenes;
}

QStringList Scenes::names()
{
    QStringList out;
    for (const Scene &scene : all())
        out << scene.name;
    return out;
}

const Scene *Scenes::find(const QString &name)
{
    for (const Scene &scene : all())
        if (scene.name == name)
            return &scene;
    return nullptr;
}

QCoro::Task<bool> Scenes::play(const Scene *scene, Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    if (!scene || !nav)
        co_return false;
    if (scene->signedIn) {
        const bool signedIn = co_await signInCustomer();
        if (!nav)
            co_return false;
        if (!signedIn) {
            qWarning().noquote() << "Scene" << scene->name << "could not sign the customer in";
            co_return false;
        }
    }
    if (!scene->route.isEmpty() && nav->topRouteName() != scene->route)
        nav->pushNamedAndRemoveUntil(scene->route, scene->args);
    for (Scene::Step step : scene->steps) {
        const bool done = co_await step(nav);
        if (!nav)
            co_return false;
        if (!done) {
            qWarning().noquote() << "Scene" << scene->name << "stopped at a step that did not reach its page";
            co_return false;
        }
    }
    co_return true;
}
