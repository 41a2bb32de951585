#include "scenes.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"
#include "features/clearance_sale/screens/clearance_sale_shop_all_product_screen.h"
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_shop_list_widget.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "features/compare/compare_routes.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/screens/compare_product_screen.h"
#include "features/compare/widgets/compare_card.h"
#include "features/restock/restock_routes.h"
#include "features/restock/screens/restock_list_screen.h"
#include "features/wishlist/screens/wish_list_screen.h"
#include "features/wishlist/wishlist_routes.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/location/controllers/location_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "common/basewidget/plain_scroll_area.h"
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
#include "features/home/shimmers/order_again_shimmer.h"
#include "features/home/widgets/aster_theme/find_what_you_need_shimmer.h"
#include "features/home/widgets/home_placeholder_gallery.h"
#include "features/shop/widgets/top_seller_view.h"
#include "features/home/widgets/home_shop_sections.h"
#include "features/product/widgets/product_widget.h"
#include "features/shop/domain/repositories/shop_endpoints.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/shop_routes.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/widgets/shop_info_widget.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/maintenance/maintenance_routes.h"
#include "features/onboarding/onboarding_routes.h"
#include "features/onboarding/screens/onboarding_screen.h"
#include "features/deal/controllers/featured_deal_controller.h"
#include "features/deal/controllers/flash_deal_controller.h"
#include "features/deal/deal_routes.h"
#include "features/banner/banner_routes.h"
#include "features/brand/brand_routes.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/category/category_routes.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/screens/category_screen.h"
#include "features/category/widgets/category_item.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/product_routes.h"
#include "features/product/screens/brand_and_category_product_screen.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/screens/product_image_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/zoomable_image_page.h"
#include "features/product_details/widgets/pdf_preview.h"
#include "features/product_details/widgets/preview_dialog.h"
#include "features/product_details/widgets/preview_media_player.h"
#include "features/product_details/widgets/video_preview.h"
#include "features/product_details/widgets/youtube_video_widget.h"
#include "features/shop/widgets/shop_more_product_view_list.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/review_routes.h"
#include "features/review/screens/review_screen.h"
#include "features/review/widgets/review_dialog.h"
#include "features/review/widgets/review_section.h"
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
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include "features/home/screens/home_page_frame.h"
#include "features/home/widgets/aster_theme/find_what_you_need_widget.h"
#include "features/home/widgets/fashion_theme/most_demanded_product_widget.h"
#include "features/home/widgets/fashion_theme/shop_again_from_your_recent_store_list_widget.h"
#include "features/home/widgets/featured_product_widget.h"
#include "features/home/widgets/just_for_you/just_for_you_widget.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/search_product/screens/search_screen.h"
#include "features/search_product/search_product_routes.h"
#include "features/shop/shop_routes.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/search_product/widgets/search_product_widget.h"
#include "features/search_product/widgets/search_suggestion.h"

#include <QAbstractButton>
#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QDebug>
#include <QPointer>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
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

// Scrolls `area` so that `target` stands `gap` below its top, then follows it while the
// page above it is still laid out anew (the window taking its size, pictures and lists
// coming in), until it stays where it is.
QCoro::Task<bool> scrollToSettled(QPointer<QScrollArea> area, QPointer<QWidget> target, int gap, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        if (!area || !target)
            co_return false;
        const int at = target->mapTo(area->widget(), QPoint()).y();
        area->verticalScrollBar()->setValue(at - gap);
        const std::function<bool()> moved = [area, target, at] {
            return !area || !target || target->mapTo(area->widget(), QPoint()).y() != at;
        };
        const bool changed = co_await until(moved, 400ms);
        if (!changed)
            break;
    }
    co_return area && target;
}

// The home scrolled so that the top sellers' strip shows under the pinned search box,
// once the strip (built after the home's first screen) has its shops.
QCoro::Task<bool> scrollHomeToSellers(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    QPointer<HomePageFrame> home = nav->topPage()->findChild<HomePageFrame *>();
    const auto sellersOf = [home]() -> HomeTopSellerSection * {
        return home ? home->findChild<HomeTopSellerSection *>() : nullptr;
    };
    const std::function<bool()> stripShows = [sellersOf] {
        HomeTopSellerSection *sellers = sellersOf();
        return sellers && sellers->isVisible() && sellers->strip()
               && sellers->strip()->state() == TopSellerView::State::loaded;
    };
    const bool shown = co_await until(stripShows, 10s);
    if (!shown || !home)
        co_return false;
    const bool settled = co_await scrollToSettled(home->scrollArea(), sellersOf(),
                                                  HomePageFrame::searchHeaderHeight + 40, 15);
    co_return settled;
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

// The widget gallery with the home's loading placeholders after its own sections.
QCoro::Task<bool> showHomePlaceholdersInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> galleryShows = [nav] { return topPageAs<WidgetGallery>(nav) != nullptr; };
    const bool shown = co_await until(galleryShows, 10s);
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!shown || !gallery)
        co_return false;
    HomePlaceholderGallery::addSections(gallery);
    co_return true;
}

