/*
 * Shows one shop's clearance products from one of two sources: the shop's own list, or a search
 * result while a search is active or a filter applied. Both live behind
 * ClearanceSaleSources::ofRun().shop, and showsSearchResult picks between them for display and for
 * paging. Searches start from the filter sheet through applyShopFilter or from the search button
 * through onClick. The page itself keeps only the seller id and a copy of the shop's name, and
 * follows the notifier to swap the search icon.
 */
#include "features/clearance_sale/screens/clearance_sale_shop_all_product_screen.h"
#include "features/clearance_sale/screens/clearance_sale_all_product_screen.h"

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
#include "common/product/product_shimmer.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "features/product/product_routes.h"
#include "helper/change_notifier.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const std::optional<ProductModel> kNoList;

// The grid's model and loadPage both ask this, so the list that is shown is also the one that gets
// its next page. A filter without any search text counts as well.
bool showsSearchResult()
{
    const ClearanceSaleSources::Shop &shop = ClearanceSaleSources::ofRun().shop;
    return shop.searchActive() || shop.filterApplied();
}

} // namespace

// The seller id is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's string while the search is awaited.
QCoro::Task<void> applyShopFilter(QWidget *context, QString sellerId, bool fromPagination, int offset)
{
    QPointer<QWidget> sheet(context);
    const ClearanceSaleSources::Shop &source = ClearanceSaleSources::ofRun().shop;
    // Held as a guarded pointer because the notifier may go away during the await below. It is
    // tested again there before the source is used.
    QPointer<ChangeNotifier> shop(ClearanceSaleSources::notifierOf(source.notifier));
    if (!shop || source.searchLoading())
        co_return;
    if (const ClearanceSaleSources::Catalogue &catalogue = ClearanceSaleSources::ofRun().catalogue; catalogue.markFiltered)
        catalogue.markFiltered();
    // True asks for the shop's filter values; the page of all shops passes false.
    ClearanceSearchQuery query = ClearanceProductFilterDialog::requestValues(true);
    // Text that was typed but not searched for is left out, as the stored text counts only during
    // an active search.
    query.search = source.searchActive() ? source.searchText().value_or(QString()) : QString();
    if (fromPagination) {
        // A further page answers the question its first page asked, whatever is
        // ticked now.
        ClearanceSaleSources::SearchArgs args;
        // The stored query of the first page wins; the freshly built one is only a fallback when
        // nothing is stored.
        args.query = source.searchQuery().value_or(query);
        args.fromPagination = true;
        const ApiResponse response = co_await source.search(sellerId, offset, args);
        Q_UNUSED(response);
        co_return;
    }
    // The sheet closes before the request starts, so it does not wait for the answer and stays
    // closed even if the search fails.
    closeClearanceFilterSheet(sheet);
    ClearanceSaleSources::SearchArgs args;
    args.query = query;
    const ApiResponse response = co_await source.search(sellerId, 1, args);
    // Only a result that was stored turns the filtered view on.
    if (shop && response.isOk())
        source.showFiltered();
}

void onClick(QWidget *context, ChangeNotifier *shop, QLineEdit *searchController, const QString &sellerId)
{
    Q_UNUSED(context);
    if (!shop || !searchController)
        return;
    const ClearanceSaleSources::Shop &source = ClearanceSaleSources::ofRun().shop;
    // The flags are read once, at the tap. The callbacks look the source up again when they run
    // and carry only the seller id with them.
    tapClearanceSearch(searchController,
                       {.active = source.searchActive(),
                        .loading = source.searchLoading(),
                        .search =
                            [sellerId](const QString &text) {
                                const ClearanceSaleSources::Shop &source = ClearanceSaleSources::ofRun().shop;
                                source.setSearchText(text);
                                // A text search sends no filter values, whatever is ticked.
                                ClearanceSaleSources::SearchArgs args;
                                // The shop's search takes no separate text argument, so the text
                                // has to travel inside the query.
                                args.query.search = text;
                                fireAndForget(source.search(sellerId, 1, args), "Shop clearance search");
                                source.toggleSearchActive();
                            },
                        .close =
                            [] {
                                const ClearanceSaleSources::Shop &source = ClearanceSaleSources::ofRun().shop;
                                source.setSearchText(QString());
                                // No request is needed here, unlike on the page of all shops: the
                                // shop's own list is kept apart from the search result.
                                source.disableSearch(true);
                            }});
}

