#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/product_details_routes.h"
#include "features/product_details/screens/product_details_screen.h"
#include "features/product_details/screens/product_image_screen.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/choose_shipping_method_dialog.h"
#include "features/product_details/widgets/pdf_preview.h"
#include "features/product_details/widgets/preview_dialog.h"
#include "features/product_details/widgets/preview_media_player.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/product_shop_info_widget.h"
#include "features/product_details/widgets/video_preview.h"
#include "features/product_details/widgets/youtube_video_widget.h"
#include "features/product_details/widgets/zoomable_image_page.h"
#include "features/shop/widgets/shop_more_product_view_list.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QCoro/QCoroTimer>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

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

// Opens the product of `slug` as the only page: its id comes with its record.
QCoro::Task<bool> openProductBySlug(Navigator *navigator, QString slug)
{
    QPointer<Navigator> nav(navigator);
    QPointer<ProductDetailsController> details(runController<ProductDetailsController>());
    if (!nav || !details)
        co_return false;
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
               && !qobject_cast<ShopProductGrid *>(page->moreFromShop())->isLoading();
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

// The sheet's "add to cart": the sheet goes and the bar counts the line. (A new guest's
// cart is empty: a picture of the bar with lines puts them there first.)
QCoro::Task<bool> addFromTheSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    auto *sheet = nav ? qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) : nullptr;
    if (!sheet)
        co_return false;
    sheet->addToCartButton()->click();
    const std::function<bool()> counted = [nav] {
        ProductDetailsScreen *page = topPageAs<ProductDetailsScreen>(nav);
        return page && !qobject_cast<CartBottomSheetWidget *>(nav->topOverlay()) && page->bottomBar()
               && page->bottomBar()->badge()->text() != QLatin1String("0");
    };
    const bool added = co_await until(counted, 10s);
    co_return added;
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

// The shirt: a seller's shirt in three colours with sizes and fabrics, one variant sold out.
const ProductDetailsArgs kShirt{112, QStringLiteral("classic-oxford-shirt-453d70")};

Scene onProductPage(const char *name, ProductDetailsArgs product, QList<Scene::Step> steps)
{
    steps.prepend(&waitForProductBar);
    return {.name = QString::fromLatin1(name), .route = ProductDetailsRoutes::productDetails,
            .args = std::move(product), .steps = std::move(steps)};
}

} // namespace

// "product/<slug>", "product/<slug>/cart" (the sheet open), "product/<slug>/reviews",
// "product/<slug>/preview" (the sample file's dialog) and "product/<slug>/video": any
// product of the shop by its slug, opened as the only page.
std::optional<Scene> productSceneNamed(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3 || parts.at(0) != QLatin1String("product") || parts.at(1).isEmpty())
        return std::nullopt;
    const QString slug = parts.at(1);
    QList<Scene::Step> steps{[slug](Navigator *navigator) { return openProductBySlug(navigator, slug); }};
    if (parts.size() == 3) {
        const QString part = parts.at(2);
        if (part == QLatin1String("cart"))
            steps << &openCartSheet;
        else if (part == QLatin1String("reviews"))
            steps << &openReviewsTab;
        else if (part == QLatin1String("preview"))
            steps << &openPreviewDialog;
        else if (part == QLatin1String("video"))
            steps << &scrollToVideo;
        else
            return std::nullopt;
    }
    return Scene{.name = name, .steps = std::move(steps)};
}

QList<Scene> productDetailsScenes()
{
    const auto bySlug = [](const char *name) { return *productSceneNamed(QString::fromLatin1(name)); };
    return {
        // The bar with the shirt in the cart.
        onProductPage("product-bar", kShirt, {&openCartSheet, &addFromTheSheet}),
        // The page scrolled to its shop card and the shop's other products.
        onProductPage("product-shop", kShirt, {&scrollToShopCard}),
        onProductPage("product-reviews", kShirt, {&openReviewsTab}),
        // The shirt's pictures full screen, on the second one.
        onProductPage("product-gallery", kShirt, {&openImageGallery}),
        // The cart sheet from the bar: the shirt's colours, sizes and fabrics, and a
        // digital book's file variants.
        onProductPage("product-sheet", kShirt, {&openCartSheet}),
        onProductPage("product-sheet-digital", {123, QStringLiteral("the-date-palm-gardener-a7780b")},
                      {&openCartSheet}),
        // Buy now on a T-shirt whose buy now asks for a shipping method.
        onProductPage("shipping-method", {114, QStringLiteral("everyday-cotton-t-shirt-b430d2")},
                      {&openCartSheet, &buyNowFromTheSheet}),
        // The digital products' sample files: a PDF, a video, a sound and a download card;
        // and a page scrolled to its video section.
        bySlug("product/the-date-palm-gardener-a7780b/preview"),
        bySlug("product/arabic-calligraphy-course-bcd880/preview"),
        bySlug("product/rivers-of-memory-def1bc/preview"),
        bySlug("product/data-science-for-beginners-634593/preview"),
        bySlug("product/arabic-calligraphy-course-bcd880/video"),
    };
}
