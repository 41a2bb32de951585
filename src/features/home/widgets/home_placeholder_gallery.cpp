/*
 * Fills a widget gallery with one section per loading placeholder, each under its class name or,
 * for the product details, a name in the same style. Compact placeholders go in as they are, while
 * page-long ones pass through scrolling() first.
 */
#include "features/home/widgets/home_placeholder_gallery.h"

#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_gallery.h"
#include "common/shimmer/flash_deal_shimmer.h"
#include "features/home/shimmers/order_again_shimmer.h"
#include "common/shimmer/order_details_shimmer.h"
#include "common/shimmer/recommended_product_shimmer.h"
#include "common/shimmer/top_store_shimmer.h"
#include "common/shimmer/transaction_shimmer.h"
#include "common/shimmer/wallet_bonus_list_shimmer.h"
#include "common/shimmer/find_what_you_need_shimmer.h"
#include "features/product_details/product_details_routes.h"

#include <QScrollArea>

namespace {
// A page-long placeholder shows through a window this high.
constexpr int kWindowHeight = 420;

// Wraps the content in a scroll area of fixed height, so a long placeholder takes 420 of the
// gallery's height whatever its own length.
QWidget *scrolling(QWidget *content)
{
    QScrollArea *area = plainScrollArea(content, true);
    area->setFixedHeight(kWindowHeight);
    return area;
}
} // namespace

namespace HomePlaceholderGallery {

// The placeholders are created without a parent and not kept here, so responsibility for them
// passes on with each call. Sections are added in the order written.
void addSections(WidgetGallery *gallery)
{
    gallery->addSection(QStringLiteral("FindWhatYouNeedShimmer"), new FindWhatYouNeedShimmer);
    gallery->addSection(QStringLiteral("FlashDealShimmer"), new FlashDealShimmer);
    gallery->addSection(QStringLiteral("RecommendedProductShimmer"), new RecommendedProductShimmer);
    gallery->addSection(QStringLiteral("TopStoreShimmer"), new TopStoreShimmer);
    gallery->addSection(QStringLiteral("OrderAgainShimmerShimmer"), new OrderAgainShimmerShimmer);
    gallery->addSection(QStringLiteral("WalletBonusListShimmer"), new WalletBonusListShimmer);
    gallery->addSection(QStringLiteral("TransactionShimmer"), scrolling(new TransactionShimmer));
    gallery->addSection(QStringLiteral("OrderDetailsShimmer"), scrolling(new OrderDetailsShimmer));
    // Comes from a factory function instead of a constructor, but is wrapped like the other long
    // ones.
    gallery->addSection(QStringLiteral("ProductDetailsShimmer"), scrolling(ProductDetailsViews::placeholder()));
}

} // namespace HomePlaceholderGallery
