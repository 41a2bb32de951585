/*
 * Fills a carousel section with cards for the clearance products of all shops and fits its pages
 * to the space at hand. The constructor hands the title, tap action and carousel options to the
 * base section, subscribes to the source's notifier and draws once. Each notification then runs
 * the same redraw, which reads the list afresh, has the base build pages through a callback and
 * asks for sizing when there are products.
 */
#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "helper/change_notifier.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/product/product_routes.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"


namespace {

// Used while the source has no list to point to. Both arms of the conditional in redraw are then
// const lvalues of one type, so choosing between them copies nothing.
const std::optional<ProductModel> kNoList;

CarouselOptions carouselOptions()
{
    CarouselOptions options;
    options.height = ClearanceListWidget::kCarouselHeight;
    options.viewportFraction = 0.65;
    options.enableInfiniteScroll = true;
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.autoPlay = false;
    return options;
}

} // namespace

ClearanceListWidget::ClearanceListWidget(QWidget *parent)
    : ClearanceCarouselSection({.name = QStringLiteral("ClearanceListWidget"),
                                .contentMargins = QMargins(0, 0, 0, 0),
                                .title = {.onTap =
                                              [this] {
                                                  // Looked up at the tap, when the widget stands in
                                                  // its window; without a navigator the tap does
                                                  // nothing.
                                                  if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                      navigator->pushNamed(ClearanceSaleRoutes::allProducts);
                                              },
                                          .isHome = true,
                                          .titleKey = QStringLiteral("clearance_sale_banner")},
                                .carousel = carouselOptions(),
                                .carouselName = QStringLiteral("clearanceCarousel")},
                               parent)
    , m_controller(ClearanceSaleSources::notifierOf(ClearanceSaleSources::ofRun().allShops.notifier))
{
    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceListWidget::redraw);
    // The list may have come before this widget existed, and that change will not be announced
    // again, so the first draw is made by hand.
    redraw();
}

void ClearanceListWidget::sizeCarousel()
{
    if (ResponsiveHelper::isTab(this)) {
        // A taller box and narrower pages on tablet widths.
        carousel()->setSize(qRound(ResponsiveHelper::windowWidth(this) * 0.58), 0.5);
    } else {
        // The carousel takes the section's whole width (a box of 16:9 at this height would
        // leave a strip in the middle of a wide column, cards cut at its edges), and its
        // pages stay narrow enough for a whole card to stand in each.
        const int carouselWidth = qMax(1, width());
        int pageWidth = qRound(carouselWidth * 0.65);
        // Cards change height with their width, so the page shrinks in steps of 4 until a card
        // fits. The bound of 80 ends the search even if no width fits; the last step can land just
        // under it, as from 81 to 77.
        while (pageWidth > 80 && ProductViews::fittedProductCardHeight(pageWidth, 1, false) > kCarouselHeight)
            pageWidth -= 4;
        // The carousel takes a share of its width, not pixels: a page of 240 in a width of 400
        // becomes 0.6.
        carousel()->setSize(kCarouselHeight, qreal(pageWidth) / carouselWidth);
    }
}

void ClearanceListWidget::redraw()
{
    const std::optional<ProductModel> *list = ClearanceSaleSources::ofRun().allShops.list();
    const bool products = showModel(list ? *list : kNoList, [](const Product &product, int) -> QWidget * {
        return ProductViews::productCard(product, 1, false);
    });
    if (products)
        applySize();
}

#include "moc_clearance_sale_list_widget.cpp"
