/*
 * Shows the customer's restock requests as one of four stacked pages, chosen afresh by state()
 * from the session and the model the controller holds. The screen keeps no copy of the list: a
 * change in the controller or the session leads to redraw, which picks the page and rebuilds the
 * rows. load() fetches page 1 and then lets the pager ask for later ones through loadPage. Both
 * ways back, the app bar's button and handleBack, first drop a held model that has no requests.
 */
#include "features/restock/screens/restock_list_screen.h"

#include "app_context.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "core/session/session.h"
#include "common/shimmer/address_shimmer_widget.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/restock/widgets/delete_restock_custom_bottom_sheet_widget.h"
#include "features/restock/widgets/restock_list_item_widget.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

RestockController *restock() { return runController<RestockController>(); }

// A missing session counts as signed out.
bool signedIn()
{
    const Session *auth = runController<Session>();
    return auth && auth->isLoggedIn();
}

// A free coroutine that holds no pointer to the screen, so a page still on its way does not depend
// on the screen staying open. No page number means page 1.
QCoro::Task<void> loadPage(std::optional<int> page)
{
    QPointer<RestockController> requests(restock());
    if (requests)
        co_await requests->getRestockProductList(page.value_or(1));
}

} // namespace

RestockListScreen::RestockListScreen(QWidget *parent)
    : ListPageFrame(CustomAppBar::Params{.onBackPressed =
                                             [this] {
                                                 // The cleanup comes before the pop, while this
                                                 // screen is certain to exist.
                                                 dropWhenEmpty();
                                                 if (Navigator *navigator = StartRoutes::navigatorFor(this))
                                                     navigator->pop();
                                             }},
                    true, parent),
      m_shimmer(new AddressShimmerWidget),
      m_empty(new NoInternetOrDataScreenWidget(QStringLiteral("product_not_found"),
                                               QStringLiteral("assets/images/no_product.png"))),
      m_notLoggedIn(new NotLoggedInWidget), m_listPage(new QWidget), m_count(new QLabel), m_clearAll(new QPushButton), m_rowBox(new QWidget),
      m_rowLayout(new QVBoxLayout(m_rowBox))
{
    setObjectName(QStringLiteral("RestockListScreen"));

    // The header: the count on one side, "clear all" on the other.
    m_count->setObjectName(QStringLiteral("restockCount"));
    m_count->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    m_clearAll->setFlat(true);
    m_clearAll->setCursor(Qt::PointingHandCursor);
    m_clearAll->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 5px; "
                                             "padding: 3px 10px; background: transparent; }")
                                  .arg(WidgetStyle::errorColor(this).name()));
    connect(m_clearAll, &QPushButton::clicked, this, &RestockListScreen::openClearAll);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 12, 16, 4);
    header->addWidget(m_count);
    header->addStretch(1);
    header->addWidget(m_clearAll);

    m_rowLayout->setContentsMargins(16, 8, 16, 8);
    m_rowLayout->setSpacing(10);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("restockScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Paging starts disabled and without a total or an offset; redraw fills these in once there is
    // a list to show.
    m_pager = new PaginatedListView({.scrollController = m_scroll,
                                     .onPaginate = &loadPage,
                                     .totalItems = std::nullopt,
                                     .offset = std::nullopt,
                                     .limit = PaginatedListView::kPageSize,
                                     .itemView = m_rowBox,
                                     .enabledPagination = false});
    // The stretch under the pager takes up the spare height, so a short list stays at the top
    // instead of spreading its rows.
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->addWidget(m_pager);
    holderColumn->addStretch(1);
    m_scroll->setWidget(holder);
    auto *listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addLayout(header);
    listColumn->addWidget(m_scroll, 1);

    // The order in which the pages are added must match the State enum, because redraw uses the
    // state's number as the index: loading 0, empty 1, list 2, guest 3. A page added in between,
    // or a reordered enum, would show the wrong one.
    QScrollArea *loading = plainScrollArea(m_shimmer, true);
    stack()->addWidget(loading);
    refreshesFrom(loading);
    refreshesFrom(m_scroll);
    stack()->addWidget(m_empty);
    stack()->addWidget(m_listPage);
    stack()->addWidget(m_notLoggedIn);

    if (RestockController *requests = restock())
        connect(requests, &ChangeNotifier::changed, this, &RestockListScreen::redraw);
    // A sign-in or sign-out under the open page switches both the pull to refresh and the page
    // shown.
    if (Session *auth = runController<Session>())
        connect(auth, &ChangeNotifier::changed, this, [this] {
            setRefreshable(signedIn());
            redraw();
        });
    setRefreshable(signedIn());
    retranslate();
    redraw();
    startLoading();
}