// The gallery with the home sections of the Aster and Fashion layouts after its own,
// filled from the sample shop: find what you need (at the Aster home's height), just
// for you, the most-demanded product, shop again (at the Fashion home's height) and the
// featured products.
QCoro::Task<bool> showHomeSectionsInGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> galleryShows = [nav] { return topPageAs<WidgetGallery>(nav) != nullptr; };
    const bool shown = co_await until(galleryShows, 10s);
    RootContext *context = navigatorKey.currentContext();
    if (!shown || !context)
        co_return false;
    QPointer<ProductController> products = context->read<ProductController>();
    QPointer<SellerProductController> sellers = context->read<SellerProductController>();
    co_await products->findWhatYouNeed();
    if (!products)
        co_return false;
    co_await products->getJustForYouProduct();
    if (!products)
        co_return false;
    co_await products->getMostDemandedProduct();
    if (!products)
        co_return false;
    co_await products->getFeaturedProductList(QStringLiteral("1"), true);
    if (!products || !sellers)
        co_return false;
    co_await sellers->getShopAgainFromRecentStore();
    WidgetGallery *gallery = topPageAs<WidgetGallery>(nav);
    if (!gallery || !products || !sellers)
        co_return false;
    gallery->addSection(QStringLiteral("FindWhatYouNeedView"), new FindWhatYouNeedView(150));
    gallery->addSection(QStringLiteral("JustForYouView"),
                        new JustForYouView(products->justForYouProductList.value_or(std::vector<Product>())));
    gallery->addSection(QStringLiteral("MostDemandedProductView"), new MostDemandedProductView);
    auto *shopAgain = new ShopAgainFromYourRecentStore;
    shopAgain->setFixedHeight(160);
    gallery->addSection(QStringLiteral("ShopAgainFromYourRecentStore"), shopAgain);
    gallery->addSection(QStringLiteral("FeaturedProductWidget"), new FeaturedProductWidget);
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

// As scrollGalleryTo, for sections added right as the gallery opens: the page may
// still be laid out anew (the window taking its size) after the first scroll, so the
// scroll follows the section until it stays where it is.
template<typename View>
QCoro::Task<bool> scrollGalleryToSettled(Navigator *navigator)
{
    const bool scrolled = co_await scrollGalleryTo<View>(navigator);
    QPointer<WidgetGallery> gallery = topPageAs<WidgetGallery>(QPointer<Navigator>(navigator));
    QPointer<QWidget> section = gallery ? gallery->page()->findChild<View *>() : nullptr;
    if (!scrolled || !section)
        co_return false;
    while (section->parentWidget() && section->parentWidget() != gallery->page())
        section = section->parentWidget();
    const bool settled = co_await scrollToSettled(gallery.data(), section, 8, 10);
    co_return settled;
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

// The product controller once the dashboard shows; null when it never does.
QCoro::Task<ProductController *> productsOverDashboard(QPointer<Navigator> nav)
{
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    co_return onDashboard && nav && context ? context->read<ProductController>() : nullptr;
}

// Over the dashboard, the discounted products once their first page is in.
QCoro::Task<bool> openOffers(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductController> products = co_await productsOverDashboard(nav);
    if (!products || !nav)
        co_return false;
    nav->pushNamed(BannerRoutes::offerProductList);
    co_await products->getDiscountedProductList(1);
    co_return products && products->discountedProductModel;
}

// Over the dashboard, every featured product, once the list is in.
QCoro::Task<bool> openAllFeatured(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductController> products = co_await productsOverDashboard(nav);
    if (!products || !nav)
        co_return false;
    co_await products->getFeaturedProductList(QStringLiteral("1"));
    if (!products || !nav || !products->featuredProductList || products->featuredProductList->empty())
        co_return false;
    nav->pushNamed(ProductRoutes::allProduct, AllProductArgs{ProductType::featuredProduct});
    co_return true;
}

// Over the dashboard, the most searched products once their first page is in.
QCoro::Task<bool> openMostSearched(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductController> products = co_await productsOverDashboard(nav);
    if (!products || !nav)
        co_return false;
    co_await products->getMostSearchingProduct(1);
    if (!products || !nav || !products->mostSearchingProductModel)
        co_return false;
    nav->pushNamed(ProductRoutes::mostSearchingProductList);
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
        ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
        return page && page->bottomBar();
    };
    const bool shown = co_await until(barShows, 10s);
    co_return shown;
}

