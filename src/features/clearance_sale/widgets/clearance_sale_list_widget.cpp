#include "features/clearance_sale/widgets/clearance_sale_list_widget.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "features/clearance_sale/clearance_sale_routes.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/product_widget.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"


namespace {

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
                                .title = {.title = getTranslated("clearance_sale_banner"),
                                          .onTap =
                                              [this] {
                                                  if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                      navigator->pushNamed(ClearanceSaleRoutes::allProducts);
                                              },
                                          .isHome = true},
                                .carousel = carouselOptions(),
                                .carouselName = QStringLiteral("clearanceCarousel")},
                               parent)
    , m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceListWidget::redraw);
    redraw();
}

void ClearanceListWidget::sizeCarousel()
{
    // A taller box and narrower pages on tablet widths.
    if (ResponsiveHelper::isTab(this))
        carousel()->setSize(qRound(ResponsiveHelper::windowWidth(this) * 0.58), 0.5);
    else
        carousel()->setSize(kCarouselHeight, 0.65);
}

void ClearanceListWidget::redraw()
{
    const bool products = showModel(m_controller->clearanceProductModel, [](const Product &product, int) -> QWidget * {
        return new ProductWidget(product, 1, false);
    });
    if (products)
        applySize();
}