QCoro::Task<void> RestockListScreen::load()
{
    // Both the screen and the controller can be destroyed while the answer is awaited, so they are
    // held by QPointer and tested again before use.
    QPointer<RestockListScreen> self(this);
    QPointer<RestockController> requests(restock());
    // A guest has no requests to ask for.
    if (!requests || !signedIn())
        co_return;
    co_await requests->getRestockProductList(1);
    if (!self || !requests)
        co_return;
    // The flag is set before redraw, which passes it to the pager; the other way round, paging
    // would stay off until the next change.
    if (requests->restockProductModel) {
        m_ownFirstPage = true;
        redraw();
    }
}

// The session is asked first, so a list still held after the sign-in has ended is not shown to a
// guest. After that, no model means loading, and a model whose data is absent or empty means
// empty.
RestockListScreen::State RestockListScreen::state() const
{
    if (!signedIn())
        return State::guest;
    const RestockController *requests = restock();
    if (!requests || !requests->restockProductModel)
        return State::loading;
    const auto &data = requests->restockProductModel->data;
    return data && !data->empty() ? State::list : State::empty;
}

QList<RestockListItemWidget *> RestockListScreen::rows() const
{
    return m_rowBox->findChildren<RestockListItemWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void RestockListScreen::redraw()
{
    const State now = state();
    stack()->setCurrentIndex(int(now));
    // Rows are deleted at once rather than with deleteLater, since rows() looks through the
    // children of m_rowBox and would otherwise still find the old ones beside the new. The loop
    // runs over the returned list, so deleting children does not disturb it.
    for (RestockListItemWidget *row : rows())
        delete row;
    if (now != State::list)
        return;
    // State::list implies a controller, a model and non-empty data, which is why the pointers are
    // followed here without further tests.
    const RestockProductModel &page = *restock()->restockProductModel;
    m_count->setText(getTranslated("products") + QStringLiteral(" (%1)").arg(page.total_size));
    // Counts from 0 in the order of the held data; the row hands this position to the controller
    // when its request is deleted.
    int index = 0;
    for (const Data &request : *page.data) {
        m_rowLayout->addWidget(new RestockListItemWidget(request, RestockListItemWidget::ratingOf(request), index, m_rowBox));
        ++index;
    }
    m_pager->setEnabledPagination(m_ownFirstPage);
    // The 64-bit total is capped before it is narrowed to int: 23 stays 23, while 3000000000
    // becomes 2147483647 instead of overflowing.
    m_pager->setPaging(int(std::min<qint64>(page.total_size, std::numeric_limits<int>::max())), page.offsetNumber());
}

void RestockListScreen::openClearAll()
{
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new DeleteRestockCustomBottomSheetWidget);
}

// Does nothing while no model is held or while it has at least one request; only a model with
// absent or empty data is dropped.
void RestockListScreen::dropWhenEmpty()
{
    RestockController *requests = restock();
    if (requests && requests->restockProductModel
        && (!requests->restockProductModel->data || requests->restockProductModel->data->empty()))
        requests->emptyReStockData();
}

// Does the same cleanup as the app bar's button but pops nothing itself, and returns false.
bool RestockListScreen::handleBack()
{
    dropWhenEmpty();
    return false;
}

// The count and the row texts are translated when they are built, so a change of language needs
// the redraw as well as the new title and button text.
void RestockListScreen::retranslate()
{
    appBar()->setTitle(getTranslated("restock_request"));
    m_clearAll->setText(getTranslated("clear_all"));
    ListPageFrame::retranslate();
    redraw();
}

#include "moc_restock_list_screen.cpp"