// The bar's "add to cart": the cart sheet rises.
QCoro::Task<bool> openCartSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!page || !page->bottomBar())
        co_return false;
    page->bottomBar()->addToCartButton()->click();
    const std::function<bool()> sheetShows = [nav] {
        return nav && qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) != nullptr;
    };
    const bool shown = co_await until(sheetShows, 10s);
    co_return shown;
}

// The slug of a `product/<slug>` scene.
QString &sceneProductSlug()
{
    static QString slug;
    return slug;
}

// Opens the product of the scene's slug as the only page: its id comes with its record.
QCoro::Task<bool> openProductBySlug(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    RootContext *context = navigatorKey.currentContext();
    if (!nav || !context)
        co_return false;
    QPointer<ProductDetailsController> details = context->read<ProductDetailsController>();
    const QString slug = sceneProductSlug();
    co_await details->getProductDetails(QString(), slug);
    if (!nav || !details || !details->productDetailsModel || !details->productDetailsModel->id)
        co_return false;
    nav->pushNamedAndRemoveUntil(ProductDetailsRoutes::productDetails,
                                 ProductDetailsArgs{*details->productDetailsModel->id, slug});
    const bool shown = co_await waitForProductBar(nav);
    co_return shown;
}

// The page scrolled to its shop card, once the card and the shop's products show.
QCoro::Task<bool> scrollToShopCard(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> cardShows = [nav] {
        ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
        return page && page->shopInfo() && page->shopInfo()->drawsShop() && page->moreFromShop()
               && !page->moreFromShop()->isLoading();
    };
    const bool shown = co_await until(cardShows, 10s);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!shown || !page)
        co_return false;
    page->scrollArea()->ensureWidgetVisible(page->shopInfo(), 0, 0);
    page->scrollArea()->verticalScrollBar()->setValue(page->shopInfo()->mapTo(page->scrollArea()->widget(), QPoint()).y() - 10);
    co_return true;
}

// The reviews tab.
QCoro::Task<bool> openReviewsTab(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!page || !page->reviewsTab())
        co_return false;
    page->reviewsTab()->click();
    const std::function<bool()> tabShows = [nav] {
        ProductDetailsScreen *top = topPageAs<ProductDetailsScreen>(nav);
        return top && top->reviewSlot();
    };
    const bool shown = co_await until(tabShows, 10s);
    ProductDetailsScreen *top = topPageAs<ProductDetailsScreen>(nav);
    if (!shown || !top)
        co_return false;
    top->scrollArea()->verticalScrollBar()->setValue(
        top->reviewsTab()->mapTo(top->scrollArea()->widget(), QPoint()).y() - 140);
    co_return true;
}

// The preview chip clicked: the sample file's dialog, once its content shows (a PDF
// loaded, a video's first picture).
QCoro::Task<bool> openPreviewDialog(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!page || !page->imageWidget() || !page->imageWidget()->previewChip())
        co_return false;
    static_cast<QAbstractButton *>(page->imageWidget()->previewChip())->click();
    const std::function<bool()> contentShows = [nav] {
        auto *dialog = nav ? qobject_cast<PreviewDialog *>(nav->topOverlay()) : nullptr;
        if (!dialog)
            return false;
        if (auto *pdf = qobject_cast<PdfPreview *>(dialog->content()))
            return pdf->isSettled();
        if (auto *video = qobject_cast<VideoPreview *>(dialog->content()))
            return !video->player()->currentFrame().isNull() || video->player()->isReleased();
        return true;
    };
    const bool shown = co_await until(contentShows, 15s);
    // The PDF viewer draws its pages once laid out.
    co_await QCoro::sleepFor(500ms);
    co_return shown;
}

