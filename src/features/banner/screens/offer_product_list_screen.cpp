#include "features/banner/screens/offer_product_list_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "common/product/product_shimmer.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QVBoxLayout>

OfferProductListScreen::OfferProductListScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OfferProductListScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("offers")}, this);
    layout->addWidget(m_appBar);
    ProductController *controller = navigatorKey.currentContext()->read<ProductController>();
    PagedProductGrid::Params params;
    params.model = [controller]() -> const std::optional<ProductModel> & { return controller->discountedProductModel; };
    params.loadPage = [controller](int page) { return controller->getDiscountedProductList(page); };
    auto *shimmer = new ProductShimmer;
    shimmer->setContentsMargins(15, 10, 15, 10);
    params.loadingView = shimmer;
    params.emptyView = new NoInternetOrDataScreenWidget(QStringLiteral("currently_no_offers_available"),
                                                        QStringLiteral("assets/images/no_offer.png"), false);
    params.padding = QMargins(15, 10, 15, 10);
    m_grid = new PagedProductGrid(std::move(params), this);
    layout->addWidget(m_grid, 1);
    fireAndForget(controller->getDiscountedProductList(1), "OfferProductListScreen");
}

void OfferProductListScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("offers"));
}

#include "moc_offer_product_list_screen.cpp"
