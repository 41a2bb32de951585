#include "features/clearance_sale/screens/clearance_sale_shop_all_product_screen.h"

#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/show_custom_snakbar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/clearance_sale/widgets/clearance_custom_appbar.h"
#include "features/clearance_sale/widgets/clearance_custom_textfield_widget.h"
#include "features/clearance_sale/widgets/clearance_sale_filter_dialog_widget.h"
#include "features/clearance_sale/widgets/clearance_search_bar_widget.h"
#include "features/clearance_sale/widgets/clearance_search_tap.h"
#include "features/product/widgets/paged_product_grid.h"
#include "common/product/product_shimmer.h"
#include "features/search_product/controllers/search_product_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const std::optional<ProductModel> kNoList;

bool showsSearchResult(const ShopController *shop)
{
    return shop->isSearchActive || shop->isFilterApplied;
}

} // namespace

QCoro::Task<void> applyShopFilter(QWidget *context, QString sellerId, bool fromPagination, int offset)
{
    QPointer<QWidget> sheet(context);
    QPointer<ShopController> shop(runController<ShopController>());
    if (!shop || shop->isSearchLoading)
        co_return;
    if (SearchProductController *search = runController<SearchProductController>())
        search->setFilterApply(true, std::nullopt);
    ClearanceSearchQuery query = ClearanceProductFilterDialog::requestValues(true);
    query.search = shop->isSearchActive ? shop->searchText.value_or(QString()) : QString();
    if (fromPagination) {
        // A further page answers the question its first page asked, whatever is
        // ticked now.
        ClearanceSearchArgs args;
        args.query = shop->clearanceSearchQuery().value_or(query);
        args.fromPaginantion = true;
        const ApiResponse response = co_await shop->getClearanceSearchProduct(sellerId, offset, args);
        Q_UNUSED(response);
        co_return;
    }
    closeClearanceFilterSheet(sheet);
    ClearanceSearchArgs args;
    args.query = query;
    const ApiResponse response = co_await shop->getClearanceSearchProduct(sellerId, 1, args);
    // Only a result that was stored turns the filtered view on.
    if (shop && response.isOk()) {
        shop->isFilterApplied = true;
        shop->notifyListeners();
    }
}

void onClick(QWidget *context, ShopController *shopController, QLineEdit *searchController, const QString &sellerId)
{
    Q_UNUSED(context);
    if (!shopController || !searchController)
        return;
    tapClearanceSearch(searchController,
                       {.active = shopController->isSearchActive,
                        .loading = shopController->isSearchLoading,
                        .search =
                            [shopController, sellerId](const QString &text) {
                                shopController->searchText = text;
                                // A text search sends no filter values, whatever is ticked.
                                ClearanceSearchArgs args;
                                args.query.search = text;
                                fireAndForget(shopController->getClearanceSearchProduct(sellerId, 1, args),
                                              "Shop clearance search");
                                shopController->toggleSearchActive();
                            },
                        .close =
                            [shopController] {
                                shopController->searchText = QString();
                                shopController->disableSearch();
                            }});
}

ClearanceSaleShopProductScreen::ClearanceSaleShopProductScreen(QString sellerId, QWidget *parent)
    : QWidget(parent), m_sellerId(std::move(sellerId)),
      m_controller(navigatorKey.currentContext()->read<ShopController>())
{
    setObjectName(QStringLiteral("ClearanceSaleShopProductScreen"));
    m_controller->disableSearch(false);
    shopName_ = m_controller->shopName.value_or(QString());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    auto *title = new QWidget;
    auto *titleLayout = new QVBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    m_shopTitle = new QLabel(title);
    m_shopTitle->setObjectName(QStringLiteral("shopName"));
    m_saleTitle = new QLabel(title);
    m_saleTitle->setObjectName(QStringLiteral("clearanceTitle"));
    titleLayout->addStretch();
    titleLayout->addWidget(m_shopTitle);
    titleLayout->addWidget(m_saleTitle);
    titleLayout->addStretch();
    m_appBar = new ClearanceCustomAppBar(title, this);
    layout->addWidget(m_appBar);

    QPointer<ShopController> controller(m_controller);
    bool idOk = false;
    const qint64 id = m_sellerId.toLongLong(&idOk);
    ClearanceSearchBarWidget::Params bar;
    bar.fromShop = true;
    bar.sellerId = idOk ? std::optional<qint64>(id) : std::nullopt;
    const QString seller = m_sellerId;
    bar.onApply = [seller](QWidget *sheet) { fireAndForget(applyShopFilter(sheet, seller), "Shop clearance filter"); };
    bar.onChanged = [controller](const QString &text) {
        if (controller)
            controller->searchText = text;
    };
    bar.onSearch = [this] { onClick(this, m_controller, m_searchBar->textField(), m_sellerId); };
    m_searchBar = new ClearanceSearchBarWidget(std::move(bar), this);
    layout->addWidget(m_searchBar);

    PagedProductGrid::Params params;
    params.notifier = m_controller;
    params.model = [controller]() -> const std::optional<ProductModel> & {
        if (!controller || controller->isSearchLoading)
            return kNoList;
        return showsSearchResult(controller) ? controller->clearanceSearchProductModel
                                             : controller->clearanceProductModel;
    };
    params.loadPage = [this](int page) { return loadPage(page); };
    auto *shimmer = new ProductShimmer;
    shimmer->setContentsMargins(10, 10, 10, 10);
    params.loadingView = shimmer;
    params.emptyView = new NoInternetOrDataScreenWidget(QStringLiteral("no_data_found"));
    params.padding = QMargins(10, 10, 10, 10);
    m_grid = new PagedProductGrid(std::move(params), this);
    layout->addWidget(m_grid, 1);

    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceSaleShopProductScreen::redraw);
    changeEvent(nullptr);
    redraw();
}

void ClearanceSaleShopProductScreen::redraw()
{
    m_searchBar->setIconName(m_controller->isSearchActive ? QStringLiteral("close") : QStringLiteral("search"));
}

void ClearanceSaleShopProductScreen::changeEvent(QEvent *event)
{
    if (event)
        QWidget::changeEvent(event);
    if (event && event->type() != QEvent::LanguageChange && event->type() != QEvent::PaletteChange)
        return;
    const QColor text = WidgetStyle::textColor(this);
    m_shopTitle->setText(shopName_);
    m_shopTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
    m_shopTitle->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
    m_saleTitle->setText(getTranslated("clearance_sale"));
    m_saleTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_saleTitle->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
}

QCoro::Task<void> ClearanceSaleShopProductScreen::loadPage(int page)
{
    // The search result pages on while it is shown; otherwise the shop's own list does.
    if (showsSearchResult(m_controller))
        return applyShopFilter(this, m_sellerId, true, page);
    return m_controller->getClearanceShopProductList(QString::number(page), m_sellerId);
}

#include "moc_clearance_sale_shop_all_product_screen.cpp"