// The page scrolled to its video section, once that shows the video or its button.
QCoro::Task<bool> scrollToVideo(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> sectionShows = [nav] {
        ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
        return page && page->videoSection() && page->videoSection()->isVisible();
    };
    const bool shown = co_await until(sectionShows, 10s);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!shown || !page)
        co_return false;
    page->scrollArea()->verticalScrollBar()->setValue(
        page->videoSection()->mapTo(page->scrollArea()->widget(), QPoint()).y() - 60);
    const std::function<bool()> settled = [nav] {
        ProductDetailsScreen *top = topPageAs<ProductDetailsScreen>(nav);
        return top && top->videoSection() && (top->videoSection()->webView() || top->videoSection()->fallbackButton());
    };
    const bool made = co_await until(settled, 10s);
    // An embed that cannot load (no network) turns into its button.
    co_await QCoro::sleepFor(3s);
    co_return made;
}

// The full-screen gallery from a click on the picture, on its second picture.
QCoro::Task<bool> openImageGallery(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
    if (!page || !page->imageWidget())
        co_return false;
    page->imageWidget()->showImage(1);
    if (!page->imageWidget()->openGallery())
        co_return false;
    const std::function<bool()> galleryShows = [nav] {
        ProductImageScreen *gallery = topPageAs<ProductImageScreen>(nav);
        return gallery && gallery->page(gallery->pageIndex()) && gallery->page(gallery->pageIndex())->isLoaded();
    };
    const bool shown = co_await until(galleryShows, 10s);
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

// The headphones: seven reviews (a long comment, pictures, a seller's answers, a writer
// who is gone) and an average of 4.4.
const qint64 kReviewedProduct = 101;
const QString kReviewedSlug = QStringLiteral("barq-x1-wireless-headphones-e302d5");

// Over the dashboard, the product page's review block of the headphones on a page of
// its own, once their reviews show (the product page itself is still its placeholder).
QCoro::Task<bool> showReviewSection(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ProductDetailsController> details(context->read<ProductDetailsController>());
    QPointer<ReviewController> reviews(context->read<ReviewController>());
    co_await details->getProductDetails(QString::number(kReviewedProduct), kReviewedSlug);
    if (!nav || !details || !reviews || !details->productDetailsModel)
        co_return false;
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = details->productDetailsModel->name.value_or(QString());
    pageColumn->addWidget(new CustomAppBar(bar));
    auto *content = new QWidget;
    QVBoxLayout *column = ReviewScreen::centredColumn(content);
    column->setContentsMargins(16, 16, 16, 16);
    auto *section = new ReviewSection(details);
    column->addWidget(section);
    column->addStretch();
    QScrollArea *scroll = plainScrollArea(content);
    pageColumn->addWidget(scroll, 1);
    nav->push(page, QStringLiteral("ReviewSectionPage"));
    section->loadReviews(kReviewedProduct);
    const std::function<bool()> loaded = [reviews] { return reviews && reviews->reviewList.has_value(); };
    const bool arrived = co_await until(loaded, 10s);
    co_return arrived;
}

// Over the dashboard, every review of the headphones on their own page.
QCoro::Task<bool> openAllReviews(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ReviewController> reviews(context->read<ReviewController>());
    reviews->removePrevReview();
    co_await reviews->getReviewList(kReviewedProduct);
    if (!nav || !reviews || !reviews->reviewList)
        co_return false;
    nav->pushNamed(ReviewRoutes::reviewScreen, ReviewScreenArgs{*reviews->reviewList});
    const std::function<bool()> listShows = [nav] { return topPageAs<ReviewScreen>(nav) != nullptr; };
    const bool listed = co_await until(listShows, 10s);
    co_return listed;
}

// The order's lines as the scenes have them: loaded, and reloaded at once.
class SceneOrderLines final : public OrderLinesSource
{
public:
    using OrderLinesSource::OrderLinesSource;
    bool linesLoaded() const override { return true; }
    QCoro::Task<> reload(QString) override { co_return; }
};

// Over the dashboard, the review dialog of one order line of the headphones: `orderId`
// 5001 holds an earlier review (five stars, a comment, two pictures); another order
// none.
QCoro::Task<bool> openReviewDialog(Navigator *navigator, QString orderId)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ProductDetailsController> details(context->read<ProductDetailsController>());
    co_await details->getProductDetails(QString::number(kReviewedProduct), kReviewedSlug);
    if (!nav || !details || !details->productDetailsModel)
        co_return false;
    const ProductDetailsModel &record = *details->productDetailsModel;
    ReviewedOrderLine line;
    line.price = record.unit_price;
    line.tax = record.tax;
    line.discount = record.discount;
    line.qty = 1;
    line.variant = QStringLiteral("Black");
    Product product;
    product.id = record.id;
    product.name = record.name;
    product.thumbnail_full_url = record.thumbnail_full_url;
    product.tax_model = record.tax_model.value_or(QStringLiteral("exclude"));
    line.product = product;
    context->read<ReviewController>()->removeData();
    auto *lines = new SceneOrderLines(nav);
    auto *dialog = new ReviewDialog(QString::number(kReviewedProduct), {}, line, QStringLiteral("default_type"),
                                    orderId, lines);
    nav->showDialog(dialog);
    QPointer<ReviewDialog> shown(dialog);
    const std::function<bool()> opened = [shown] {
        return shown && shown->opening() == ReviewDialog::Opening::loaded;
    };
    const bool ready = co_await until(opened, 10s);
    co_return ready;
}

