/*
 * Shows the clearance products of all shops without holding any of them. The search text, the
 * active and loading flags and the result are reached through
 * ClearanceSaleSources::ofRun().allShops, so a change there shows in the grid and the search bar
 * alike. Page 1 is requested by the constructor, the filter sheet or the search button; further
 * pages come from the grid through loadPage and applyFilter. The notifier's changed signal leads
 * to redraw, which only swaps the search icon, while the grid reads its products through a model
 * function.
 */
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
#include "common/product/product_shimmer.h"
#include "features/clearance_sale/domain/services/clearance_sale_sources.h"
#include "features/product/product_routes.h"
#include "helper/responsive_helper.h"
#include "helper/change_notifier.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The grid's model function returns a reference, so its empty answer must be an object that
// outlives the call. Returning std::nullopt there would bind the reference to a temporary.
const std::optional<ProductModel> kNoResult;

} // namespace

// Ignores the width and asks ResponsiveHelper about the widget alone. The shop's page hands the
// same function to its own grid, so a change here alters both pages.
int clearanceGridColumns(const QWidget *grid, int width)
{
    Q_UNUSED(width);
    return ResponsiveHelper::isTab(grid) ? 3 : 2;
}

QCoro::Task<void> applyFilter(QWidget *context, bool fromPagination, int offset)
{
    QPointer<QWidget> sheet(context);
    const ClearanceSaleSources::AllShops &products = ClearanceSaleSources::ofRun().allShops;
    // A refused call does nothing at all: it neither marks the catalogue as filtered nor closes
    // the sheet, and the page asked for is not queued.
    if (!ClearanceSaleSources::notifierOf(products.notifier) || products.searchLoading())
        co_return;
    // The hook may be unset, so it is tested first. It runs for further pages too, because the
    // branch for them comes later.
    if (const ClearanceSaleSources::Catalogue &catalogue = ClearanceSaleSources::ofRun().catalogue; catalogue.markFiltered)
        catalogue.markFiltered();
    ClearanceSearchQuery query = ClearanceProductFilterDialog::requestValues(false);
    // The search bar reports each edit, so the stored text may be one nobody has searched for yet.
    // With "shoe" typed but no search active, the filter goes out with an empty text.
    query.search = products.searchActive() ? products.searchText().value_or(QString()) : QString();
    if (fromPagination) {
        // A further page answers the question its first page asked, whatever is
        // ticked now.
        const ClearanceSearchQuery asked = products.searchQuery().value_or(query);
        ClearanceSaleSources::SearchArgs args;
        args.query = asked;
        args.fromPagination = true;
        // Asking for page 3 sends offset 3 with the stored query; the query built above serves
        // only if none is stored. The await keeps the task open until the request ends, and the
        // grid gets the products through its model, not from this response.
        const ApiResponse response = co_await products.search(offset, asked.search, args);
        Q_UNUSED(response);
        co_return;
    }
    // Nothing below uses the sheet again, so it may be deleted while the search is still running.
    closeClearanceFilterSheet(sheet);
    ClearanceSaleSources::SearchArgs args;
    args.query = query;
    const ApiResponse response = co_await products.search(1, query.search, args);
    Q_UNUSED(response);
}

// Reads the active and loading flags at the moment of the tap and leaves the choice between
// searching, closing and doing nothing to tapClearanceSearch.
void onClick(QWidget *context, ChangeNotifier *products, QLineEdit *searchController)
{
    Q_UNUSED(context);
    if (!products || !searchController)
        return;
    const ClearanceSaleSources::AllShops &all = ClearanceSaleSources::ofRun().allShops;
    tapClearanceSearch(searchController,
                       {.active = all.searchActive(),
                        .loading = all.searchLoading(),
                        .search =
                            [](const QString &text) {
                                const ClearanceSaleSources::AllShops &all = ClearanceSaleSources::ofRun().allShops;
                                all.setSearchText(text);
                                // A text search sends no filter values, whatever is ticked.
                                fireAndForget(all.search(1, text, {}), "Clearance search");
                                // This flips the flag instead of setting it, so the search
                                // callback must run only while no search is active, and the close
                                // callback only while one is.
                                all.toggleSearchActive();
                            },
                        .close =
                            [] {
                                const ClearanceSaleSources::AllShops &all = ClearanceSaleSources::ofRun().allShops;
                                all.setSearchText(QString());
                                all.toggleSearchActive();
                                // This page has no separate unfiltered list to fall back on, so
                                // closing a search has to request page 1 again with an empty text
                                // and empty arguments.
                                fireAndForget(all.search(1, QString(), {}), "Clearance search closed");
                            }});
}

