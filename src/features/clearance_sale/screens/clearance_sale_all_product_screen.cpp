#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "features/clearance_sale/widgets/clearance_custom_textfield_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_filter_dialog_widget.h"
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"
#include "features/clearance_sale/widgets/clearance_search_tap.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/widgets/paged_product_grid.h"
#include "common/product/product_shimmer.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const std::optional<ProductModel> kNoResult;

} // namespace

QCoro::Task<void> applyFilter(QWidget *context, bool fromPagination, int offset)
{
    QPointer<QWidget> sheet(context);
    QPointer<ProductController> products(runController<ProductController>());
    if (!products || products->clearanceSearchLoading)
        co_return;
    if (SearchProductController *search = runController<SearchProductController>())
        search->setFilterApply(true, std::nullopt);
    ClearanceSearchQuery query = ClearanceProductFilterDialog::requestValues(false);
    query.search = products->clearanceSearchActive ? products->clearanceSearchText.value_or(QString()) : QString();
    if (fromPagination) {
        // A further page answers the question its first page asked, whatever is
        // ticked now.
        const ClearanceSearchQuery asked = products->clearanceSearchQuery().value_or(query);
        ProductClearanceSearchArgs args;
        args.query = asked;
        args.fromPaginantion = true;
        const ApiResponse response = co_await products->getClearanceSearchProduct(offset, asked.search, args);
        Q_UNUSED(response);
        co_return;
    }
    closeClearanceFilterSheet(sheet);
    ProductClearanceSearchArgs args;
    args.query = query;
    const ApiResponse response = co_await products->getClearanceSearchProduct(1, query.search, args);
    Q_UNUSED(response);
}

void onClick(QWidget *context, ProductController *productController, QLineEdit *searchController)
{
    Q_UNUSED(context);
    if (!productController || !searchController)
        return;
    tapClearanceSearch(searchController,
                       {.active = productController->clearanceSearchActive,
                        .loading = productController->clearanceSearchLoading,
                        .search =
                            [productController](const QString &text) {
                                productController->clearanceSearchText = text;
                                // A text search sends no filter values, whatever is ticked.
                                fireAndForget(productController->getClearanceSearchProduct(1, text),
                                              "Clearance search");
                                productController->toggleSearchActive();
                            },
                        .close =
                            [productController] {
                                productController->clearanceSearchText = QString();
                                productController->toggleSearchActive();
                                fireAndForget(productController->getClearanceSearchProduct(1, QString()),
                                              "Clearance search closed");
                            }});
}

ClearanceSaleAllProductScreen::ClearanceSaleAllProductScreen(QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("ClearanceSaleAllProductScreen"));
    // A fresh start: no search, no result; page 1 comes without a loading state, the
    // placeholder shows until it does.
    m_controller->disableSearch();
    ProductClearanceSearchArgs start;
    start.isNotify = false;
    fireAndForget(m_controller->getClearanceSearchProduct(1, QString(), start), "Clearance products");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("clearance_sale")}, this);
    layout->addWidget(m_appBar);

    QPointer<ProductController> controller(m_controller);
    ClearanceSearchBarWidget::Params bar;
    bar.fromShop = false;
    bar.onApply = [](QWidget *sheet) { fireAndForget(applyFilter(sheet), "Clearance filter"); };
    bar.onChanged = [controller](const QString &text) {
        if (controller)
            controller->clearanceSearchText = text;
    };
    bar.onSearch = [this] { onClick(this, m_controller, m_searchBar->textField()); };
    m_searchBar = new ClearanceSearchBarWidget(std::move(bar), this);
    layout->addWidget(m_searchBar);

    PagedProductGrid::Params params;
    params.model = [controller]() -> const std::optional<ProductModel> & {
        if (!controller || controller->clearanceSearchLoading)
            return kNoResult;
        return controller->clearanceSearchProductModel;
    };
    params.loadPage = [this](int page) { return loadPage(page); };
    auto *shimmer = new ProductShimmer;
    shimmer->setContentsMargins(10, 10, 10, 10);
    params.loadingView = shimmer;
    params.emptyView = new NoInternetOrDataScreenWidget(QStringLiteral("no_data_found"));
    params.padding = QMargins(10, 10, 10, 10);
    m_grid = new PagedProductGrid(std::move(params), this);
    layout->addWidget(m_grid, 1);

    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceSaleAllProductScreen::redraw);
    redraw();
}

QWidget *ClearanceSaleAllProductScreen::loadingView() const { return m_grid->loadingView(); }
QWidget *ClearanceSaleAllProductScreen::emptyView() const { return m_grid->emptyView(); }

void ClearanceSaleAllProductScreen::redraw()
{
    m_searchBar->setIconName(m_controller->clearanceSearchActive ? QStringLiteral("close") : QStringLiteral("search"));
}

void ClearanceSaleAllProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("clearance_sale"));
}

QCoro::Task<void> ClearanceSaleAllProductScreen::loadPage(int page)
{
    return applyFilter(this, true, page);
}

#include "moc_clearance_sale_all_product_screen.cpp"