QCoro::Task<bool> openEarlierReview(Navigator *navigator)
{
    return openReviewDialog(navigator, QStringLiteral("5001"));
}

QCoro::Task<bool> openNewReview(Navigator *navigator)
{
    return openReviewDialog(navigator, QStringLiteral("880001"));
}

struct SceneCustomer
{
    QString phone;
    QString password;
};

SceneCustomer &sceneCustomer()
{
    static SceneCustomer customer;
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
    const SceneCustomer customer = sceneCustomer();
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

// Over the dashboard, every top seller once the home has them.
QCoro::Task<bool> openAllShops(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    const std::function<bool()> loaded = [] {
        const ShopController *shop = runController<ShopController>();
        return shop && shop->sellerModel && shop->sellerModel->sellers && !shop->sellerModel->sellers->empty();
    };
    const bool ready = co_await until(loaded, 10s);
    if (!ready || !nav)
        co_return false;
    nav->pushNamed(ShopRoutes::allTopSeller, AllTopSellerArgs{QStringLiteral("top_stores")});
    co_return nav->topRouteName() == ShopRoutes::allTopSeller;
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

// A seller's shop over the dashboard, once its header, coupons and products are in.
QCoro::Task<bool> openSampleShop(Navigator *navigator, bool fromMore)
{
    QPointer<Navigator> nav(navigator);
    // The shop as a seller card of the top sellers would open it.
    // The home loads the list as well (again once the device's position comes): this
    // load may be overtaken, so the scene waits for the list itself.
    QPointer<ShopController> shops(runController<ShopController>());
    co_await shops->getTopSellerList(1, QStringLiteral("top"));
    const std::function<bool()> listed = [shops] {
        return shops && shops->sellerModel && shops->sellerModel->sellers && !shops->sellerModel->sellers->empty();
    };
    const bool haveSellers = co_await until(listed, 10s);
    if (!haveSellers || !shops)
        co_return false;
    const Seller &seller = shops->sellerModel->sellers->front();
    TopSellerProductArgs args;
    args.sellerId = seller.id.value_or(0);
    args.fromMore = fromMore;
    if (const std::optional<Shop> &shop = seller.shop) {
        args.temporaryClose = shop->temporaryClose.value_or(false);
        args.vacationStatus = shop->vacationStatus.value_or(false);
        args.vacationStartDate = shop->vacationStartDate;
        args.vacationEndDate = shop->vacationEndDate;
        args.name = shop->name;
        if (shop->bannerFullUrl)
            args.banner = shop->bannerFullUrl->path;
        if (shop->imageFullUrl)
            args.image = shop->imageFullUrl->path;
    }
    const bool opened = co_await openOverDashboard(nav, ShopRoutes::topSellerProduct, args);
    if (!opened)
        co_return false;
    // The page itself on top, its header's figures and its products drawn.
    const std::function<bool()> loaded = [nav] {
        const ShopController *shop = runController<ShopController>();
        const CouponController *coupons = runController<CouponController>();
        const SellerProductController *products = runController<SellerProductController>();
        const TopSellerProductScreen *page = topPageAs<TopSellerProductScreen>(nav);
        return shop && shop->sellerInfoModel && coupons && coupons->couponItemModel && products
               && products->sellerProductModel && products->sellerWiseFeaturedProductModel && page
               && !page->header()->lineB().isEmpty() && !page->findChildren<ProductWidget *>().isEmpty();
    };
    const bool shown = co_await until(loaded, 10s);
    co_return shown;
}

QCoro::Task<bool> openShop(Navigator *navigator) { return openSampleShop(navigator, false); }

QCoro::Task<bool> openShopProducts(Navigator *navigator) { return openSampleShop(navigator, true); }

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

// The search page, opened from the home tab's search box as a shopper does.
QCoro::Task<bool> openSearch(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    HomePageFrame *home = nav->topPage() ? nav->topPage()->findChild<HomePageFrame *>() : nullptr;
    if (home)
        home->searchBox()->click();
    else
        nav->pushNamed(SearchProductRoutes::search);
    const std::function<bool()> searchShows = [nav] {
        SearchScreen *screen = topPageAs<SearchScreen>(nav);
        return screen && !nav->isTransitioning() && screen->shownView() == screen->startView();
    };
    const bool shown = co_await until(searchShows, 10s);
    co_return shown;
}

// "ph" typed key by key ("سما" in Arabic, where the names are Arabic), until the
// drop-down offers names.
QCoro::Task<bool> typeInSearch(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!screen || !context)
        co_return false;
    const bool arabicShown = context->read<LocalizationController>()->locale().languageCode == QLatin1String("ar");
    const QString typed = arabicShown ? QStringLiteral("سما") : QStringLiteral("ph");
    QLineEdit *field = screen->searchField()->field();
    field->setFocus(Qt::OtherFocusReason);
    for (const QChar letter : typed) {
        QKeyEvent press(QEvent::KeyPress, letter.isLetter() && letter.unicode() < 128 ? letter.toUpper().unicode() : 0,
                        Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(field, &press);
    }
    const std::function<bool()> offered = [nav] {
        SearchScreen *shown = topPageAs<SearchScreen>(nav);
        return shown && shown->searchField()->isDropDownShown();
    };
    const bool open = co_await until(offered, 10s);
    co_return open;
}

// A tap on the first popular tag, until its products show.
QCoro::Task<bool> searchFirstTag(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    if (!screen || screen->tagChips().isEmpty())
        co_return false;
    screen->tagChips().constFirst()->click();
    const std::function<bool()> resultShows = [nav] {
        SearchScreen *shown = topPageAs<SearchScreen>(nav);
        return shown && shown->shownView() == shown->resultView();
    };
    const bool shown = co_await until(resultShows, 10s);
    co_return shown;
}

QCoro::Task<bool> openSortSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    if (!screen)
        co_return false;
    screen->resultView()->sortButton()->click();
    const std::function<bool()> sheetShows = [nav] { return nav && nav->hasOverlay(); };
    const bool shown = co_await until(sheetShows, 5s);
    co_return shown;
}

// The clearance products of all shops, the first page shown.
QCoro::Task<bool> waitForClearanceProducts(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::function<bool()> shown = [nav] {
        auto *screen = topPageAs<ClearanceSaleAllProductScreen>(nav);
        return screen && screen->grid()->shownView() == static_cast<QWidget *>(screen->grid()->scrollArea());
    };
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

// The clearance filter sheet over the clearance products.
QCoro::Task<bool> openClearanceFilter(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *screen = topPageAs<ClearanceSaleAllProductScreen>(nav);
    if (!screen)
        co_return false;
    screen->searchBar()->openFilter();
    const std::function<bool()> sheetShows = [nav] { return nav && nav->hasOverlay(); };
    const bool shown = co_await until(sheetShows, 5s);
    co_return shown;
}

// A shop's clearance page as its shop page would open it: the shop's name and its
// clearance list loaded first.
QCoro::Task<bool> openShopClearance(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ShopController> shop(runController<ShopController>());
    if (!shop)
        co_return false;
    const QString sellerId = QStringLiteral("1");
    co_await shop->getSellerInfo(sellerId);
    if (!shop || !nav)
        co_return false;
    if (shop->sellerInfoModel && shop->sellerInfoModel->seller && shop->sellerInfoModel->seller->shop)
        shop->shopName = shop->sellerInfoModel->seller->shop->name;
    co_await shop->getClearanceShopProductList(QStringLiteral("1"), sellerId);
    if (!nav)
        co_return false;
    const bool opened = co_await openOverDashboard(nav, ClearanceSaleRoutes::shopProducts, ClearanceSaleShopArgs{sellerId});
    co_return opened;
}

// The two clearance sections (the home's and a shop's) on a page of their own.
QCoro::Task<bool> showClearanceSections(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ShopController> shop(runController<ShopController>());
    QPointer<ProductController> products(runController<ProductController>());
    if (!shop || !products)
        co_return false;
    co_await products->getClearanceAllProductList();
    if (!shop || !nav)
        co_return false;
    co_await shop->getClearanceShopProductList(QStringLiteral("1"), QStringLiteral("1"));
    if (!nav)
        co_return false;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ClearanceSectionsPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(20);
    column->addWidget(new ClearanceListWidget);
    column->addWidget(new ClearanceShopListWidget(QStringLiteral("1")));
    column->addStretch();
    layout->addWidget(plainScrollArea(content, true));
    nav->push(page, QStringLiteral("ClearanceSectionsPage"));
    co_return true;
}

// The signed-in customer's wishlist, its rows shown.
QCoro::Task<bool> openWishlist(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, WishlistRoutes::wishList, {});
    const std::function<bool()> rows = [nav] {
        WishListScreen *screen = topPageAs<WishListScreen>(nav);
        return screen && screen->state() == WishListScreen::State::list;
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

// The customer's restock requests, the first page shown.
QCoro::Task<bool> openRestockList(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, RestockRoutes::restockList, {});
    const std::function<bool()> rows = [nav] {
        RestockListScreen *screen = topPageAs<RestockListScreen>(nav);
        return screen && screen->state() == RestockListScreen::State::list && !screen->rows().isEmpty();
    };
    if (!opened)
        co_return false;
    const bool shown = co_await until(rows, 10s);
    co_return shown;
}

// The compare table with its three slots filled: the customer's two products and a
// pair of sneakers added as the search sheet would.
QCoro::Task<bool> compareThreeProducts(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool opened = co_await openOverDashboard(nav, CompareRoutes::compareProduct, {});
    QPointer<CompareController> compare(runController<CompareController>());
    const std::function<bool()> loaded = [compare] {
        return compare && compare->compareModel && !compare->attributeList.empty();
    };
    if (!opened)
        co_return false;
    const bool ready = co_await until(loaded, 10s);
    if (!ready || !compare)
        co_return false;
    constexpr qint64 kSneakers = 118;
    if (compare->compareIds.size() < 3 && !compare->compareIds.contains(kSneakers))
        co_await compare->addCompareList(kSneakers);
    const std::function<bool()> filled = [compare, nav] {
        CompareProductScreen *screen = topPageAs<CompareProductScreen>(nav);
        return compare && compare->compareIds.size() >= 3 && screen && screen->cards().size() == 3
               && screen->cards().at(2)->product().has_value();
    };
    const bool shown = co_await until(filled, 10s);
    co_return shown;
}

} // namespace

void Scenes::setCustomer(const QString &phone, const QString &password) { sceneCustomer() = SceneCustomer{phone, password}; }

const QString Scenes::galleryRoute = QStringLiteral("WidgetGallery");

// The scenes. A new one is one row here, its name in scripts/screenshots.sh (with the
// sample shop's state it needs) and in the README's list.
const QList<Scene> &Scenes::all()
{
    static const QList<Scene> scenes{
        // The home, scrolled to the top sellers' strip.
        {QStringLiteral("dashboard"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&scrollHomeToSellers}},
        {QStringLiteral("maintenance"), Scene::Start::firstPage, MaintenanceRoutes::maintenance, {}, {}},
        {QStringLiteral("onboarding"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {}},
        {QStringLiteral("retry"), Scene::Start::splashRetry, {}, {}, {}},
        // The home in the layout the sample shop's theme picks, filled.
        {QStringLiteral("home-default"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {}},
        {QStringLiteral("home-aster"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {}},
        {QStringLiteral("home-fashion"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {}},
        {QStringLiteral("exit"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {&askToExit}},
        {QStringLiteral("after-intro"), Scene::Start::firstPage, OnBoardingRoutes::onBoarding, {}, {&skipIntroduction}},
        {QStringLiteral("gallery"), Scene::Start::firstPage, galleryRoute, {}, {&showShopProductsInGallery}},
        {QStringLiteral("gallery-home"), Scene::Start::firstPage, galleryRoute, {},
         {&showShopProductsInGallery, &scrollGalleryTo<TitleRowWidget>}},
        {QStringLiteral("gallery-cards"), Scene::Start::firstPage, galleryRoute, {},
         {&showShopProductsInGallery, &scrollGalleryTo<ProductWidget>}},
        {QStringLiteral("gallery-placeholders"), Scene::Start::firstPage, galleryRoute, {},
         {&showHomePlaceholdersInGallery, &scrollGalleryToSettled<FindWhatYouNeedShimmer>}},
        {QStringLiteral("gallery-placeholders-lists"), Scene::Start::firstPage, galleryRoute, {},
         {&showHomePlaceholdersInGallery, &scrollGalleryToSettled<OrderAgainShimmerShimmer>}},
        {QStringLiteral("gallery-sections"), Scene::Start::firstPage, galleryRoute, {},
         {&showHomeSectionsInGallery, &scrollGalleryTo<FindWhatYouNeedView>}},
        {QStringLiteral("gallery-sections-end"), Scene::Start::firstPage, galleryRoute, {},
         {&showHomeSectionsInGallery, &scrollGalleryTo<MostDemandedProductView>}},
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
        {QStringLiteral("offers"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openOffers}},
        {QStringLiteral("all-featured"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openAllFeatured}},
        {QStringLiteral("most-searched"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openMostSearched}},
        {QStringLiteral("sellers"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openAllShops}},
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
        {QStringLiteral("product-shop"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar, &scrollToShopCard}},
        {QStringLiteral("product-reviews"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar, &openReviewsTab}},
        {QStringLiteral("product-gallery"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar, &openImageGallery}},
        {QStringLiteral("product-sheet"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{112, QStringLiteral("classic-oxford-shirt-453d70")}, {&waitForProductBar, &openCartSheet}},
        {QStringLiteral("product-sheet-digital"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{123, QStringLiteral("the-date-palm-gardener-a7780b")}, {&waitForProductBar, &openCartSheet}},
        {QStringLiteral("shipping-method"), Scene::Start::firstPage, ProductDetailsRoutes::productDetails,
         ProductDetailsArgs{114, QStringLiteral("everyday-cotton-t-shirt-b430d2")},
         {&waitForProductBar, &openCartSheet, &buyNowFromTheSheet}},
        {QStringLiteral("search"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openSearch}},
        {QStringLiteral("search-suggestions"), Scene::Start::firstPage, DashboardRoutes::dashboard,
         DashBoardArgs{true}, {&openSearch, &typeInSearch}},
        {QStringLiteral("search-results"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openSearch, &searchFirstTag}},
        {QStringLiteral("search-sort"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openSearch, &searchFirstTag, &openSortSheet}},
        {QStringLiteral("addresses"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openAddressBook}, true},
        {QStringLiteral("address-new"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openNewAddress}, true},
        {QStringLiteral("address-edit"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&editOfficeAddress}, true},
        {QStringLiteral("wishlist"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openWishlist}, true},
        {QStringLiteral("restock-list"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openRestockList}, true},
        // The sample shop runs with another theme than "default", which offers the compare list.
        {QStringLiteral("compare"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&compareThreeProducts}, true},
        {QStringLiteral("review-section"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&showReviewSection}},
        {QStringLiteral("reviews"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openAllReviews}},
        {QStringLiteral("review-dialog"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openEarlierReview}},
        {QStringLiteral("review-dialog-new"), Scene::Start::firstPage, DashboardRoutes::dashboard,
         DashBoardArgs{true}, {&openNewReview}},
        {QStringLiteral("clearance"), Scene::Start::firstPage, ClearanceSaleRoutes::allProducts, {},
         {&waitForClearanceProducts}},
        {QStringLiteral("clearance-filter"), Scene::Start::firstPage, ClearanceSaleRoutes::allProducts, {},
         {&waitForClearanceProducts, &openClearanceFilter}},
        {QStringLiteral("clearance-shop"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openShopClearance}},
        {QStringLiteral("clearance-sections"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&showClearanceSections}},
        {QStringLiteral("shop"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true}, {&openShop}},
        {QStringLiteral("shop-products"), Scene::Start::firstPage, DashboardRoutes::dashboard, DashBoardArgs{true},
         {&openShopProducts}},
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
    // "product/<slug>", "product/<slug>/cart" (the sheet open), "product/<slug>/reviews",
    // "product/<slug>/preview" (the sample file's dialog) and "product/<slug>/video".
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3 || parts.at(0) != QLatin1String("product") || parts.at(1).isEmpty())
        return nullptr;
    QList<Scene::Step> steps{&openProductBySlug};
    if (parts.size() == 3 && parts.at(2) == QLatin1String("cart"))
        steps << &openCartSheet;
    else if (parts.size() == 3 && parts.at(2) == QLatin1String("reviews"))
        steps << &openReviewsTab;
    else if (parts.size() == 3 && parts.at(2) == QLatin1String("preview"))
        steps << &openPreviewDialog;
    else if (parts.size() == 3 && parts.at(2) == QLatin1String("video"))
        steps << &scrollToVideo;
    else if (parts.size() == 3)
        return nullptr;
    sceneProductSlug() = parts.at(1);
    static Scene bySlug;
    bySlug = Scene{name, Scene::Start::firstPage, QString(), {}, steps};
    return &bySlug;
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