ClearanceSaleAllProductScreen::ClearanceSaleAllProductScreen(QWidget *parent)
    : QWidget(parent), m_controller(ClearanceSaleSources::notifierOf(ClearanceSaleSources::ofRun().allShops.notifier))
{
    setObjectName(QStringLiteral("ClearanceSaleAllProductScreen"));
    const ClearanceSaleSources::AllShops &products = ClearanceSaleSources::ofRun().allShops;
    // A fresh start: no search, no result; page 1 comes without a loading state, the
    // placeholder shows until it does.
    products.disableSearch();
    ClearanceSaleSources::SearchArgs start;
    start.notify = false;
    // A constructor cannot await, so the task is handed to fireAndForget and the rest of the page
    // is built without waiting for it.
    fireAndForget(products.search(1, QString(), start), "Clearance products");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated("clearance_sale")}, this);
    layout->addWidget(m_appBar);

    // Turns null once the notifier is destroyed; the functions below test it before they touch the
    // sources.
    QPointer<ChangeNotifier> controller(m_controller);
    ClearanceSearchBarWidget::Params bar;
    bar.fromShop = false;
    bar.onApply = [](QWidget *sheet) { fireAndForget(applyFilter(sheet), "Clearance filter"); };
    bar.onChanged = [controller](const QString &text) {
        if (controller)
            ClearanceSaleSources::ofRun().allShops.setSearchText(text);
    };
    // The search bar is looked up when the button is tapped, so this may be written before
    // m_searchBar is assigned.
    bar.onSearch = [this] { onClick(this, m_controller, m_searchBar->textField()); };
    m_searchBar = new ClearanceSearchBarWidget(std::move(bar), this);
    layout->addWidget(m_searchBar);

    auto model = [controller]() -> const std::optional<ProductModel> & {
        const ClearanceSaleSources::AllShops &products = ClearanceSaleSources::ofRun().allShops;
        // While a search loads, the grid gets the empty model and not the result of the search
        // before.
        if (!controller || products.searchLoading())
            return kNoResult;
        const std::optional<ProductModel> *result = products.searchResult();
        return result ? *result : kNoResult;
    };
    auto *shimmer = new ProductShimmer;
    shimmer->setContentsMargins(10, 10, 10, 10);
    m_loadingView = shimmer;
    m_emptyView = new NoInternetOrDataScreenWidget(QStringLiteral("no_data_found"));
    m_grid = ProductViews::pagedProductGrid(std::move(model), [this](int page) { return loadPage(page); },
                                            m_loadingView, m_emptyView, QMargins(10, 10, 10, 10), nullptr, this,
                                            &clearanceGridColumns);
    layout->addWidget(m_grid, 1);

    connect(m_controller, &ChangeNotifier::changed, this, &ClearanceSaleAllProductScreen::redraw);
    // The signal reports later changes only, so the first icon is set by hand. The search bar must
    // exist by now.
    redraw();
}

QWidget *ClearanceSaleAllProductScreen::loadingView() const { return m_loadingView; }
QWidget *ClearanceSaleAllProductScreen::emptyView() const { return m_emptyView; }

void ClearanceSaleAllProductScreen::redraw()
{
    m_searchBar->setIconName(ClearanceSaleSources::ofRun().allShops.searchActive() ? QStringLiteral("close") : QStringLiteral("search"));
}

void ClearanceSaleAllProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated("clearance_sale"));
}

// Passes the inner task on without being a coroutine itself. Page 2 becomes offset 2, and the
// widget given as context is not closed, since the paging branch returns before that step.
QCoro::Task<void> ClearanceSaleAllProductScreen::loadPage(int page)
{
    return applyFilter(this, true, page);
}

#include "moc_clearance_sale_all_product_screen.cpp"
