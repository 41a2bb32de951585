/*
 * Puts a title bar over a paged grid of the most searched products. The page keeps no products or
 * page number of its own: two callbacks join the grid to the product controller, one giving the
 * current envelope and one loading a page by its number. After construction the page's own work is
 * to renew its title when the language changes.
 */
#include "features/product/screens/most_searching_product_list_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

MostSearchingProductListWidget::MostSearchingProductListWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MostSearchingProductListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("your_most_searching")}, this);
    layout->addWidget(m_appBar);
    ProductController *controller = navigatorKey.currentContext()->read<ProductController>();
    auto *spinnerBox = new QWidget;
    auto *centre = new QHBoxLayout(spinnerBox);
    centre->addWidget(new SpinnerWidget(spinnerBox, 32), 0, Qt::AlignCenter);
    PagedProductGrid::Params params;
    // The return type is written out because a lambda would otherwise return a copy of the
    // envelope instead of a reference to the controller's own. Both callbacks hold a plain
    // pointer, so the controller has to outlive the grid.
    params.model = [controller]() -> const std::optional<ProductModel> & { return controller->mostSearchingProductModel; };
    params.loadPage = [controller](int page) { return controller->getMostSearchingProduct(page); };
    params.loadingView = spinnerBox;
    params.emptyView = new NoInternetOrDataScreenWidget;
    params.noListIsLoading = true;
    params.padding = QMargins(10, 10, 10, 10);
    m_grid = new PagedProductGrid(std::move(params), this);
    layout->addWidget(m_grid, 1);
}

void MostSearchingProductListWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("your_most_searching"));
}

#include "moc_most_searching_product_list_widget.cpp"