ClearanceSaleShopProductScreen::ClearanceSaleShopProductScreen(QString sellerId, QWidget *parent)
    : QWidget(parent), m_sellerId(std::move(sellerId)),
      m_controller(ClearanceSaleSources::notifierOf(ClearanceSaleSources::ofRun().shop.notifier))
{
    setObjectName(QStringLiteral("ClearanceSaleShopProductScreen"));
    const ClearanceSaleSources::Shop &shop = ClearanceSaleSources::ofRun().shop;
    shop.disableSearch(false);
    // Copied once, so the title keeps this name for the life of the page even if the source moves
    // on to another shop. It is empty if no name is known.
    shopName_ = shop.shopName().value_or(QString());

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
    // The stretches above and below the two labels share the spare height and keep them vertically
    // centred.
    titleLayout->addStretch();
    titleLayout->addWidget(m_shopTitle);
    titleLayout->addWidget(m_saleTitle);
    titleLayout->addStretch();
    m_appBar = new ClearanceCustomAppBar(title, this);
    layout->addWidget(m_appBar);

    QPointer<ChangeNotifier> controller(m_controller);
    bool idOk = false;
    const qint64 id = m_sellerId.toLongLong(&idOk);
    ClearanceSearchBarWidget::Params bar;
    bar.fromShop = true;
    // A failed conversion yields 0, which would pass for a real id, hence the flag: "42" becomes
    // 42, while "abc" or an empty string becomes no id. The requests themselves use the
    // unconverted string.
    bar.sellerId = idOk ? std::optional<qint64>(id) : std::nullopt;
    // The filter callback captures this copy instead of the page, so applying a filter does not
    // depend on the page still existing.
    const QString seller = m_sellerId;
    bar.onApply = [seller](QWidget *sheet) { fireAndForget(applyShopFilter(sheet, seller), "Shop clearance filter"); };
    bar.onChanged = [controller](const QString &text) {
        if (controller)
            ClearanceSaleSources::ofRun().shop.setSearchText(text);
    };
    bar.onSearch = [this] { onClick(this, m_controller, m_searchBar->textField(), m_sellerId); };
    m_searchBar = new ClearanceSearchBarWidget(std::move(bar), this);
    layout->addWidget(m_searchBar);

    auto model = [controller]() -> const std::optional<ProductModel> & {
        const ClearanceSaleSources::Shop &shop = ClearanceSaleSources::ofRun().shop;
        // Loading hides both sources, the shop's own list included, and gives the grid the empty
        // model.
        if (!controller || shop.searchLoading())
            return kNoList;
        const std::optional<ProductModel> *shown = showsSearchResult() ? shop.searchResult() : shop.list();
        return shown ? *shown : kNoList;
    };
    auto *shimmer = new ProductShimmer;
    shimmer->setContentsMargins(10, 10, 10, 10);
    m_grid = ProductViews::pagedProductGrid(std::move(model), [this](int page) { return loadPage(page); }, shimmer,
                                            new NoInternetOrDataScreenWidget(QStringLiteral("no_data_found")),
                                            QMargins(10, 10, 10, 10), m_controller, this, &clearanceGridColumns);
    layout->addWidget(m_grid, 1);

    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceSaleShopProductScreen::redraw);
    // Fills and styles the labels for the first time; without it they would stay blank until a
    // language or palette change. Both labels must exist by now.
    changeEvent(nullptr);
    redraw();
}

void ClearanceSaleShopProductScreen::redraw()
{
    m_searchBar->setIconName(ClearanceSaleSources::ofRun().shop.searchActive() ? QStringLiteral("close") : QStringLiteral("search"));
}

// A null event is allowed and means "style now": it skips the base class and passes the filter
// below. Among real events only language and palette changes go on to the labels.
void ClearanceSaleShopProductScreen::changeEvent(QEvent *event)
{
    if (event)
        QWidget::changeEvent(event);
    if (event && event->type() != QEvent::LanguageChange && event->type() != QEvent::PaletteChange)
        return;
    // The new texts and fonts can change the height the title needs; the app bar watches the title
    // and refits itself.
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
    if (showsSearchResult())
        return applyShopFilter(this, m_sellerId, true, page);
    // The list's loader takes the page as text, so page 2 is sent as "2".
    return ClearanceSaleSources::ofRun().shop.loadList(QString::number(page), m_sellerId);
}

#include "moc_clearance_sale_shop_all_product_screen.cpp"
